// The Deductions category's detail forms: noncash contributions between
// $500 and $5,000, over $5,000 with each charity's donated property, the
// miles driven for charitable work, and the property lost in a casualty.

#include "Categories/deductions/DeductionsSpecs.h"

namespace Deductions {

using namespace FormKit;

namespace {

// Zero at the least and no upper bound. Amount puts these limits on the boxes it builds; the
// charitable miles boxes are declared without it and do not carry them.
const AmountLimits NotNegative{0, std::nullopt};

// Paired by position with the codes below: "Purchase" is 0, "Exchange" is 3 and the blank entry is
// -1. Two forms share both lists, frmNCashOvr and frmDonatPrp, so an entry added here needs its
// code at the same place and appears in both.
const QStringList kAcquisition{"Purchase", "Gift", "Inheritance", "Exchange", ""};
const QList<int> kAcquisitionCodes{0, 1, 2, 3, -1};

// The common start of the helpers below: it sets the seven members that the bound controls share
// and leaves the rest of the ControlSpec at its defaults. The field is the column's name without
// brackets, unlike the name field of a list.
ControlSpec Box(const char *name, Kind kind, const char *frame, const char *data, const char *field, const char *caption,
                const char *tag = "I0")
{
    return {.name = name, .kind = kind, .frame = frame, .data = data, .field = field, .tag = tag, .caption = caption};
}

// A box its form's class shows and hides.
ControlSpec ShownByForm(ControlSpec control)
{
    // Set on a copy, so it can wrap the result of another helper. It is used for txtOtherFMVDesc,
    // whose visibility frmNCashOvr::ShowOtherMethod decides.
    control.shownByForm = true;
    return control;
}

// A money box that refuses negative values by its limits. The digit count stays 0 unless the
// caller gives one, as MakeNCashOvr does with 13 for the cost and the fair market value.
ControlSpec Amount(const char *name, const char *frame, const char *data, const char *field, const char *caption,
                   int digits = 0, const char *tag = "I0")
{
    ControlSpec box = Box(name, Kind::Currency, frame, data, field, caption, tag);
    box.amount.limits = NotNegative;
    box.amount.integerDigits = digits;
    return box;
}

// The style has no default, so each caller states how exact the date is: Various on frmNCashOvr,
// Short on frmDeductNC and frmCasItems, and MonthYear on frmDonatPrp, whose caption asks for
// mm/yy.
ControlSpec DateBox(const char *name, const char *frame, const char *data, const char *field, const char *caption,
                    DateStyle style, const char *tag = "I0")
{
    ControlSpec box = Box(name, Kind::Date, frame, data, field, caption, tag);
    box.dateStyle = style;
    return box;
}

// A combo whose entries stand for numeric codes. Items and codes are matched by position and
// nothing here compares their lengths, so the caller has to pass two lists of equal size.
ControlSpec CodeCombo(const char *name, const char *frame, const char *data, const char *field, const char *caption,
                      QStringList items, QList<int> codes, const char *tag = "I0")
{
    ControlSpec combo = Box(name, Kind::Combo, frame, data, field, caption, tag);
    combo.entries.items = std::move(items);
    combo.entries.itemData = std::move(codes);
    return combo;
}

// The contributor of a gift or the owner of lost property: on a joint
// return only, kept as T, S or J.
ControlSpec Owner(const char *name, const char *frame, const char *data, const char *caption, const char *tag = "I0")
{
    // The column is fixed to "TSJ", so a table used with this helper must have one. The entries
    // come from the TaxpayerJoint fill and not from a list given here, and a return that is not
    // joint does not show the combo.
    ControlSpec combo = Box(name, Kind::Combo, frame, data, "TSJ", caption, tag);
    combo.entries.fill = ComboFill::TaxpayerJoint;
    combo.shownWhen = {Flag::Married};
    return combo;
}

// Declares the item list that four of the detail forms share. The nameField and nameBox arguments
// must mean the same column, once in brackets for the list and once as the box bound to it:
// "[Description]" goes with txtDonatedPropDesc, which is bound to "Description".
ListSpec List(const char *data, const char *defaultName, const char *nameField, const char *nameBox,
              const char *listCaption, const char *item, const char *confirm, const char *tag = "R0")
{
    // The texts are put together from two arguments. With the item "Charity" the buttons read "Add
    // Another Charity" and "Remove This Charity"; with the confirm text " from the list of
    // charities?" the question is "Are you sure you want to remove %1 from the list of
    // charities?". That argument therefore needs its own leading space and question mark.
    return {.panel = 0,
            .list = "rpt",
            .tag = tag,
            .data = data,
            .defaultName = defaultName,
            .nameField = nameField,
            .nameBox = nameBox,
            .label = {.name = "lblSelect", .caption = listCaption},
            .add = {.name = "cmdAdd", .caption = QStringLiteral("Add Another ") + QLatin1String(item)},
            .remove = {.name = "cmdRemove", .caption = QStringLiteral("Remove This ") + QLatin1String(item)},
            .confirm = {.text = QStringLiteral("Are you sure you want to remove %1") + QLatin1String(confirm),
                        .icon = Icon::None}};
}

// One row of [Form 134] for each donated item. The group name in the source is the same that
// Deductions::PreAnswer looks for when it answers the question for this form, so the two have to
// change together.
FormSpec MakeNCashOvr()
{
    const char *const frame = "fraDonatedProp";
    const char *const dta = "dta";
    ListSpec list = List(dta, "Donated Item", "[Description]", "txtDonatedPropDesc",
                         "Select from list of donated properties:", "Item", "?");
    // Set after List returns, since the helper leaves the refusal at its defaults.
    list.refusal.icon = Icon::None;
    // The valuation codes do not follow the order of the entries: "Appraisal" comes first with 1
    // and "Thrift shop value" second with 0, while "Other" has 4 and is also at index 4. The
    // form's class relies on that index, so a new method may not be put in front of "Other". The
    // button only closes the form.
    return FormSpec{
        .name = "frmNCashOvr",
        .caption = "Noncash Contributions Between $500 and $5,000",
        .tag = "NCashOvr",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 30230,
        .detailNumber = 3,
        .ok = {.closeOnly = true},
        .completionPicture = "pch",
        .data = {{.name = dta, .source = "SELECT * FROM [Form 134] WHERE [Group Name] = 'Non-Cash Under 5000'"}},
        .panels = {{.index = 0, .caption = "Donated Property Information", .notesCurrency = true,
                    .frames = {{frame, "Donated Property Information"}},
                    .controls = {
                        Box("txtNameofCharity", Kind::Text, frame, dta, "Organization Name", "Name of charity:",
                            "I0_134.30"),
                        Box("txtAddressofCharity", Kind::Text, frame, dta, "Address", "Address of charity:", "I0_134.31"),
                        Box("txtDonatedPropDesc", Kind::Text, frame, dta, "Description", "Description of donated property:",
                            "I0_134.70"),
                        DateBox("sidtDateGiftAcquired", frame, dta, "Date Acquired",
                                "Date property acquired by contributor:", DateStyle::Various, "I0_134.71"),
                        DateBox("sidtDateGiftContributed", frame, dta, "Date Contributed", "Date property was donated:",
                                DateStyle::Various, "I0_134.72"),
                        Amount("sicrCostofGift", frame, dta, "Cost", "Cost or basis of donated property:", 13,
                               "I0_134.73"),
                        Amount("sicrFMVofGift", frame, dta, "Fair Market Value", "Fair market value of donated property:",
                               13, "I0_134.100"),
                        CodeCombo("cmbAcquisitionCode", frame, dta, "Acquisition Code",
                                  "How was the donated property acquired?", kAcquisition, kAcquisitionCodes, "I0_0.3"),
                        CodeCombo("cmbFMVCode", frame, dta, "FMV Code", "Method to determine fair market value:",
                                  {"Appraisal", "Thrift shop value", "Catalog", "Comparable sales", "Other", ""},
                                  {1, 0, 2, 3, 4, -1}, "I0_0.5"),
                        ShownByForm(Box("txtOtherFMVDesc", Kind::Text, frame, dta, "Other Method",
                                        "Please describe method used:", "I0_134.103")),
                        Owner("cmbTSJ", frame, dta, "This property was contributed by:", "Z0_0.2"),
                        {.name = "lblSecurities", .kind = Kind::Label,
                         .caption = "Note: Donation of publicly traded securities should be entered here even if the "
                                    "value is greater than $5,000."},
                    }}},
        .lists = {list},
    };
}

// The charities of the larger gifts. [Form 135] holds two kinds of rows told apart by group: 'Form
// Information' for a charity, read here, and 'Property Information' for its donated items, read by
// frmDonatPrp. The two are linked by the number in [Entity].
FormSpec MakeDeductNC()
{
    const char *const charity = "fraCharity";
    const char *const appraiser = "fraAppraiser";
    const char *const dta = "dtaNonCash";
    ListSpec list = List(dta, "Charity", "[Name of Charitable Organization]", "txtOrganization",
                         "Select from list of charities:", "Charity", " from the list of charities?", "R0_");
    // A new charity gets its number in [Entity], counted for form 135. Without a number of its own
    // its donated property could not be told from that of another charity.
    list.newRows.numberForm = 135;
    list.newRows.numberField = "Entity";
    // Ties the removal of a charity to its details button. The property rows carry the charity's
    // number, so removing the charity first would leave them without an owner; the text tells the
    // user to empty the other form before.
    list.refusal.whileHeld = {"cmdContributionInfo"};
    list.refusal.text = "Please go to the Donated Property form and delete all data before removing this organization. ";
    // Has to equal the tag that MakeDonatPrp declares.
    list.detailTags = {"DonatPrp"};
    // The names of the appraiser boxes do not tell their content: txtAppraiserName is bound to the
    // business address and txtAppraiserAddress to the city line, so go by the field and caption.
    // The contribution codes skip numbers (2, 4, 5 and 6), while the property codes run from 1 to
    // 8 in the order of the entries. Both combos end in a blank entry with -1.
    return FormSpec{
        .name = "frmDeductNC",
        .caption = "Noncash Contributions Over $5,000 ",
        .tag = "DeductNC",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 30240,
        .detailNumber = 4,
        .ok = {.closeOnly = true},
        .data = {{.name = dta, .source = "SELECT * FROM [Form 135] WHERE [Group Name] = 'Form Information'",
                  .keys = {.entity = "Entity"}}},
        .panels = {{.index = 0, .caption = "Charity Information",
                    .frames = {{charity, "Charity Information"}, {appraiser, "Appraiser Information"}},
                    .controls = {
                        Box("txtOrganization", Kind::Text, charity, dta, "Name of Charitable Organization",
                            "Name of the charity:"),
                        Box("txtOrgStreet", Kind::Text, charity, dta, "Street Address of Charit Org",
                            "Street address of charity:"),
                        Box("txtOrgCityStZIP", Kind::Text, charity, dta, "City, State and Zip of Charit Org",
                            "City, state, and ZIP code of charity:"),
                        Owner("cmbTSJDonor", charity, dta, "This property was contributed by:"),
                        CodeCombo("cmbContribCode", charity, dta, "Contribution Code", "Contribution code:",
                                  {"Noncash - 50% limit", "Noncash - 30% limit", "Capital gain - 30% limit",
                                   "Noncash - 20% limit", ""},
                                  {2, 4, 5, 6, -1}),
                        CodeCombo("cmbPropCode", charity, dta, "Property Code", "Property code:",
                                  {"Art - $20,000 or more", "Art - less than $20,000", "Stamp Collection", "Real Estate",
                                   "Coin collections", "Gems/Jewelry", "Books", "Other", ""},
                                  {1, 2, 3, 4, 5, 6, 7, 8, -1}),
                        {.name = "sitxFedEIN", .kind = Kind::Number, .frame = charity, .data = dta,
                         .field = "EIN of Donee Org", .tag = "I0", .caption = "Employer identification number of charity:",
                         .numberStyle = 1},
                        DateBox("sitxContributionDate", charity, dta, "Date Received By Charitable Organization",
                                "Date the charity received this property:", DateStyle::Short),
                        {.name = "lblContributionInfo", .kind = Kind::Label, .frame = charity,
                         .caption = "Please provide further details about this contribution."},
                        {.name = "cmdContributionInfo", .kind = Kind::Detail, .frame = charity, .data = dta,
                         .field = "cmdContributionInfo", .tag = "I0", .caption = "Details...", .opens = "frmDonatPrp"},
                        Box("txtAppraiserName", Kind::Text, appraiser, dta, "Business Address of Appraiser",
                            "Appraiser street address:"),
                        Box("txtAppraiserAddress", Kind::Text, appraiser, dta, "City, State and Zip of Appraiser",
                            "Appraiser city, state, and ZIP code:"),
                        {.name = "sitxApID", .kind = Kind::Number, .frame = appraiser, .data = dta,
                         .field = "EIN of Appraiser", .tag = "I0", .caption = "Appraiser identification number:",
                         .numberStyle = 1},
                    }}},
        .lists = {list},
    };
}

// The donated items of one charity, opened from cmdContributionInfo on frmDeductNC. The source
// picks the property rows whose [Entity] is that charity's: for a charity numbered 2 the condition
// becomes [Entity] = 2.
FormSpec MakeDonatPrp()
{
    const char *const frame = "fraDonatedProperty";
    const char *const dta = "dtaDonatedProp";
    // The spelling "Discription" is used both here and in the field of txtPropDesc; the two must
    // stay the same, as they name one column.
    ListSpec list = List(dta, "Item", "[Discription of Donated Property]", "txtPropDesc",
                         "Select from list of donated properties:", "Item", " from the list of items?");
    // Gives a new item the number of its charity. Without it the row would not meet the condition
    // of the source and would be missing when the form is opened again.
    list.newRows.values = {{"Entity", "{Entity}"}};
    // The caption has a place for a name, while the title is the plain text without it. The
    // completeBox entry must name the check box at the end of the controls, "chc". In the bargain
    // sale combo the blank entry has the code 0, not -1 as in the other code lists.
    return FormSpec{
        .name = "frmDonatPrp",
        .caption = "Donated Property - [%1]",
        .title = "Donated Property",
        .tag = "DonatPrp",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 30245,
        .detailNumber = 7,
        .ok = {.closeOnly = true},
        .completeBox = "chc",
        .data = {{.name = dta,
                  .source = "SELECT * FROM [Form 135] WHERE [Group Name] = 'Property Information' And [Entity] = {Entity}"}},
        .panels = {{.index = 0, .caption = "Donated Property Information", .notesCurrency = true,
                    .frames = {{frame, "Donated Property Information"}},
                    .controls = {
                        Box("txtPropDesc", Kind::Text, frame, dta, "Discription of Donated Property",
                            "Description of property:"),
                        Box("txtCond", Kind::Text, frame, dta, "Physical Cond of Tang Prop Donated",
                            "Physical condition of the property:"),
                        CodeCombo("cmbAqCode", frame, dta, "Acquisition Code", "Acquisition code:", kAcquisition,
                                  kAcquisitionCodes),
                        CodeCombo("cmbBargainCode", frame, dta, "Bargain Sales Code", "Bargain sale code:",
                                  {"Ordinary Income property", "Capital gain property", ""}, {1, 2, 0}),
                        Amount("sicrDonorCost", frame, dta, "Donor's Basis", "Donor's cost or adjusted basis:"),
                        Amount("sicrFMV", frame, dta, "Appraised FMV", "Appraised fair market value:"),
                        Amount("sicrBargSaleAmount", frame, dta, "Bargain Sales Amount Rec", "Bargain sale amount received:"),
                        Amount("sicrAmountClaimed", frame, dta, "Amount Claimed as a Deduction",
                               "Amount claimed as a deduction:"),
                        Amount("sicrTradingPrice", frame, dta, "Avg Trading Price of Securities",
                               "Average trading price of securities:"),
                        DateBox("sidtDateAquired", frame, dta, "Date Acquired", "Date acquired (mm/yy):",
                                DateStyle::MonthYear),
                        {.name = "chc", .kind = Kind::Check, .frame = frame, .data = dta, .field = "Check if Complete",
                         .tag = "N0_frmDonatPrp", .caption = " Check if complete"},
                    }}},
        .lists = {list},
    };
}

// The one detail form here without an item list: its rows are told apart by person, and
// frmCharMile reads and writes them itself. Its button is therefore not declared as closing only,
// as it is on the four list forms.
FormSpec MakeCharMile()
{
    const char *const frame = "fraMiles";
    // The three boxes share one name and one field and differ by index, from 1 to 3, which
    // frmCharMile turns into names such as "sicrMiles(1)". Being bound to the same [Amount], they
    // are marked manual, so that the class decides which row each one shows.
    auto miles = [frame](int index, const char *person, const char *label, When shown) {
        // Each person's miles in that person's row (the form's class moves them).
        return ControlSpec{.name = "sicrMiles", .index = index, .kind = Kind::Currency, .frame = frame, .data = "dtaMiles",
                           .field = "Amount", .tag = "I0", .caption = person, .label = label, .manual = true,
                           .shownWhen = shown};
    };
    // The labels have no caption of their own; frmCharMile::Load sets their text. The index must
    // match that of the miles box for the same person, because the class uses one column number
    // for both.
    auto prior = [frame](int index, When shown) {
        return ControlSpec{.name = "lblPrior", .index = index, .kind = Kind::Label, .frame = frame, .shownWhen = shown};
    };
    // The taxpayer's box has no condition, while the spouse and joint boxes, their prior labels
    // and the warning about counting miles twice need a joint return. The source selects the same
    // group as the data rules do for reading and saving the miles.
    return FormSpec{
        .name = "frmCharMile",
        .caption = "Miles Traveled for Charitable Work ",
        .tag = "CharMile",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 30250,
        .detailNumber = 5,
        .data = {{.name = "dtaMiles", .source = "SELECT * FROM [Form 133] WHERE [Group Name] = 'Charitable Miles'"}},
        .panels = {{.index = 0, .caption = "Miles Traveled",
                    .frames = {{frame, "Miles Traveled"}},
                    .controls = {
                        {.name = "lblMilesText", .kind = Kind::Label,
                         .caption = "Enter the number of miles traveled while performing volunteer work for qualified "
                                    "charitable organizations in the appropriate field(s) below.  "},
                        {.name = "lblMiles", .kind = Kind::Label, .frame = frame, .caption = "Miles Traveled:"},
                        miles(1, "Taxpayer", "lblTaxpayer", {}),
                        miles(2, "Spouse", "lblSpouse", {Flag::Married}),
                        miles(3, "Joint", "lblJoint", {Flag::Married}),
                        {.name = "lblPriorLbl", .kind = Kind::Label, .frame = frame, .caption = "Prior Year Miles:"},
                        prior(1, {}),
                        prior(2, {Flag::Married}),
                        prior(3, {Flag::Married}),
                        {.name = "lblTpSpBothWarn", .kind = Kind::Label,
                         .caption = "Caution:  DO NOT enter an amount in the Joint field if the amount is already "
                                    "included in another field.",
                         .shownWhen = {Flag::Married}},
                    }}},
    };
}

// The property lost in one casualty. The source ties the items to their casualty through [4684
// Number], so the form shows the items of the casualty it was opened for and not those of another.
FormSpec MakeCasItems()
{
    const char *const frame = "fraProperty";
    const char *const dta = "dta";
    ListSpec list = List(dta, "Item", "[Description]", "txtCasItemDesc", "Select from list of property items: ", "Item",
                         "?", "R0");
    // A new row needs the number in [4684 Number] to be found by the source again; the same number
    // goes into [Entity], and the property code is the same for all items added here.
    list.newRows.values = {{"Property Code", "CSPER"}, {"4684 Number", "{Entity}"}, {"Entity", "{Entity}"}};
    list.refusal.icon = Icon::None;
    // The two market values, before and after the casualty, are separate entries; no control here
    // holds their difference.
    return FormSpec{
        .name = "frmCasItems",
        .caption = "Property Lost in Casualty or Theft - [%1]",
        .title = "Property Lost in Casualty or Theft",
        .tag = "CasItems",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 30510,
        .detailNumber = 6,
        .ok = {.closeOnly = true},
        .completionPicture = "pch",
        .data = {{.name = dta,
                  .source = "SELECT * FROM [Form 192] WHERE [Group Name] = 'Property Lost' AND [4684 Number] = {Entity}"}},
        .panels = {{.index = 0, .caption = "Property Information", .notesCurrency = true,
                    .frames = {{frame, "Property Information"}},
                    .controls = {
                        Box("txtCasItemDesc", Kind::Text, frame, dta, "Description",
                            "Description and location of property:"),
                        Owner("cmbTSJ", frame, dta, "This property belonged to:"),
                        DateBox("sidtDatePropAcq", frame, dta, "Date Aquired", "Date property was acquired:",
                                DateStyle::Short),
                        DateBox("sidtDatePropLost", frame, dta, "Date Sold", "Date property was damaged or lost:",
                                DateStyle::Short),
                        Amount("sicrOriginalCost", frame, dta, "Cost or Other Basis", "Original cost:"),
                        Amount("sicrCasInsReim", frame, dta, "Gross Sales Price/Reimbursement", "Insurance reimbursement:"),
                        Amount("sicrFMVBeforeCas", frame, dta, "FMV Before Casualty",
                               "Fair market value of property before casualty:"),
                        Amount("sicrFMVAfterCas", frame, dta, "FMV After Casualty",
                               "Fair market value of property after casualty:"),
                    }}},
        .lists = {list},
    };
}

} // namespace

// Built on the first call and kept until the program ends. Returning a reference matters:
// Descriptor() stores the address of this object, and the frmNCashOvr constructor takes the same
// one.
const FormSpec &frmNCashOvrSpec()
{
    static const FormSpec spec = MakeNCashOvr();
    return spec;
}

// Has no class of its own in the detail forms; it reaches the form engine through the descriptor.
const FormSpec &frmDeductNCSpec()
{
    static const FormSpec spec = MakeDeductNC();
    return spec;
}

// The form name in this spec is the one that cmdContributionInfo on frmDeductNC opens, so a new
// name has to be set in both.
const FormSpec &frmDonatPrpSpec()
{
    static const FormSpec spec = MakeDonatPrp();
    return spec;
}

// Shared by the descriptor, the factory call in SupplyDeductionsCategory and the constructor of
// frmCharMile.
const FormSpec &frmCharMileSpec()
{
    static const FormSpec spec = MakeCharMile();
    return spec;
}

// Last in the descriptor's list, and declared without a class of its own like frmDeductNC and
// frmDonatPrp.
const FormSpec &frmCasItemsSpec()
{
    static const FormSpec spec = MakeCasItems();
    return spec;
}

} // namespace Deductions
