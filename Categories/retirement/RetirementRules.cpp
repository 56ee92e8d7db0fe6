/*
 * Hands the shell's calls on to the Retirement namespace functions, which hold the logic.
 */
#include "Categories/retirement/RetirementRules.h"

#include "Categories/retirement/RetirementDataRules.h"

void RetirementRules::CleanUp(CClientData &clientData)
{
    // The qualifier is needed: a plain CleanUp would find this member and call itself.
    Retirement::CleanUp(clientData);
}

bool RetirementRules::PreAnswer(CClientData &clientData)
{
    return Retirement::PreAnswer(clientData);
}
