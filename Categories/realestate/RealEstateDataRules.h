#pragma once

#include "PLGlobal/clientdata/OwnerKinds.h"

#include <QString>

class CClientData;
class Recordset;

// The Real Estate category's data rules over the client database: the
// pre-answering after an import, what a property, royalty or home sold
// that arrives with rows of its own starts with, and the royalty's
// depletion row. None of them needs the form.
namespace RealEstate {

// Category index of Real Estate and the form name of its stored values.
constexpr int Category = 3;
inline constexpr char FormTag[] = "RealEst";

// The parent form number of a rental property's assets and vehicles.
constexpr int RentalParentForm = OwnerKinds::ParentForm(OwnerKinds::Rental);

// Record sources of the property and royalty lists.
inline constexpr char RentalSource[] =
    "SELECT * FROM [Form 211] WHERE [Group Name] = 'General' AND ISNULL([Royalty Income])";
inline constexpr char RoyaltySource[] =
    "SELECT * FROM [Form 211] WHERE [Group Name] = 'General' AND [Royalty Income] = 'X'";

// After an import: answers the panels whose rows exist and the home items'
// questions and buttons, and marks the income sheets' rows; True when a
// panel was answered.
bool PreAnswer(CClientData &clientData);

// Schedule E lines whose Entity has no 'General' row (a TXF import numbers
// the copies of the schedule but names no property) get one, so that the
// lists reach them: a royalty when royalty income is all the entity holds
// besides expenses, else a rental property, whose royalty income then moves
// to a royalty of its own. Runs first in PreAnswer.
void ListUnlistedScheduleELines(CClientData &clientData);

// A rental property's vehicle (the one its allocation row ties to it)
// holding depreciation or expense rows; the property's car and truck
// button declares it for its first selection.
bool RentalVehicleHeld(CClientData &clientData, Recordset &property);

// What the existing income rows of a royalty say on its first selection.
struct RoyaltyFound {
    bool depleted = false;    // depletion rows
    bool notDepleted = false; // non-depletable income rows (only without depletion rows)
};
RoyaltyFound FindRoyaltyRows(CClientData &clientData, int entity);


// A royalty's depletion income holds data: its 'Depletion Information' row
// is made when missing, numbered by the taxpayer's property counter, which
// then holds the number handed out.
void KeepDepletionRow(CClientData &clientData, int entity);
// The depletion income is empty again: the row goes unless it came from the
// accountant.
void DropDepletionRow(CClientData &clientData, int entity);

// Whether a rental property's assets include one from the prior year.
bool HasPriorYearAsset(CClientData &clientData, int entity);

} // namespace RealEstate
