#include "PLPrint/StateTables.h"

#include "PLGlobal/clientdata/Resources.h"

void LoadStateTables()
{
    Resources::LoadResourceTables(true);
}

QString StateNames()
{
    return Resources::StateNames();
}

QString StateCodes()
{
    return Resources::StateCodes();
}

int StateFormPrefix(const QString &stateCode)
{
    // Looks the code up whole: an empty or partial code matches nothing.
    return Resources::GetFormSeries(stateCode);
}
