/*
 * Each override hands the client data straight to the Investments function of the same name and
 * returns its answer, so no state is kept here.
 */
#include "Categories/investments/InvestmentsRules.h"

#include "Categories/investments/InvestmentsDataRules.h"

void InvestmentsRules::CleanUp(CClientData &clientData) { Investments::CleanUp(clientData); }

bool InvestmentsRules::PreAnswer(CClientData &clientData) { return Investments::PreAnswer(clientData); }

void InvestmentsRules::ReCreateB1(CClientData &clientData) { Investments::ReCreateB1(clientData); }

void InvestmentsRules::SplitB1(CClientData &clientData) { Investments::SplitB1(clientData); }
