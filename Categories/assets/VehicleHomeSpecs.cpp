// Vehicles of a business, farm, rental property or occupation, and the
// homes used for business with their mortgage interest.

#include "Categories/assets/AssetDataRules.h"
#include "Categories/assets/AssetSpecs.h"

namespace Assets {

using namespace FormKit;

namespace {

// Zero is allowed and std::nullopt leaves the upper end open. Writing 0 there instead would narrow
// the range to the single value 0. The mileage, expense, floor area and interest boxes of this
// file share it; the daycare hours set their own upper end.
const AmountLimits NotBelowZero{0, std::nullopt};

// Makes one mileage box of the vehicle form. It takes the tag as an argument because the boxes
// carry different ones, "I0_138.73" for the total and "I0_138.74" for business miles. Indexes 0 to
// 3 are in use and must stay distinct.
ControlSpec Mileage(int index, const char *field, const char *tag, const char *caption)
{
    // Index 3 with "Average daily commuting miles" gives "sicrMileage(3)", "lblMileage(3)" and the
    // prior-year column "Average daily commuting miles - P". Since NotBelowZero has no upper end,
    // the eight integer digits are what bounds the entry, at 99999999 whole miles.
    return {.name = QStringLiteral("sicrMileage(%1)").arg(index), .kind = Kind::Currency, .frame = "fraMileage",
            .data = "dta", .field = field, .tag = tag, .caption = caption,
            .label = QStringLiteral("lblMileage(%1)").arg(index),
            .amount = {.limits = NotBelowZero, .integerDigits = 8},
            .prior = QString::fromLatin1(field) + QStringLiteral(" - P")};
}

// Makes one expense box of the vehicle form. The index, not the tag, tells the boxes apart:
// gasoline and repairs share "I0_138.81", and the two kinds of rental share "I0_138.87". A lookup
// by tag would find two boxes for either of these.
ControlSpec VehicleAmount(int index, const char *field, const char *tag, const char *caption)
{
    // The field goes into the prior-year name in full, brackets included: index 5 gives "Vehicle
    // rentals/leases (longer than 30 days) - P", though its caption is just "Vehicle
    // rentals/leases:". Shortening the field to match the caption would break both column names.
    return {.name = QStringLiteral("sicrAmount(%1)").arg(index), .kind = Kind::Currency, .frame = "fraExpenses",
            .data = "dta", .field = field, .tag = tag, .caption = caption,
            .label = QStringLiteral("lblAmount(%1)").arg(index), .amount = {.limits = NotBelowZero},
            .prior = QString::fromLatin1(field) + QStringLiteral(" - P")};
}

// Builds the vehicle form's spec. A vehicle's other expenses are tied to it by [Asset Number],
// which newRows assigns from Form 420, and three settings must agree on that: the held rows of
// cmdOtherAutoExp, the criteria of its sheet, and the refusal in the list. The refusal is needed
// because removeSql deletes from Form 420 alone; without it, 'Other Automobile Expenses' rows in
// Form 138 could remain under a number that no longer has a vehicle. The user therefore empties
// the sheet first and removes the vehicle afterwards.
FormSpec MakeVehicleInfo()
{
    // Two names below need care. oppWrittenEvidence asks about the standard mileage rate, not
    // about evidence, and has no data or field of its own. perAllocation is the one control on
    // dtaAllocation and shows when ProformaRow is set, the same flag that must be false for a
    // removal, so a vehicle that shows its percentage is also one that cannot be removed.
    // oppPersonalUse depends on oppEmployerProvided, as the question makes sense just for a
    // vehicle supplied by the employer.
    const char *vehicle = "fraVehicle";
    return FormSpec{
        .name = "frmVehicleInfo",
        .caption = "Vehicle Information",
        .tag = "VehInfo",
        .handBack = DetailHandBack::Display,
        .helpId = 20250,
        .ok = {.closeOnly = true},
        .priorYear = {.notBlank = true},
        // Narrowed to the parent's vehicle list when shown.
        .data = {{.name = "dtaAllocation", .source = "SELECT * FROM [Form 138] WHERE [Group Name] = 'Allocation'",
                  .ownerOf = "dta", .keys = {.entity = "Entity", .ownerKind = "Attachment Code"}},
                 {.name = "dta", .source = "SELECT * FROM [Form 138] WHERE [Group Name] = 'Depreciation Information'",
                  .keys = {.entity = "Entity"}}},
        .panels = {{.index = 0, .caption = "Vehicle Information",
                    .focus = "txtVehicleDescription",
                    .prior = {.caption = "Prior year:", .label = "lblPriorYrAmounts"},
                    .frames = {{"fraGeneral", "General Question (Applies to all Vehicles)"},
                               {.name = vehicle, .caption = "Vehicle Information", .pageTitle = true},
                               {"fraMileage", "2001 Mileage"},
                               {"fraExpenses", "Actual Expenses"}},
                    .controls = {
                        {.name = "oppWrittenEvidence", .kind = Kind::YesNo, .frame = "fraGeneral", .tag = "Z0_0.93",
                         .caption = "Was the standard mileage rate used on all vehicles in this business in their first "
                                    "year?",
                         // Copied into each vehicle's row by the form.
                         .printed = {.from = "PrtYes1", .with = "dta"}},
                        {.name = "txtVehicleDescription", .frame = vehicle, .data = "dta", .field = "Vehicle Description",
                         .tag = "Z0_0.98", .caption = "Vehicle description:"},
                        {.name = "sidtDatePlacedinService", .kind = Kind::Date, .frame = vehicle, .data = "dta",
                         .field = "Date In Service", .tag = "I0_138.72", .caption = "Date vehicle was placed in service:",
                         .dates = {{}, "12/31/2100"}},
                        {.name = "oppEmployerProvided", .kind = Kind::YesNo, .frame = vehicle, .data = "dta",
                         .field = "YesNo1", .tag = "I0_0.96", .caption = "Did your employer provide you with a vehicle?"},
                        {.name = "oppPersonalUse", .kind = Kind::YesNo, .frame = vehicle, .data = "dta",
                         .field = "Employer-provided vehicle available", .tag = "Z0_0.95",
                         .caption = "Is personal use during off duty hours permitted?",
                         .shownWhen = {"oppEmployerProvided"}},
                        {.name = "oppAnotherVehicle", .kind = Kind::YesNo, .frame = vehicle, .data = "dta",
                         .field = "Another vehicle available", .tag = "Z0_0.97",
                         .caption = "Do you have another vehicle available for personal use?"},
                        // Shown, never changed, for an allocation that came from the prior year.
                        {.name = "perAllocation", .kind = Kind::Percent, .frame = vehicle, .data = "dtaAllocation",
                         .field = "Automobile Expenses", .caption = "Percentage of expenses allocated (if not 100%):",
                         .shownWhen = {Flag::ProformaRow}},
                        Mileage(0, "Total Miles", "I0_138.73", "Total miles:"),
                        Mileage(1, "Total Business Miles", "I0_138.74", "Business miles:"),
                        Mileage(2, "Total Commuting Miles", "I0_138.76", "Commuting miles - total for year:"),
                        Mileage(3, "Average daily commuting miles", "I0_", "Commuting miles - daily average:"),
                        VehicleAmount(0, "Gasoline and oil", "I0_138.81", "Gasoline and oil:"),
                        VehicleAmount(1, "Repairs", "I0_138.81", "Repairs:"),
                        VehicleAmount(2, "Fair market value of leased vehicle", "I0_138.86",
                                      "Fair market value of leased vehicle:"),
                        VehicleAmount(3, "Value employer-provided vehicle", "I0_138.85",
                                      "Value of employer-provided vehicle:"),
                        VehicleAmount(4, "Interest (SBE only)", "I0_138.88", "Interest:"),
                        VehicleAmount(5, "Vehicle rentals/leases (longer than 30 days)", "I0_138.87",
                                      "Vehicle rentals/leases:"),
                        VehicleAmount(6, "Temporary vehicle rentals", "I0_138.87", "Temporary vehicle rentals:"),
                        VehicleAmount(7, "Insurance", "I0_138.82", "Insurance:"),
                        VehicleAmount(8, "Taxes", "I0_138.84", "Taxes:"),
                        {.name = "oppOtherAutoExp", .kind = Kind::YesNo, .frame = "fraExpenses", .data = "dta",
                         .field = "YesNo", .tag = "I0_", .caption = "Do you have other automobile expenses not listed above?"},
                        {.name = "cmdOtherAutoExp", .kind = Kind::Detail, .frame = "fraExpenses", .data = "dta",
                         .field = "cmdValue", .tag = "M0_", .caption = "Details...", .label = "lblOtherAutoExp",
                         .shownWhen = {"oppOtherAutoExp"}, .refusalName = "Other Automobile Expense",
                         .opens = "cmdOtherAutoExp",
                         .held = HeldRows{.rows = "[Form 138] WHERE [Group Name] = 'Other Automobile Expenses' AND "
                                                  "[Asset Number] = {[Asset Number]}",
                                          .question = "oppOtherAutoExp", .whileUnanswered = true}},
                        // Kept per vehicle in [Complete] by the form.
                        {.name = "chc1VehicleInfo", .kind = Kind::Check, .tag = "I0_", .caption = " Check if complete",
                         .printed = {.from = "Complete", .with = "dta"}},
                    }}},
        .lists = {{.panel = 0, .list = "rpt", .tag = "R0_", .data = "dta", .defaultName = "Vehicle",
                   .nameField = "[Vehicle Description]", .nameBox = "txtVehicleDescription",
                   .label = {.name = "lblVehicles", .caption = "Select from list of vehicles:"},
                   .add = {.name = "cmdAdd", .caption = "Add Another Vehicle"},
                   .remove = {.name = "cmdRemove", .caption = "Remove This Vehicle"},
                   // Each vehicle has its asset row, numbered when it is added and removed with it
                   // (closed blank too).
                   .newRows = {.numberForm = 420, .numberField = "Asset Number"},
                   .refusal = {.whileHeld = {"cmdOtherAutoExp"},
                               .text = "Please remove information from Other Expenses before removing this vehicle."},
                   .confirm = {.text = "Are you sure you want to remove %1 from the list of vehicles?"},
                   .removeSql = "DELETE FROM [Form 420] WHERE [Asset Number] = {Entity}",
                   .removableWhen = {Flag::ProformaRow, false},
                   .onDetailForm = {.closeCountsItems = true, .closeSavesItem = true}}},
        // Each vehicle's rows, by its asset row's number; the detail number
        // and the prior-year column are the form's.
        .sheets = {{.name = "cmdOtherAutoExp", .caption = "Other Automobile Expenses", .formNumber = 138,
                    .groups = "Other Automobile Expenses", .criteria = "[Asset Number] = {[Asset Number]}", .helpId = 20251,
                    .columns = {{"Text", "Description", "[Description]", 52}, {"Amount", "Amount", "[Amount]", 17}}}},
    };
}

// Builds the spec for homes used for business. A home has its own number in [Entity], given by
// newRows, and its owner's number in one of three other columns, chosen by parentCriteria. Opened
// from a farm with entity 3, the homes are those with [Sch F Entity] = 3; from an occupation with
// 3, those with [Form 2106 Entity] = 3. The entry with 0 is the fallback and belongs last. Mixing
// up the columns would show another owner's homes, since a farm and a business can have the same
// number.
FormSpec MakeBusHome()
{
    // The controls below all sit in this one frame. The two Details buttons lead to different
    // things: cmdExpense opens the sheet of that name at the end of this spec, cmdInterest opens
    // the separate form frmBusHomeInterest. The list's refusal names both, so a home cannot go
    // while either still holds rows. The daycare hours stop at 9999, which leaves room for a full
    // leap year of 366 x 24 = 8784 hours. The hidden controls still have their data and field, so
    // they remain bound to their columns.
    const char *home = "fraBusiness";
    return FormSpec{
        .name = "frmBusHome",
        .caption = "Business Use of Home",
        .title = "business use of home",
        .tag = "BusHome",
        .handBack = DetailHandBack::Display,
        .ok = {.closeOnly = true},
        // The parent's homes: a farm's, an occupation's, else a business's.
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 298] WHERE [Group Name] = 'General Information'",
                  .parentCriteria = {{FarmParent, "[Sch F Entity] = {Entity}"},
                                     {VehicleParent, "[Form 2106 Entity] = {Entity}"},
                                     {0, "[Sch C Entity] = {Entity}"}}, .keys = {.entity = "Entity", .sortId = "Sort ID", .person = "TSJ"}}},
        .panels = {{.index = 0, .caption = "Business Information", .focus = "sicrBusSquFeet",
                    .frames = {{home, "Business Information"}},
                    .controls = {
                        {.name = "sicrBusSquFeet", .kind = Kind::Currency, .frame = home, .data = "dta",
                         .field = "Area Used Exclusively for Business", .tag = "I0",
                         .caption = "Square footage of home used exclusively for business:",
                         .amount = {.limits = NotBelowZero, .integerDigits = 6}},
                        {.name = "sicrTotSquFeet", .kind = Kind::Currency, .frame = home, .data = "dta",
                         .field = "Total Area of Home", .tag = "I0", .caption = "Total square footage of home:",
                         .amount = {.limits = NotBelowZero, .integerDigits = 6}},
                        {.name = "sicrTotDayHours", .kind = Kind::Currency, .frame = home, .data = "dta",
                         .field = "Total Hours Facility Used", .tag = "I0",
                         .caption = "Total hours home used for daycare during the year (if applicable):",
                         .amount = {.limits = {0, 9999}}},
                        // A home's prior-year rows mark its buttons at its first visit.
                        {.name = "cmdExpense", .kind = Kind::Detail, .frame = home, .data = "dta", .field = "cmdExpense",
                         .tag = "I0", .caption = "Details...", .label = "lblExpense", .opens = "cmdExpense",
                         .held = HeldRows{.rows = "[Form 298] WHERE [Group Name] = 'Expenses' AND [Entity] = {[Entity]}",
                                          .firstShowing = true}},
                        {.name = "oppInterest", .kind = Kind::YesNo, .frame = home, .data = "dta", .field = "oppInterest",
                         .tag = "I0", .caption = "Did you pay home mortgage interest to individuals?"},
                        {.name = "cmdInterest", .kind = Kind::Detail, .frame = home, .data = "dta", .field = "cmdInterest",
                         .tag = "I0", .caption = "Details...", .label = "lblInterestDetails", .shownWhen = {"oppInterest"},
                         .refusalName = "home mortgage interest paid to individuals", .opens = "frmBusHomeInterest",
                         .held = HeldRows{.rows = "[Form 298] WHERE [Group Name] = 'Interest Paid' AND [Entity] = {[Entity]}",
                                          .question = "oppInterest", .firstShowing = true}},
                        // The form offers no assets for a home, nor an owner.
                        {.name = "oppAssets", .kind = Kind::YesNo, .frame = home, .data = "dta", .field = "oppAssets",
                         .tag = "I0", .caption = "Do you have any assets related to this home?", .hidden = true},
                        {.name = "cmdAssets", .kind = Kind::Detail, .frame = home, .data = "dta", .field = "cmdAssets",
                         .tag = "I0", .hidden = true},
                        {.name = "cmbTSJ", .kind = Kind::Combo, .frame = home, .data = "dta", .field = "TSJ", .tag = "I0",
                         .caption = "Business owner:", .hidden = true,
                         .entries = {.fill = ComboFill::TaxpayerJoint}},
                    }}},
        .lists = {{.panel = 0, .list = "rpt", .tag = "R0", .data = "dta", .defaultName = "Home",
                   .label = {.name = "lblHomes", .caption = "Select from list of homes:"},
                   .add = {.name = "cmdAdd", .caption = "Add Another Home"},
                   .remove = {.name = "cmdRemove", .caption = "Remove This Home"},
                   .newRows = {.numberForm = 298, .numberField = "Entity"},
                   .refusal = {.whileHeld = {"cmdExpense", "cmdInterest"},
                               .text = "Please remove all information on the detail form(s) before deleting this home."},
                   .confirm = {.text = "Are you sure you want to remove this home?", .icon = Icon::None},
                   .removableWhen = {Flag::ProformaRow, false}, .oneItemFocus = "sicrBusSquFeet", .visitedField = "Visited",
                   .onDetailForm = {.closeCountsItems = true, .closeSavesItem = true}}},
        // The home's rows (the form adds its owner's condition); detail
        // number, widths and prior-year columns are the form's.
        .sheets = {{.name = "cmdExpense", .caption = "Expenses for Business Use of the Home - [%1]", .formNumber = 298,
                    .groups = "Expenses", .criteria = "[Entity] = {Entity}", .helpId = 41451,
                    .prompt = "Note:  Enter the home mortgage interest and real estate taxes here for the home where "
                              "this business is located only if they have NOT been entered elsewhere.",
                    .nonCannedDescr = "Other expenses (describe below):", .headerHeight = 30,
                    .columns = {{"Text", "Description", "[Description]", 40},
                                {"Amount", "Direct Expenses", "[Direct Amount]", 10},
                                {"Amount", "Indirect Expenses", "[Indirect Amount]", 10}}}},
    };
}

// Makes one interest amount box. Unlike the vehicle helpers it sets no prior column; last year's
// figure is shown by two labels with the same index, from PriorInterest and PriorInterestValue.
// Adding a third amount therefore takes three calls, all with index 2.
ControlSpec InterestAmount(int index, const char *field, const char *caption)
{
    // Index 1 gives "sicrAmount(1)" with the label "lblAmount(1)". The vehicle form uses these
    // names too, so a control name identifies a box within its form and not across forms.
    return {.name = QStringLiteral("sicrAmount(%1)").arg(index), .kind = Kind::Currency, .frame = "fraInterest",
            .data = "dta", .field = field, .tag = "I0", .caption = caption,
            .label = QStringLiteral("lblAmount(%1)").arg(index), .amount = {.limits = NotBelowZero}};
}

// Makes the caption half of a prior-year line. Its index must equal that of the amount box above
// it: PriorInterest(0) describes last year's figure for sicrAmount(0).
ControlSpec PriorInterest(int index, const char *caption)
{
    // The text is fixed by the caller, so there is no data or field. The heads setting is given
    // here and not on the label that holds the figure, so the two halves are not interchangeable.
    return {.name = QStringLiteral("lblPriorLbl(%1)").arg(index), .kind = Kind::Label, .frame = "fraInterest",
            .caption = caption, .printed = {.heads = true}};
}

// Makes the figure half of a prior-year line, matched to its caption by index: "lblAmountPrior(0)"
// goes with "lblPriorLbl(0)".
ControlSpec PriorInterestValue(int index)
{
    // The spec gives this label neither a caption nor a column, so its text has to be set at run
    // time by code that finds it by name. A changed name would leave the figure blank without any
    // compile error.
    return {.name = QStringLiteral("lblAmountPrior(%1)").arg(index), .kind = Kind::Label, .frame = "fraInterest"};
}

// Builds the spec of the form that cmdInterest opens for one home. It has no list, as it works on
// a single 'Interest Paid' row. The same query decides whether cmdInterest holds anything, which
// is why blankDeletesRow matters: a blank row left behind would still count as held, and the home
// could not be removed although the user sees no data in it.
FormSpec MakeBusHomeInterest()
{
    // The three text boxes take the frame from this variable, but InterestAmount, PriorInterest
    // and PriorInterestValue spell "fraInterest" themselves. Renaming the frame means changing the
    // helpers as well, or their controls would refer to a frame that does not exist.
    const char *interest = "fraInterest";
    return FormSpec{
        .name = "frmBusHomeInterest",
        .caption = "Home Mortgage Interest Paid To Individuals",
        .title = "home mortgage interest paid to individuals",
        .tag = "BusHomeInt",
        .handBack = DetailHandBack::Display,
        .ok = {.closeOnly = true},
        // The home's row, made when missing and deleted when left blank.
        .data = {{.name = "dta",
                  .source = "SELECT * FROM [Form 298] WHERE [Group Name] = 'Interest Paid' AND [Entity] = {Entity}",
                  .blankDeletesRow = true, .keys = {.entity = "Entity", .sortId = "Sort ID", .person = "TSJ"}}},
        .panels = {{.index = 0, .caption = "Mortgage Interest Information", .focus = "txtName",
                    .frames = {{.name = interest, .caption = "Mortgage Interest Information", .pageTitle = true}},
                    .controls = {
                        {.name = "txtName", .frame = interest, .data = "dta",
                         .field = "Name of Person To Whom Mortgage was Paid", .tag = "I0",
                         .caption = "Mortgage interest was paid to:"},
                        {.name = "txtID", .frame = interest, .data = "dta", .field = "ID of Individual", .tag = "I0",
                         .caption = "Social Security or I.D. Number of recipient:"},
                        {.name = "txtAddress", .frame = interest, .data = "dta", .field = "Address of Individual",
                         .tag = "I0", .caption = "Address of recipient:"},
                        InterestAmount(0, "Direct Amount", "Amount of interest payment directly attributable to the office:"),
                        PriorInterest(0, "Prior year interest payment directly attributable to the office:"),
                        PriorInterestValue(0),
                        InterestAmount(1, "Indirect Amount", "Amount of interest payment attributable to the home:"),
                        PriorInterest(1, "Prior year interest payment attributable to the home:"),
                        PriorInterestValue(1),
                    }}},
    };
}

} // namespace

// One spec for vehicles of a business, farm, rental property or occupation. What differs between
// these parents is applied when the form is shown, so it must not be written into the shared
// object.
const FormSpec &frmVehicleInfoSpec()
{
    // Built on first use and then kept, thread-safe as a local static. NotBelowZero is read during
    // this build and not when an amount is checked, if the spec stores its limits by value.
    static const FormSpec spec = MakeVehicleInfo();
    return spec;
}

// Returns the spec for homes. It refers to frmBusHomeInterest by name alone, so calling this does
// not build the interest form's spec.
const FormSpec &frmBusHomeSpec()
{
    // The reference stays valid until program exit, and the choice among the three parent criteria
    // remains open in it, so a farm and a business can use the same object one after the other.
    static const FormSpec spec = MakeBusHome();
    return spec;
}

// Returns the interest form's spec. The name "frmBusHomeInterest" inside it must match the opens
// value of cmdInterest in MakeBusHome, or the button would lead nowhere.
const FormSpec &frmBusHomeInterestSpec()
{
    // Made once, however many homes are visited; the home's number stays the placeholder {Entity}
    // in the query and is not part of the stored spec.
    static const FormSpec spec = MakeBusHomeInterest();
    return spec;
}

} // namespace Assets
