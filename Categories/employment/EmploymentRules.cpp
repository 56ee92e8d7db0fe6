/*
 * Forwards the shell's two rule calls unchanged to the Employment functions, keeping no state.
 */
#include "Categories/employment/EmploymentRules.h"

#include "Categories/employment/EmploymentDataRules.h"

void EmploymentRules::CleanUp(CClientData &clientData) { Employment::CleanUp(clientData); }

bool EmploymentRules::PreAnswer(CClientData &clientData) { return Employment::PreAnswer(clientData); }
