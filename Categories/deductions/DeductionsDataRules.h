#pragma once

#include "platform/values/Variant.h"

#include <array>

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

// Charitable miles per column (taxpayer, spouse, joint): whether a row
// fills it, this year's and the prior year's. A row without a person is
// the joint column's on a joint return, else the taxpayer's.
struct CharitableMiles {
    std::array<bool, 3> stored{};
    std::array<Variant, 3> miles;
    std::array<Variant, 3> prior;
};
CharitableMiles ReadCharitableMiles(CClientData &clientData);
// Keeps one row per column with miles (Empty: none) or a prior-year value
// shown (keepPrior): the person's row, else for the joint column on a
// joint return (the taxpayer's otherwise) the row without a person, else a
// new one. A row left with neither goes.
void SaveCharitableMiles(CClientData &clientData, const std::array<Variant, 3> &miles,
                         const std::array<bool, 3> &keepPrior);

} // namespace Deductions
