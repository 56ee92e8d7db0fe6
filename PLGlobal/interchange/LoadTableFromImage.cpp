// The store's table loader for data image texts.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/interchange/DataImageReader.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Workspace.h"

// db is open through the store's engine.
void CClientData::LoadTableFromImage(Database &db, ExchangeTextReader &text, QString &line)
{
    DataImageReader(db, Engine().Workspaces(0), text).LoadTableFromImage(line);
}
