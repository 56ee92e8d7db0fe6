#pragma once

class CClientData;

// The Deductions category's data rules over the client database, without a
// window: the three grids' work table [3 Column TSJ] folded from and unfolded
// into the per-person rows of [Form 131] and [Form 133], and the
// pre-answering of the panels from imported data.
namespace Deductions {

inline constexpr int Category = 2;

// After an import: every medical, tax and miscellaneous deduction row goes
// into its grid line's column of the person it belongs to (a row without a
// person: joint when married, else the taxpayer's). Rows of one line and
// person are summed into one amount, and only the first of them is kept.
void Load3ColumnTSJ(CClientData &clientData);
// Before an export: one row per person amount of each grid line, one
// description-only row per described line without amounts; every other row
// of those groups is deleted.
void Save3ColumnTSJ(CClientData &clientData);
// Before an export: the work table written back.
void CleanUp(CClientData &clientData);
// After an import: the accountant's cash contributions regrouped, and the
// panels and charitable questions whose data exist answered; True when any
// panel was answered.
bool PreAnswer(CClientData &clientData);

// Charitable miles: whether this year's miles exist, and removing them all
// (prior-year miles with them).
bool CurrentCharitableMilesExist(CClientData &clientData);
void DeleteCharitableMiles(CClientData &clientData);

} // namespace Deductions
