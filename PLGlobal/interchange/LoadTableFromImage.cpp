// The store's table loader for data image texts.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/interchange/DataImageReader.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Workspace.h"

// db is open through the store's engine. A table that holds no client data
// is passed over with a note in the status.
bool CClientData::LoadTableFromImage(Database &db, ExchangeTextReader &text, QString &line, const QString &about)
{
    DataImageReader reader(db, Engine().Workspaces(0), text);
    reader.about = about;
    reader.onSkippedTable = [this](const QString &note) { emit StatusChanged(note); };
    reader.LoadTableFromImage(line);
    return !reader.Failed();
}
