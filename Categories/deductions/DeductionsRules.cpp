/*
 * Adapts the CategoryRules interface to the free functions in Deductions: each override passes the
 * client data straight on, and PreAnswer returns the function's result unchanged.
 */
#include "Categories/deductions/DeductionsRules.h"

#include "Categories/deductions/DeductionsDataRules.h"

void DeductionsRules::CleanUp(CClientData &clientData) { Deductions::CleanUp(clientData); }

bool DeductionsRules::PreAnswer(CClientData &clientData) { return Deductions::PreAnswer(clientData); }

void DeductionsRules::Save3ColumnTSJ(CClientData &clientData) { Deductions::Save3ColumnTSJ(clientData); }

void DeductionsRules::Load3ColumnTSJ(CClientData &clientData) { Deductions::Load3ColumnTSJ(clientData); }
