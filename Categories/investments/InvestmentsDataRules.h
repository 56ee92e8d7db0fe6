#pragma once

#include "platform/values/Currency.h"
#include "platform/values/Variant.h"

#include <QString>

class CClientData;

// The Investments category's data rules over the client database: the
// accountant's combined interest and dividend rows ([Form 151]) split into
// the organizer's grids ([Form 152], [Form 153]) after an import and rebuilt
// before an export, the K-1 sheets' work rows, and the pre-answering of the
// panels from imported data. No window is needed.
namespace Investments {

// After an import: the combined rows are flagged and copied into the grid
// tables; only the foreign-account rows stay in [Form 151].
void SplitB1(CClientData &clientData);
// Before an export: the flagged grid rows go back into [Form 151].
void ReCreateB1(CClientData &clientData);
// Before an export: new grid rows are marked for [Form 151] (unless the
// accountant's system runs the export) and the K-1 sheets' rows are written
// into [K-1 Data].
void CleanUp(CClientData &clientData);
// After an import: answers the panels whose data exist and fills the K-1
// sheets' work rows; True when any panel was answered.
bool PreAnswer(CClientData &clientData);

// The foreign income code of a payer row ("1", "2" or "3") from its main
// amount (whole dollars), its special interest (a blank one counts as 0) and
// the foreign tax paid; empty when the amount or the tax is 0 (the code is
// then left as it is).
QString ForeignIncomeCode(double amount, double specialInterest, double foreignTax);

// The two-year comparison of the stored interest (intDiv 1) or dividend
// (2) rows: the graph's title, its bottom note (empty: none), this year's
// total of the amounts the graph counts and the prior year's total.
struct IncomeComparison {
    QString title;
    QString note;
    Currency thisYear;
    Currency prior;
};
IncomeComparison CompareIncome(CClientData &clientData, int intDiv);

// True when the file holds capital loss carryover rows.
bool CarryoversExist(CClientData &clientData);
// A dependent's first and last name and SSN by number.
struct DependentIdentity {
    bool found = false;
    Variant first, last, ssn;
};
DependentIdentity Dependent(CClientData &clientData, int number);

} // namespace Investments
