#pragma once

#include "platform/values/Currency.h"
#include "platform/values/Variant.h"

#include <QDate>
#include <QList>
#include <QString>

class CClientData;
class Database;

// The Foreign category's data rules, over the client database without a
// window: the placeholder person rows, the pre-answering after an import
// (with the rebuilt non-work periods) and the wage shares of the graph.
namespace Foreign {

// Deletes the person rows that only hold the place of a person without
// foreign work data.
void RemoveExtra2555Record(Database &db);

// One [Form 295] row per person, each with its [Form 296] row: a person row
// without TS is the taxpayer's; a taxpayer (and, when married, a spouse)
// without a row gets a placeholder (No Frgn Work Info "X").
void EnsurePersonRows(CClientData &clientData, bool married);
// The person's entity (TS "T" or "S"); 0 when there is no row.
int PersonEntity(Database &db, const QString &ts);

// After an import: True when the file holds foreign data. Lists the stays'
// countries for the calendar, names U.S. stays "U.S." and, for persons 1
// and 2 without non-work periods, rebuilds them from their stays over
// 01/01/2000 to 12/31/2002.
bool PreAnswer(CClientData &clientData);

// One run of non-working days, first and last day.
struct NonWorkRun {
    QDate start;
    QDate end;
    friend bool operator==(const NonWorkRun &, const NonWorkRun &) = default;
};

// The non-work runs of one person's 'Days Present' stays over the window:
// the weekends of foreign stays, then the days of U.S. stays beyond their
// business days (last weekends first, then the earliest days).
QList<NonWorkRun> ProformaNonWorkRuns(Database &db, int entity);

// One slice of the wage graph: an employer and its wages.
struct WageShare {
    QString employer;
    Currency amount;
};
// Each foreign employer's base wages plus its base salary line.
QList<WageShare> WageShares(Database &db);

// The detail forms' writes, each for the person or W-2 entity given.
// True when the employer's allowances hold a prior-year amount.
bool PriorAllowancesExist(CClientData &clientData, int entity);
// The W-2's base wages: the allowances' base salary line when there is one
// and the details were not given (fromAllowances), else wages.
void SaveBaseWages(CClientData &clientData, int entity, bool fromAllowances, const Variant &wages);
// The person's qualified housing expenses: the housing sheet's two totals
// while it is listed, else none.
void SaveQualifiedHousing(CClientData &clientData, int entity, bool listed);
// True when an employer's wage row but the one at position (in the
// employers' order) says a W-2 was received.
bool AnotherForeignW2(Database &db, int position);
// Drops the Form 1040C row that names no office.
void DropUnusedOfficeRow(Database &db);
// The immigration row's mark of a taxpayer who was ever a U.S. citizen.
void MarkEverCitizen(Database &db, bool everCitizen);

} // namespace Foreign
