// The general information of a business or farm, and the short car and
// truck form of a business.

#include "Categories/assets/AssetSpecs.h"

namespace Assets {

using namespace FormKit;

namespace {

// Bounds for the sicrSEHealthIns box on the business form and on the farm form, so a change here
// moves both. Both ends are set, unlike the vehicle amounts further down, which leave the upper
// end open. The upper literal is a double, and doubles of this size are 1/64 apart, so it is held
// as 99999999999999.984375 and a comparison at the very top is not exact to the cent.
const AmountLimits HealthInsurance{0, 99999999999999.98};

// A method box: one of the boxes that keep `field` as a code, written by the
// form's rules (the print-out prints the checked box's caption).
ControlSpec MethodBox(const char *name, const char *frame, const char *data, const char *field, const char *tag,
                      const char *caption, const QString &code)
{
    // Boxes of one method share data and field and differ in code: "1", "2" and "3" all belong to
    // [Inventory Code], so checking chkLCM stands for "2" in the same column where chkCost stands
    // for "1". Two boxes of one field must therefore never get the same code. The code for cash is
    // a single space, not an empty string, and has to stay that way to match. Designated
    // initializers must follow the order in which ControlSpec declares its members, so a new
    // member goes in at its declared place, not at the end.
    return {.name = name, .kind = Kind::Check, .frame = frame, .data = data, .field = field, .tag = tag,
            .caption = caption, .manual = true, .code = code};
}

// Builds the business form's spec by value; frmCGenInfoSpec keeps the result. The parts are tied
// together by strings the compiler does not check: a control's data names an entry of .data, its
// frame an entry of .frames, its shownWhen another control. The carryover path shows the chain:
// oppPassiveLosses brings up the button cmdPassiveLosses, whose opens value is the name of the
// sheet at the end of the spec, which lists the 'Loss Carryovers' rows of Form 173. Renaming one
// link means renaming it at every place it is spelled.
FormSpec MakeCGenInfo()
{
    // Used for the frame entries and for the controls inside them, so frame and contents cannot
    // drift apart; the other two frames are spelled out each time. Two answers below run against
    // the usual direction. oppMaterial asks whether the owner did participate, but its column is
    // marked when there was none, so its pair is {" ", "X"}: Yes stores a space, No stores X. With
    // XMark the stored meaning would flip. cmdAtRisk appears on Answer::No, because it is the
    // owner not liable for all losses who has details to give.
    const char *accounting = "fraAccounting";
    const char *inventory = "fraInventory";
    return FormSpec{
        .name = "frmCGenInfo",
        .caption = "Business General Information - [%1]",
        .title = "Business General Information",
        .tag = "CGenInfo",
        .handBack = DetailHandBack::WritesOpenerButton,
        .detailNumber = 1,
        .ok = {.closeOnly = true},
        .completionPicture = "pch",
        // The Employment form's current business.
        .data = {{.name = "dtaC1", .source = "SELECT * FROM [Form 171] WHERE [Group Name] = 'General Information'",
                  .follows = "dtaBusiness", .keys = {.entity = "Entity", .sortId = "Sort ID", .person = "TSJ"}},
                 // The business's oil and gas answer, which the form's class reads and writes.
                 {.name = "dtaOilGas",
                  .source = "SELECT * FROM [Form 173] WHERE [Group Name] = 'Miscellaneous Information' AND [Entity] = {Entity}", .keys = {.entity = "Entity", .sortId = "Sort ID"}}},
        .panels = {{.index = 0, .caption = "General Information", .focus = "enuBusCode",
                    .frames = {{"fraBusiness", "Business Information"},
                               {accounting, "Method of Accounting", {}, "P0_0.13;14;15;171.55"},
                               {inventory, "Method of Inventory", {}, "P0_0.8;9;10;11;52"},
                               {"fraQuestions", "Questions"}},
                    .controls = {
                        {.name = "lblSchCName", .kind = Kind::Label, .frame = "fraBusiness"},
                        {.name = "enuBusCode", .kind = Kind::Combo, .frame = "fraBusiness", .data = "dtaC1",
                         .field = "Business Code", .tag = "I0_", .caption = "Select business code:",
                         .entries = {.fill = ComboFill::Query,
                                     .itemsFrom = "SELECT [Enum Text], [Enum Code] FROM [Enum Tables] WHERE [State Code] = 'fd' AND [Table Name] = '50133' "
                                                  "ORDER BY [Enum Text]"}},
                        {.name = "sitxFederalEIN", .kind = Kind::Number, .frame = "fraBusiness", .data = "dtaC1",
                         .field = "EIN", .tag = "N0_", .caption = "Employer identification number:", .numberStyle = 1},
                        {.name = "txtPrincipalBusiness", .frame = "fraBusiness", .data = "dtaC1",
                         .field = "Principal Business", .tag = "I0_171.30", .caption = "Principal business or profession:"},
                        {.name = "txtStreet", .frame = "fraBusiness", .data = "dtaC1", .field = "Steet Address",
                         .tag = "I0_171.37", .caption = "Street address:"},
                        {.name = "txtCity", .frame = "fraBusiness", .data = "dtaC1", .field = "City,State,Zip",
                         .tag = "I0_171.38", .caption = "City, state, ZIP code:"},
                        MethodBox("chkAccrual", accounting, "dtaC1", "X if accrual method", "N0_0.13", "Accrual", "X"),
                        MethodBox("chkCash", accounting, "dtaC1", "X if accrual method", "N0_0.14", "Cash - Default", " "),
                        MethodBox("chkOther", accounting, "dtaC1", "X if accrual method", "N0_0.15", "Other", QString()),
                        {.name = "txtOtherAcctMethod", .frame = accounting, .data = "dtaC1",
                         .field = "Other accounting method", .tag = "N0_171.55", .label = "lblOtherAcctMethod"},
                        MethodBox("chkCost", inventory, "dtaC1", "Inventory Code", "N0_0.8", "Cost", "1"),
                        MethodBox("chkLCM", inventory, "dtaC1", "Inventory Code", "N0_0.9", "Lower of cost or market", "2"),
                        MethodBox("chkOtherMethod", inventory, "dtaC1", "Inventory Code", "N0_0.10", "Other", "3"),
                        {.name = "hdnInventoryMethod", .frame = inventory, .data = "dtaC1", .field = "Inventory Code",
                         .tag = "I0_171.51", .hidden = true},
                        {.name = "txtOtherDescription", .frame = inventory, .data = "dtaC1",
                         .field = "Other inventory method", .tag = "N0_171.52", .label = "lblOtherDescription"},
                        {.name = "oppSEHealthIns", .kind = Kind::YesNo, .frame = "fraQuestions", .field = "rpt", .tag = "I0",
                         .caption = "Did you pay health insurance premiums for yourself or your dependents?"},
                        {.name = "sicrSEHealthIns", .kind = Kind::Currency, .frame = "fraQuestions", .data = "dtaC1",
                         .field = "Health Insurance", .tag = "I0_171.41", .caption = "Amount:",
                         .amount = {.limits = HealthInsurance},
                         .shownWhen = {"oppSEHealthIns"}},
                        {.name = "oppInventoryChange", .kind = Kind::YesNo, .frame = "fraQuestions", .data = "dtaC1",
                         .field = "X if change in inventory", .tag = "I0",
                         .caption = "Was there a change in the inventory method?", .yesNo = XMark},
                        {.name = "oppBusinessAquired", .kind = Kind::YesNo, .frame = "fraQuestions", .data = "dtaC1",
                         .field = "X if started in this year", .tag = "I0",
                         .caption = "Did you start or acquire this business in 2001?", .yesNo = XMark},
                        {.name = "oppOilGas", .kind = Kind::YesNo, .frame = "fraQuestions", .data = "dtaOilGas",
                         .field = "X if oil & gas", .tag = "I0", .caption = "Is this an oil or gas working interest?",
                         .manual = true, .yesNo = XMark},
                        {.name = "oppBusinessDisposal", .kind = Kind::YesNo, .frame = "fraQuestions", .data = "dtaC1",
                         .field = "Dispose of business", .tag = "I0", .caption = "Did you dispose of this business?",
                         .yesNo = XMark},
                        {.name = "oppMaterial", .kind = Kind::YesNo, .frame = "fraQuestions", .data = "dtaC1",
                         .field = "X if no material participation", .tag = "I0",
                         .caption = "Did you materially participate in the operation of the business?",
                         .yesNo = {" ", "X"}},
                        {.name = "oppStatutoryEmpl", .kind = Kind::YesNo, .frame = "fraQuestions", .data = "dtaC1",
                         .field = "Statutory Employee", .tag = "I0",
                         .caption = "Did you receive earnings as a statutory employee?", .yesNo = XMark},
                        {.name = "oppPassiveLosses", .kind = Kind::YesNo, .frame = "fraQuestions", .field = "rpt",
                         .tag = "I0", .caption = "Did you have any passive loss carryovers?"},
                        {.name = "cmdPassiveLosses", .kind = Kind::Detail, .frame = "fraQuestions", .field = "rpt",
                         .tag = "M0_GenericSS", .caption = "Details...", .label = "lblPassiveLossesDetails",
                         .shownWhen = {"oppPassiveLosses"}, .refusalName = "Passive Loss Carryovers",
                         .opens = "cmdPassiveLosses"},
                        {.name = "oppAtRisk", .kind = Kind::YesNo, .frame = "fraQuestions", .field = "rpt", .tag = "I0",
                         .caption = "Are you liable for all losses and all debts of this business?", .yesNo = XMark},
                        // Opens nothing: what it is to show is not settled.
                        {.name = "cmdAtRisk", .kind = Kind::Detail, .frame = "fraQuestions", .field = "rpt",
                         .tag = "M0_GenericSS", .caption = "Details...", .label = "lblAtRiskDetails",
                         .shownWhen = {"oppAtRisk", Answer::No}, .refusalName = "Decreases in At-risk",
                         .detail = {.opensNothing = true}},
                    }}},
        // Criteria and the special request are the form's.
        .sheets = {{.name = "cmdPassiveLosses", .caption = "Passive Loss Carryovers - [%1]", .formNumber = 173,
                    .groups = "Loss Carryovers", .detailNumber = 2, .helpId = 20240,
                    .columns = {{"Text", "Description", "[Description]", 38},
                                {"Amount", "Passive Amount", "[Amount - Passive]", 12}}}},
    };
}

// Builds the farm form's spec. It has a single data source, rows of Form 231 that follow dtaFarm,
// and no sheets, which is why neither of its Details buttons has an opens value. Do not copy
// controls over from the business form unchecked: oppMaterial here writes [Yes1] and leaves yesNo
// at its default, while the business one uses a reversed pair for a column with the opposite
// sense. The accounting boxes here are two, with no Other, so no text box for another method goes
// with them.
FormSpec MakeFGenInfo()
{
    // A control belongs to this frame by name, not by its place in the list: sitxFederalEIN and
    // enuFarmCode come after the accounting boxes and are still part of fraFarm. The name
    // txtPrincipalCrop misleads, since the box holds [Proprietors name] under the caption
    // "Proprietor name:". The panel's focus refers to it by that name, so the two must be renamed
    // together. sicrSEHealthIns depends on the answer to oppSEHealthIns in the same way as on the
    // business form.
    const char *farm = "fraFarm";
    return FormSpec{
        .name = "frmFGenInfo",
        .caption = "Farm General Information - [%1]",
        .title = "Farm General Information",
        .tag = "FGenInfo",
        .handBack = DetailHandBack::WritesOpenerButton,
        .detailNumber = 1,
        .ok = {.closeOnly = true},
        .completionPicture = "pchFGenInfo",
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 231] WHERE [Group Name] = 'General Information'",
                  .follows = "dtaFarm", .keys = {.entity = "Entity", .sortId = "Sort ID", .person = "TSJ"}}},
        .panels = {{.index = 0, .caption = "General Information", .focus = "txtPrincipalCrop",
                    .frames = {{farm, "Farm Information"},
                               {"fraAccounting", "Accounting Method", {}, "P0_0.13;12"},
                               {"fraQuestions", "Questions"}},
                    .controls = {
                        {.name = "txtPrincipalCrop", .frame = farm, .data = "dta", .field = "Proprietors name",
                         .tag = "N0_231.30", .caption = "Proprietor name:"},
                        MethodBox("chkAccrual", "fraAccounting", "dta", "X if accrual method", "N0_0.12", "Accrual", "X"),
                        MethodBox("chkCash", "fraAccounting", "dta", "X if accrual method", "N0_0.13", "Cash (Default)",
                                  " "),
                        {.name = "sitxFederalEIN", .kind = Kind::Number, .frame = farm, .data = "dta", .field = "EIN",
                         .tag = "N0_231.40", .caption = "Employer identification number:", .numberStyle = 1},
                        {.name = "enuFarmCode", .kind = Kind::Combo, .frame = farm, .data = "dta",
                         .field = "Agricultural Code", .tag = "I0_", .caption = "Select agricultural code:",
                         .entries = {.fill = ComboFill::Query,
                                     .itemsFrom = "SELECT [Enum Text], [Enum Code] FROM [Enum Tables] WHERE [State Code] = 'fd' AND [Table Name] = '50134' "
                                                  "ORDER BY [Enum Text]"}},
                        {.name = "oppSEHealthIns", .kind = Kind::YesNo, .frame = "fraQuestions", .field = "rpt",
                         .tag = "I0_0.7",
                         .caption = "Did you pay health insurance premiums for yourself and your dependents?"},
                        {.name = "sicrSEHealthIns", .kind = Kind::Currency, .frame = "fraQuestions", .data = "dta",
                         .field = "Proprietors health insurance", .tag = "I0_231.45", .caption = "Amount:",
                         .amount = {.limits = HealthInsurance}, .shownWhen = {"oppSEHealthIns"}},
                        {.name = "oppMaterial", .kind = Kind::YesNo, .frame = "fraQuestions", .data = "dta", .field = "Yes1",
                         .tag = "I0", .caption = "Did you materially participate in the operation of this farm?"},
                        {.name = "oppRent", .kind = Kind::YesNo, .frame = "fraQuestions", .data = "dta",
                         .field = "X if rental farm", .tag = "Z0_0.6",
                         .caption = "As landowner or sub-lessor, did you receive rental income from this farm based on "
                                    "crops and livestock produced by your tenant?",
                         .yesNo = XMark},
                        {.name = "oppPassiveLosses", .kind = Kind::YesNo, .frame = "fraQuestions", .field = "rpt",
                         .tag = "I0", .caption = "Did you have any passive loss carryovers?"},
                        // The farm's two buttons open nothing: what they are to show is not settled.
                        {.name = "cmdPassiveLosses", .kind = Kind::Detail, .frame = "fraQuestions", .field = "rpt",
                         .tag = "M0_GenericSS", .caption = "Details...", .label = "lblPassiveLossesDetails",
                         .detail = {.opensNothing = true}},
                        {.name = "oppAtRisk", .kind = Kind::YesNo, .frame = "fraQuestions", .field = "rpt", .tag = "I0",
                         .caption = "Are you liable for all losses and all debts of this farm?"},
                        {.name = "cmdAtRisk", .kind = Kind::Detail, .frame = "fraQuestions", .field = "rpt",
                         .tag = "M0_GenericSS", .caption = "Details...", .label = "lblAtRiskDetails",
                         .detail = {.opensNothing = true}},
                    }}},
    };
}

// Makes one mileage box of the car and truck form. The index becomes part of the control's name,
// so it has to be unique among the calls: MakeCarTruckC4 uses 0 to 2. The box's position in the
// list does not number it, so calls can be reordered as long as each keeps its index.
ControlSpec TruckMileage(int index, const char *field, const char *caption)
{
    // For index 1 and "Miles applicable to business" this gives the box "sicrMileage(1)", the
    // label "lblMileage(1)" and the prior-year column "Miles applicable to business - P". The
    // prior column is derived from the field, so renaming a column in the table means renaming its
    // " - P" twin as well. fromLatin1 reads one byte as one character, which holds for the plain
    // ASCII names passed here but would garble a name with accented UTF-8 letters. Zero miles is
    // accepted, and the upper end is open, leaving integerDigits to keep the number to eight
    // places.
    return {.name = QStringLiteral("sicrMileage(%1)").arg(index), .kind = Kind::Currency, .frame = "fraMileage",
            .data = "dta", .field = field, .tag = "I0", .caption = caption,
            .label = QStringLiteral("lblMileage(%1)").arg(index),
            .amount = {.limits = {0, std::nullopt}, .integerDigits = 8},
            .prior = QString::fromLatin1(field) + QStringLiteral(" - P")};
}

// Makes one expense box of the car and truck form, numbered separately from the mileage boxes:
// sicrAmount(0) and sicrMileage(0) can both exist because the name before the bracket differs. The
// calls use 0 to 4.
ControlSpec TruckAmount(int index, const char *field, const char *caption)
{
    // Field and caption are separate arguments because the column name may be shortened: index 0
    // reads "Gasoline, oil, repairs, insur, etc" and shows "Gasoline, oil, repairs, insurance,
    // etc.:". The prior-year column is built from the field, never from the caption, giving
    // "Gasoline, oil, repairs, insur, etc - P". Correcting the wording on screen therefore means
    // changing the caption alone. No integerDigits is set, so these amounts keep the default size,
    // unlike the mileage.
    return {.name = QStringLiteral("sicrAmount(%1)").arg(index), .kind = Kind::Currency, .frame = "fraExpenses",
            .data = "dta", .field = field, .tag = "I0", .caption = caption,
            .label = QStringLiteral("lblAmount(%1)").arg(index), .amount = {.limits = {0, std::nullopt}},
            .prior = QString::fromLatin1(field) + QStringLiteral(" - P")};
}

// Builds the car and truck spec on two sources over Form 174. dta holds one row per vehicle and is
// what the list works on; dtaNonrepeating holds the two evidence answers, so these do not change
// with the vehicle selected. Both queries ask for [Entity] = {Entity}, which is why newRows writes
// {Entity} into a new vehicle's row: without it the added vehicle would fall outside the query and
// be missing the next time the list is read. removableWhen allows removal while ProformaRow is
// false, so proforma vehicles stay.
FormSpec MakeCarTruckC4()
{
    // The vehicle's description is kept in [Schedule C Depreciation], in spite of that column's
    // name. The list takes its entries from the same column through nameField and finds the text
    // box through nameBox, so column, control name and list settings have to change together. The
    // frames fraMileage and fraExpenses are spelled both here and inside TruckMileage and
    // TruckAmount, so renaming either means editing the helper too. The date box leaves its lower
    // end empty and stops at 12/31/2100.
    const char *general = "fraGeneral";
    return FormSpec{
        .name = "frmCarTruckC4",
        .caption = "Car and Truck Expenses - [%1]",
        .title = "car and truck information",
        .tag = "CrTrckC4",
        .handBack = DetailHandBack::WritesOpenerButton,
        .detailNumber = 5,
        .ok = {.closeOnly = true},
        .completionPicture = "pchCarTruckC4",
        .priorYear = {.notBlank = true},
        // The business's rows.
        .data = {{.name = "dtaNonrepeating",
                  .source = "SELECT * FROM [Form 174] WHERE [Group Name] = 'Listed Property Questions' AND [Entity] = {Entity}", .keys = {.entity = "Entity", .sortId = "Sort ID"}},
                 {.name = "dta",
                  .source = "SELECT * FROM [Form 174] WHERE [Group Name] = 'Auto Information' AND [Entity] = {Entity}"}},
        .panels = {{.index = 0, .caption = "Car and Truck Expenses",
                    .focus = "txtVehicleDescription",
                    .prior = {.caption = "Prior year:", .label = "lblPriorYrAmounts"},
                    .frames = {{"fraAllVehicles", "General Questions (Applies to all Vehicles)"},
                               {general, "General Information"}, {"fraMileage", "2001 Mileage"},
                               {"fraExpenses", "Actual Expenses"}},
                    .controls = {
                        {.name = "txtVehicleDescription", .frame = general, .data = "dta",
                         .field = "Schedule C Depreciation", .tag = "I0", .caption = "Vehicle description:"},
                        {.name = "sidtDatePlacedinService", .kind = Kind::Date, .frame = general, .data = "dta",
                         .field = "Date in Service", .tag = "I0", .caption = "Date vehicle was placed in service:",
                         .dates = {{}, "12/31/2100"}},
                        {.name = "oppAnotherVehicle", .kind = Kind::YesNo, .frame = general, .data = "dta",
                         .field = "Do you have another vehicle available for personal use", .tag = "Z0",
                         .caption = "Do you have another vehicle available for personal use?"},
                        {.name = "oppOffDuty", .kind = Kind::YesNo, .frame = general, .data = "dta",
                         .field = "Was your vehicle available", .tag = "Z0",
                         .caption = "Was your vehicle available for use during off duty hours?"},
                        {.name = "oppDisqualifiedPerson", .kind = Kind::YesNo, .frame = general, .data = "dta",
                         .field = "Was vehicle used primarily by a disqualified person", .tag = "Z0",
                         .caption = "Was vehicle used primarily by a disqualified person?"},
                        // The business's answers, one for all its vehicles (the form's class
                        // copies them into each vehicle's row); printed once, from its row.
                        {.name = "oppEvidence", .kind = Kind::YesNo, .frame = "fraAllVehicles", .data = "dtaNonrepeating",
                         .field = "Do you have evidence", .tag = "Z0",
                         .caption = "Do you have evidence to support your deduction?"},
                        {.name = "oppWrittenEvidence", .kind = Kind::YesNo, .frame = "fraAllVehicles", .data = "dtaNonrepeating",
                         .field = "Is this evidence written", .tag = "Z0", .caption = "Is the evidence written?",
                         .shownWhen = {"oppEvidence"}},
                        TruckMileage(0, "Total miles", "Total miles:"),
                        TruckMileage(1, "Miles applicable to business", "Total business miles:"),
                        TruckMileage(2, "Total cummuting miles", "Commuting miles - total for year:"),
                        TruckAmount(0, "Gasoline, oil, repairs, insur, etc", "Gasoline, oil, repairs, insurance, etc.:"),
                        TruckAmount(1, "Fair market value of leased vehicle", "Fair market value of leased vehicle:"),
                        TruckAmount(2, "Vehicle rentals/leases", "Vehicle rentals/leases:"),
                        TruckAmount(3, "Interest", "Interest:"),
                        TruckAmount(4, "Taxes", "Taxes:"),
                        // Kept per vehicle in [Check if complete] by the form.
                        {.name = "chc1CarTruckC4", .kind = Kind::Check, .tag = "I0_0.92", .caption = " Check if complete",
                         .printed = {.from = "Check if complete", .with = "dta"}},
                    }}},
        .lists = {{.panel = 0, .list = "rpt", .tag = "R0_", .data = "dta", .defaultName = "Vehicle",
                   .nameField = "[Schedule C Depreciation]", .nameBox = "txtVehicleDescription",
                   .label = {.name = "lblVehicles", .caption = "Select from list of vehicles:"},
                   .add = {.name = "cmdAdd", .caption = "Add Another Vehicle"},
                   .remove = {.name = "cmdRemove", .caption = "Remove This Vehicle"},
                   .newRows = {.values = {{.field = "Entity", .value = "{Entity}"}}},
                   .confirm = {.text = "Are you sure you want to remove %1 from the list of vehicles?"},
                   .removableWhen = {Flag::ProformaRow, false},
                   .onDetailForm = {.closeCountsItems = true, .closeSavesItem = true}}},
    };
}

} // namespace

// Hands out one shared spec by reference. It is built on the first call and lives until the
// program ends, so a caller may keep the reference instead of copying the whole spec. Later calls
// cost no more than a check that it exists.
const FormSpec &frmCGenInfoSpec()
{
    // Initialization of a local static is thread-safe: a second thread arriving during the build
    // waits for it. If the build throws, the object does not count as made and the next call tries
    // again. MakeCGenInfo must not call this accessor, even indirectly, since entering the same
    // initialization again is undefined behaviour.
    static const FormSpec spec = MakeCGenInfo();
    return spec;
}

// Independent of the business form's accessor: asking for the farm spec builds the farm spec
// alone, so the order in which the two are called does not matter.
const FormSpec &frmFGenInfoSpec()
{
    // Being static, the object is destroyed at program exit. Code that runs in the destructor of
    // another static object should not rely on the reference still being valid.
    static const FormSpec spec = MakeFGenInfo();
    return spec;
}

// The same object serves each business whose vehicles are opened. Its queries therefore keep
// {Entity} as a placeholder, and the number of the current business must be filled into a copy of
// the text, not into the spec, which is const.
const FormSpec &frmCarTruckC4Spec()
{
    // The helpers' QString names, such as "sicrAmount(4)", are put together once during this build
    // and then shared, so nothing is formatted again when the form is opened a second time.
    static const FormSpec spec = MakeCarTruckC4();
    return spec;
}

} // namespace Assets
