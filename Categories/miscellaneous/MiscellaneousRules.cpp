/*
 * Passes the shell's PreAnswer call on to the category's free function unchanged.
 */
#include "Categories/miscellaneous/MiscellaneousRules.h"

#include "Categories/miscellaneous/MiscellaneousDataRules.h"

bool MiscellaneousRules::PreAnswer(CClientData &clientData)
{
    return Miscellaneous::PreAnswer(clientData);
}
