// The store's table loader for data image texts.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/interchange/DataImageReader.h"

void CClientData::LoadTableFromImage(Database &db, ExchangeTextReader &text, QString &line)
{
    DataImageReader(db, text).LoadTableFromImage(line);
}
