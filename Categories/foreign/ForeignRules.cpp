/*
 * Forwards the shell's clean-up and pre-answer calls to the Foreign functions; clean-up gets only
 * the current database.
 */
#include "Categories/foreign/ForeignRules.h"

#include "Categories/foreign/ForeignDataRules.h"
#include "PLGlobal/clientdata/CClientData.h"

void ForeignRules::CleanUp(CClientData &clientData) { Foreign::RemoveExtra2555Record(clientData.CurrentDatabase()); }

bool ForeignRules::PreAnswer(CClientData &clientData) { return Foreign::PreAnswer(clientData); }
