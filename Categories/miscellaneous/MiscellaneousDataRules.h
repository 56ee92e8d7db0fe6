#pragma once

#include "platform/values/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class CClientData;
class Database;

// The Miscellaneous category's data rules, without widgets: pre-answering
// after an import, the values kept in two stores, the federal and state
// estimated payments, the state list and the completion rules of its
// detail forms.
namespace Miscellaneous {

// Pre-answers the category's panels and detail questions from imported
// rows; true when at least one panel was turned on.
bool PreAnswer(CClientData &clientData);

// The net operating loss carryover: box 79 of form 300 in [Other Data], or
// the [Amount] of the [Form 291] 'NOLCarryover' row when that box is empty.
Variant LoadNolCarryover(CClientData &clientData);
// Writes the amount into both stores; Null deletes it from both.
void SaveNolCarryover(CClientData &clientData, const Variant &amount);

// The refund-use code: box 40 of form 331 in [Other Data].
Variant LoadRefundUse(CClientData &clientData);
// Writes the code ("1", "4", a blank for "Refund entire amount", Null for
// none) into box 40 and into [Refund Use] of the [Form 332]
// 'Miscellaneous' row.
void SaveRefundUse(CClientData &clientData, const Variant &code);
// A stored refund-use or overpayment code as the refund-use list writes it
// back: "1" and "4" unchanged, 0 (or a blank) as a blank, anything else
// Null; nothing (no value) for Null or an empty text, which select no entry.
std::optional<Variant> RefundUseEntry(const Variant &stored);
// The form's load: a code stored in box 40 is copied into the row too.
void CopyRefundUse(CClientData &clientData);

// The list index of a refund's [Tax Year] ("00" or "2000" gives 0, "99" or
// "1999" 1, "98" or "1998" 2); -1 for anything else.
int RefundYearIndex(const QString &taxYear);
// A paid-alimony row's [State Use 2]: City & ", " & ZIP.
QString CityAndZip(const QString &city, const QString &zip);
// The text column's width of the other-income and student-loan sheets.
int SheetTextWidth(bool married, bool withPrior);

// One payment of an estimates grid, as the grid's texts.
struct GridPayment {
    QString amount;
    QString date;
    bool operator==(const GridPayment &) const = default;
};
constexpr int PaymentRows = 20;

// The estimated payment due dates of a state ("mm/dd/yy"); the federal
// ones ('XX', 'Default') when the state has none of its own.
QStringList DueDates(Database &db, const QString &stateCode, const QString &stateName);
QStringList FederalDueDates(Database &db);
// Puts the dates into the empty date cells of the first rows.
void FillDueDates(QList<GridPayment> &grid, const QStringList &dates);

// Federal estimated payments ([Form 332] 'Federal Tax Payments', four a
// row): grid row r is payment ((r - 1) mod 4) + 1 of stored row
// ((r - 1) div 4) + 1, always PaymentRows rows.
QList<GridPayment> LoadFederalPayments(CClientData &clientData);
// The grid as the form shows it on opening: the stored payments, and the
// default due dates in the first four rows until payments were saved.
QList<GridPayment> OpenFederalPayments(CClientData &clientData);
// Rows 1 to 4 go to the first stored row whatever they hold; later rows
// holding an amount or a date are packed four a stored row; stored rows
// beyond the last written are deleted. Marks payments as saved.
void SaveFederalPayments(CClientData &clientData, const QList<GridPayment> &grid);
// No payments: every row goes and the default dates come back next time.
void DeleteFederalPayments(CClientData &clientData);

// The extension forms' completion: each shown payment has both its amount
// and its date or neither, and at least one value is given.
struct ExtensionPayment {
    Variant amount;
    Variant date;
};
bool ExtensionComplete(const QList<ExtensionPayment> &payments);
// The state extension form: the amounts and dates it shows.
bool StateExtensionComplete(bool showSpouse, bool showDates, const ExtensionPayment &taxpayer,
                            const ExtensionPayment &spouse);

// Unemployment: [Fed and State W/H Code] is "3" when either withholding is
// not zero, else empty.
QString WithholdingCode(const Variant &federal, const Variant &state);

// The [ND Number] of a new non-dependent: -1, else the lowest one less one.
int NextNdNumber(Database &db);

// A person a list offers: the first name and the number.
struct NumberedPerson {
    QString name;
    int number;
};
// The dependents ([Dependent Number]) and the adoption's non-dependents
// ([ND Number]), those with a number.
QList<NumberedPerson> Dependents(Database &db);
QList<NumberedPerson> NonDependents(Database &db);
// A non-dependent's first name, last name, DOB and SSN; Null when none.
QList<Variant> NonDependentDetails(Database &db, int ndNumber);

// A state's estimated payments: whether it has any from the accountant,
// removing them all, and marking them as typed under the state's code.
bool PriorStateEstimatesExist(CClientData &clientData, const QString &stateName);
void DeleteStateEstimates(Database &db, const QString &stateName);
void MarkStateEstimatesTyped(Database &db, const QString &stateName, const QString &stateCode);

// States offered by the add dialog: the state names (a TAB-separated list)
// and the two New Hampshire entries, without the states that have no income
// tax return to pay, the territories and the states already listed.
QStringList StateCandidates(const QString &stateNames, const QStringList &listed);
// Whether a candidate is the home state's (both New Hampshire entries for a
// New Hampshire client).
bool IsHomeStateEntry(const QString &candidate, const QString &homeStateName);
// [State Code] of a state list entry: "NH" for both New Hampshire entries.
QString StateCodeOf(const QString &stateName);

// The boxes a state's return has for an extension ([State Form Info]).
struct StateExtensionBoxes {
    bool amount = false;
    bool date = false;
    bool spouseAmount = false;
    bool spouseDate = false;
};
StateExtensionBoxes LoadStateExtensionBoxes(Database &db, const QString &stateName);

// The state estimates form's layout.
enum class EstimateLayout {
    Tennessee,    // one amount and one date box
    Utah,         // one amount and one date box, voluntary prepayment
    Single,       // Description, Amount, Date
    OwnReturns,   // KY, PA married: taxpayer/joint and spouse
    ThreePersons, // DC, DE, IA, MT, VA married: taxpayer, spouse, joint
};
EstimateLayout EstimateLayoutFor(const QString &stateCode, bool married);
// Its grid columns after the description (0 for the box layouts).
int EstimateColumns(EstimateLayout layout);

} // namespace Miscellaneous
