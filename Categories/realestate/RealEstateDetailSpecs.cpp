// The Real Estate detail forms: the home's real estate taxes, mortgage
// interest and points, the homes sold, and a rental property's use.

#include "Categories/realestate/RealEstateSpecs.h"

namespace RealEstate {

using namespace FormKit;

namespace {

// Zero is the lowest amount and there is no upper bound. Taxes, interest, points and the home's
// selling price share these limits.
const AmountLimits NotNegative{0, std::nullopt};

// Builds the combo that says whose entry a row is, bound to TSJ and shown under the Married flag.
// No frame is named here, because it differs by form: each caller sets its own on the copy it gets
// before placing the control in a panel.
ControlSpec Owner(const char *caption, const char *tag)
{
    return {.name = "cmbTSJ", .kind = Kind::Combo, .frame = "", .data = "dta", .field = "TSJ", .tag = tag,
            .caption = caption, .entries = {.fill = ComboFill::TaxpayerJoint}, .shownWhen = {Flag::Married}};
}

// The list of a home detail form: one row per entry, an untouched entry
// deleted when the form closes.
ListSpec HomeList(const char *tag, const char *defaultName, const char *listCaption, const char *item,
                  const char *confirmText)
{
    // The list belongs to panel 0 and works on the data control "dta", so a form that uses it has
    // to declare both. The item completes the two button captions: "Tax Entry" gives "Add Another
    // Tax Entry" and "Remove This Tax Entry". Callers may set further members on the returned
    // copy, as the interest and home sale forms do.
    return {.panel = 0, .list = "rpt", .tag = tag, .data = "dta", .defaultName = defaultName,
            .label = {.name = "lblrpt", .caption = listCaption},
            .add = {.name = "cmdAdd", .caption = QStringLiteral("Add Another ") + item},
            .remove = {.name = "cmdRemove", .caption = QStringLiteral("Remove This ") + item},
            .confirm = {.text = confirmText, .icon = Icon::None}, .visitedField = "",
            .onDetailForm = {.blankDeletesRow = true}};
}

FormSpec MakeIntTxPnt()
{
    ControlSpec owner = Owner("Real estate taxes were paid by:", "Z0_0.6");
    owner.frame = "fraTaxes";
    // The source filters on the group alone, so 'RE Taxes' rows are listed together whatever
    // entity they carry, and the list picks the one on view. The panel's focus, the amount's frame
    // and its data are references by name; renaming a control, frame or data control means
    // changing each place that names it.
    return FormSpec{
        .name = "frmIntTxPnt", .caption = "Real Estate Taxes", .tag = "IntTxPnt",
        .handBack = DetailHandBack::WritesOpenerButton, .detailNumber = 2, .ok = {.closeOnly = true},
        .completionPicture = "pch",
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 131] WHERE [Group Name] = 'RE Taxes'"}},
        .panels = {{.index = 0, .caption = "Real Estate Taxes", .focus = "sicrRealEstTax",
                    .prior = {.caption = "Prior year real estate tax amount:", .label = "lblPrior"},
                    .frames = {{"fraTaxes", "Real Estate Tax Information"}},
                    .controls = {
                        {.name = "sicrRealEstTax", .kind = Kind::Currency, .frame = "fraTaxes", .data = "dta",
                         .field = "Amount", .tag = "I0_131.136", .caption = "Real estate taxes paid:",
                         .amount = {.limits = NotNegative}, .prior = "Prior"},
                        owner,
                        {.name = "lblNote", .kind = Kind::Label,
                         .caption = "Note:  If you used your home for business and entered real estate taxes on the "
                                    "Business Use of Home detail form, then do not enter real estate taxes for the same "
                                    "home on this form."},
                    }}},
        .lists = {HomeList("R0_0.1", "Real Estate Tax", "Select from list of tax entries:", "Tax Entry",
                           "Are you sure you want to remove this property?")},
    };
}

// Declares the mortgage interest form. frmHmIntDet looks up its three questions, the recipient's
// name box and the four boxes for numbers, names and addresses by these same texts, so a renamed
// control has to be renamed in the class as well.
FormSpec MakeHmIntDet()
{
    const char *const frame = "fraMortgage";
    // Each of these boxes edits a field of the current row. An empty condition, as the recipient's
    // name has, ties the box to no question.
    const auto text = [frame](const char *name, const char *field, const char *caption, When shown) {
        return ControlSpec{.name = name, .frame = frame, .data = "dta", .field = field, .tag = "I0", .caption = caption,
                           .shownWhen = shown};
    };
    // The questions name no data control, and their field is "rpt", the name of the form's list,
    // so the answers are not columns of Form 132. What the row keeps of them is the Code and the
    // group that Classify works out.
    const auto question = [frame](const char *name, const char *caption, When shown = {}) {
        return ControlSpec{.name = name, .kind = Kind::YesNo, .frame = frame, .field = "rpt", .tag = "I0",
                           .caption = caption, .shownWhen = shown};
    };
    ControlSpec owner = Owner("Mortgage interest was paid by:", "Z0");
    owner.frame = frame;
    // The source takes in both interest groups because Classify can move a row to the individual
    // one, and a moved row has to stay in the list. The conditions build on each other: a No to
    // the institution question brings up the ID number and address; a No to the Form 1098 question
    // brings up the question about someone else, which in turn governs that person's name and
    // address.
    return FormSpec{
        .name = "frmHmIntDet", .caption = "Home Mortgage Interest Detail", .tag = "HmIntDet",
        .handBack = DetailHandBack::WritesOpenerButton, .detailNumber = 3, .ok = {.closeOnly = true},
        .completionPicture = "pch",
        .data = {{.name = "dta",
                  .source = "SELECT * FROM [Form 132] WHERE [Group Name] = 'Home Mortgage Interest - Financial "
                            "Institution' OR [Group Name] = 'Home Mortgage Interest'"}},
        .panels = {{.index = 0, .caption = "Home Mortgage Interest", .focus = "txtIntRecipientName",
                    .prior = {.caption = "Prior year mortgage interest payment:", .label = "lblPrior"},
                    .frames = {{frame, "Mortgage Interest Information"}},
                    .controls = {
                        text("txtIntRecipientName", "Description/Name", "Mortgage interest was paid to:", {}),
                        {.name = "sicrMortgageAmount", .kind = Kind::Currency, .frame = frame, .data = "dta",
                         .field = "Amount", .tag = "I0", .caption = "Amount of interest payment:",
                         .amount = {.limits = NotNegative},
                         .prior = "Prior"},
                        owner,
                        question("oppIntToFinInst", "Is the recipient of this mortgage interest a financial institution?"),
                        text("txtIDNumbIntRec", "ID Number",
                             "Social Security or I.D. Number of the party that received interest:",
                             {"oppIntToFinInst", Answer::No}),
                        text("txtIntRecAddress", "Address", "Address of the party that received the interest:",
                             {"oppIntToFinInst", Answer::No}),
                        question("opp1098Rcvd", "Did you receive a Form 1098 related to this mortgage interest?"),
                        question("opp1098ToOther", "Did someone else receive a Form 1098 related to this mortgage interest?",
                                 {"opp1098Rcvd", Answer::No}),
                        text("txt1098Name", "Other Name", "Name of person who received Form 1098:", {"opp1098ToOther"}),
                        text("txt1098Address", "Other Address", "Address of person who received Form 1098:",
                             {"opp1098ToOther"}),
                        {.name = "lblNote", .kind = Kind::Label,
                         .caption = "Note:  If you used your home for business and entered home mortgage interest on "
                                    "the Business Use of Home detail screen, then do not enter mortgage interest for the "
                                    "same home on this screen."},
                    }}},
        .lists = {[] {
            // A lambda called on the spot, so that the common list can be completed inside the
            // initializer.
            ListSpec list = HomeList("R0", "Interest Recipient", "Select from list of recipients:", "Interest Item",
                                     "Are you sure you want to remove this property?");
            // Entries are listed by the recipient's name. The brackets are needed because the
            // field name contains a slash, and nameBox is the text box that edits this same field.
            list.nameField = "[Description/Name]";
            list.nameBox = "txtIntRecipientName";
            return list;
        }()},
    };
}

// Declares the points form. A row's group is itself the answer to the first question, with no
// separate field for it: frmPoints writes the group on a click and reads it back when a row is
// shown. Both groups are in the source, so a row that changes groups stays in the list.
FormSpec MakePoints()
{
    const char *const frame = "fraPoints";
    // Shared by the two Form 1098 controls, so the user reads the same question whichever of them
    // is on view.
    const char *const received = "Was Form 1098 received in the current year?";
    ControlSpec owner = Owner("The points were paid by:", "I0");
    owner.frame = frame;
    // One condition for the refinancing date, the sale date and the life of the loan. MoveToGroup
    // empties the fields of these same three controls, so a further loan field has to be added
    // there too.
    const When refinanced{"oppPointsRefinanced"};
    // The yesNo pairs give the value for Yes first, then the one for No. The two Form 1098
    // questions therefore store differently: opp1098NotRcvd puts a space into Code for Yes and "X"
    // for No, while opp1098Rcvd marks a field of its own. The life of the loan is counted in whole
    // months with three digits, so a 30-year loan is entered as 30 x 12 = 360. The field name
    // "Date refinanaced" has to be spelled the same here and in MoveToGroup.
    return FormSpec{
        .name = "frmPoints", .caption = "Points", .tag = "Points", .handBack = DetailHandBack::WritesOpenerButton,
        .detailNumber = 4, .ok = {.closeOnly = true},
        .completionPicture = "pch",
        .data = {{.name = "dta",
                  .source = "SELECT * FROM [Form 132] WHERE [Group Name] = 'Deductible Points' OR [Group Name] = "
                            "'Amortization of Points'"}},
        .panels = {{.index = 0, .caption = "Points", .focus = "oppPointsRefinanced",
                    .prior = {.caption = "Amount of points deductible in prior years:", .label = "lblPrior"},
                    .frames = {{frame, "Points Information"}},
                    .controls = {
                        // Decides the row's group (the form's class).
                        {.name = "oppPointsRefinanced", .kind = Kind::YesNo, .tag = "I0",
                         .caption = "Were points paid related to refinancing the mortgage on your home?", .manual = true,
                         // The answer is the row's group.
                         .yesNo = {"Amortization of Points", "Deductible Points"},
                         .printed = {.from = "Group Name", .with = "dta"}},
                        {.name = "txtPropDescr", .frame = frame, .data = "dta", .field = "Description/Name", .tag = "I0",
                         .caption = "Description of property:"},
                        owner,
                        // One of the two shows, by the refinancing answer (the form's class).
                        {.name = "opp1098NotRcvd", .kind = Kind::YesNo, .frame = frame, .data = "dta", .field = "Code",
                         .tag = "I0", .caption = received, .label = "lbl1098", .yesNo = {" ", "X"}},
                        {.name = "opp1098Rcvd", .kind = Kind::YesNo, .frame = frame, .data = "dta",
                         .field = "X if Form 1098 rcvd", .tag = "I0_0.3", .caption = received, .label = "lbl1098Rcvd",
                         .yesNo = XMark},
                        {.name = "sicrPtsTotAmt", .kind = Kind::Currency, .frame = frame, .data = "dta", .field = "Amount",
                         .tag = "I0", .caption = "Total points (in dollars):", .amount = {.limits = NotNegative},
                         .prior = "Prior"},
                        {.name = "sidtDateRef", .kind = Kind::Date, .frame = frame, .data = "dta",
                         .field = "Date refinanaced", .tag = "I0", .caption = "Date of refinancing:",
                         .shownWhen = refinanced},
                        {.name = "sidtDateHmSold", .kind = Kind::Date, .frame = frame, .data = "dta", .field = "Date sold",
                         .tag = "N0", .caption = "Date the home was sold or the debt was paid in full (if applicable):",
                         .shownWhen = refinanced},
                        {.name = "sitxLifeofLoan", .kind = Kind::Currency, .frame = frame, .data = "dta",
                         .field = "Life of loan", .tag = "I0", .caption = "What is the total life of the loan (in months)?",
                         .amount = {.limits = {-999, 999}, .wholeDollars = true, .integerDigits = 3},
                         .shownWhen = refinanced},
                    }}},
        .lists = {HomeList("R0", "Points", "Select from list of points entries:", "Points Item",
                           "Are you sure you want to remove this item?")},
    };
}

// Declares the form for homes sold. A home is a Form 196 row of group 'Form 2119'; its costs and
// selling expenses are further rows of the same table in group 'Sale Expenses', joined to the home
// by the Entity number and edited on the two sheets.
FormSpec MakeSaPrinRs()
{
    const char *const frame = "fraSale";
    // Four digits are enough for a count within the five-year period, which has at most 5 x 365 +
    // 2 = 1827 days.
    const AmountLimits days{-9999, 9999};
    // The day counts are asked only after a No to the two-year question. Capturing by reference
    // works because the lambda is called only while this function runs.
    const auto dayCount = [&](const char *name, const char *field, const char *caption) {
        return ControlSpec{.name = name, .kind = Kind::Currency, .frame = frame, .data = "dta", .field = field,
                           .tag = "I0_", .caption = caption, .amount = {.limits = days, .wholeDollars = true},
                           .shownWhen = {"oppLengthofResidence", Answer::No}};
    };
    ControlSpec owner = Owner("This home was owned by:", "Z0_0.1");
    owner.frame = frame;
    ListSpec list = HomeList("R0", "Home", "Select from list of homes sold:", "Home",
                             "Are you sure you want to remove this home?");
    list.nameField = "[Description]";
    // A new home gets a number in Entity, counted under form 196. Its expense rows are found
    // through that number, so two homes with the same one would show each other's costs.
    list.newRows.numberForm = 196;
    list.newRows.numberField = "Entity";
    // A home cannot be removed while either detail button holds rows, because its 'Sale Expenses'
    // rows would be left with an Entity that no home has. The names have to match the two detail
    // controls below, whose held queries say what counts as rows.
    list.refusal.whileHeld = {"cmdHmSaleEx", "cmdOrCostHmDetail"};
    list.refusal.text = "Please remove all information on the detail forms before deleting this home purchase.";
    list.visitedField = "Visited";
    // Both sheets show the same table and group, so the criteria alone keep them apart: they test
    // Entity for the home and Code for the kind of expense. A new sheet over this group needs a
    // Code test that overlaps neither.
    const auto sheet = [](const char *name, const char *caption, int detailNumber, const char *criteria, int helpId) {
        return SheetSpec{.name = name, .caption = caption, .formNumber = 196, .groups = "Sale Expenses",
                         .criteria = criteria, .detailNumber = detailNumber, .helpId = helpId,
                         .columns = {{"Text", "Description", "[Description]", 48}, {"Amount", "Amount", "[Amount]", 17}}};
    };
    // The held query of each detail button repeats the criteria of the sheet it opens, with
    // {[Entity]} in place of the home's number. The two have to change together, or a button would
    // count rows that its sheet does not show. Joining text to [Code] turns a Null into text,
    // since in Access SQL a comparison with Null is never true. The two-year question stores "X"
    // for No, because its field records that the period was not met.
    return FormSpec{
        .name = "frmSaPrinRs", .caption = "Sale of Your Home", .tag = "SaPrinRs",
        .handBack = DetailHandBack::WritesOpenerButton, .detailNumber = 6,
        .ok = {.closeOnly = true},
        .completionPicture = "pch",
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 196] WHERE [Group Name] = 'Form 2119'",
                  .keys = {.entity = "Entity"}}},
        .panels = {{.index = 0, .caption = "Sale of Your Home", .focus = "sidtDateResSold",
                    .frames = {{frame, "Sale Information"}},
                    .controls = {
                        {.name = "sidtDateResSold", .kind = Kind::Date, .frame = frame, .data = "dta",
                         .field = "Date sold", .tag = "I0_yy", .caption = "Date former residence was sold:"},
                        {.name = "sidtDateFormHomeAcq", .kind = Kind::Date, .frame = frame, .data = "dta",
                         .field = "Date acquired", .tag = "I0_yy", .caption = "Date former residence was acquired:"},
                        {.name = "sicrSellPriceOldHm", .kind = Kind::Currency, .frame = frame, .data = "dta",
                         .field = "Selling Price", .tag = "I0_196.60", .caption = "Selling price of former residence:",
                         .amount = {.limits = NotNegative}},
                        owner,
                        {.name = "lblOrCostHmDetail", .kind = Kind::Label, .frame = frame,
                         .caption = "Please provide the original cost of your home and the cost of improvements made "
                                    "since its purchase."},
                        {.name = "cmdOrCostHmDetail", .kind = Kind::Detail, .frame = frame, .field = "rpt",
                         .tag = "M0_GenericSS", .caption = "Details...", .label = "lblcmdOrCostHmDetail",
                         .opens = "HomeCost",
                         .held = HeldRows{.rows = "[Form 196] WHERE [Group Name] = 'Sale Expenses' AND ([Code] & '' = '') "
                                                  "AND [Entity] = {[Entity]}",
                                          .firstShowing = true}},
                        {.name = "oppHmSaleEx", .kind = Kind::YesNo, .frame = frame, .field = "rpt", .tag = "I0_0.3",
                         .caption = "Did you incur expenses associated with the sale of your home (commissions, etc.)?"},
                        {.name = "cmdHmSaleEx", .kind = Kind::Detail, .frame = frame, .field = "rpt",
                         .tag = "M0_GenericSS", .caption = "Details...", .label = "lblcmdHmSaleEx",
                         .shownWhen = {"oppHmSaleEx"},
                         .refusal = "Please go to the Expenses Associated with the Sale of Your Home spreadsheet and "
                                    "delete all data before changing this answer.",
                         .opens = "HomeSaleExpenses",
                         .held = HeldRows{.rows = "[Form 196] WHERE [Group Name] = 'Sale Expenses' AND [Code] = '1' "
                                                  "AND [Entity] = {[Entity]}",
                                          .question = "oppHmSaleEx", .firstShowing = true}},
                        {.name = "oppBusHomSaPrinRs", .kind = Kind::YesNo, .frame = frame, .data = "dta",
                         .field = "X if rented", .tag = "I0_0.5",
                         .caption = "Was part of your home ever used for business or rented out?", .yesNo = XMark},
                        {.name = "oppLengthofResidence", .kind = Kind::YesNo, .frame = frame, .data = "dta",
                         .field = "X if Two-Year Period Not Met", .tag = "I0_0.7",
                         .caption = "Did you own and use this property as your main home for a total of at least 2 "
                                    "years of the 5 year period before the sale?",
                         .yesNo = {" ", "X"}},
                        dayCount("sicrMainHome", "No of Days Property was Used as Main Home - T",
                                 "Number of days property was used as main home during five-year period ending on "
                                 "date of sale:"),
                        dayCount("sicrOwned", "No of Days Property was Owned - T",
                                 "Number of days property was owned during the five-year period ending on date of sale:"),
                        dayCount("sicrInterDays", "No of Days Between Date of Sale - T",
                                 "Number of days between date of sale of this home and other home:"),
                    }}},
        .lists = {list},
        .sheets = {sheet("HomeCost", "Original Cost and Improvements - [%1]", 7, "[Entity] = {Entity} AND ([Code] & '' = '')",
                         41610),
                   sheet("HomeSaleExpenses", "Expenses Associated with the Sale of Your Home - [%1]", 8,
                         "[Entity] = {Entity} AND [Code] = '1'", 41620)},
    };
}

// Declares the use form of one rental property. It has no list: the source picks the row by group
// and by the entity of the property the form was opened for, the number that frmRentUse::Load also
// writes into the row.
FormSpec MakeRentUse()
{
    const char *const frame = "fraUse";
    // The fields Yes1 to Yes4 tell nothing of their content, so the control name and caption given
    // with each are the guide to it. frmRentUse::Accepted reads the first three questions by
    // control name to decide on the closing statement and the disposal mark.
    const auto question = [frame](const char *name, const char *field, const char *caption) {
        return ControlSpec{.name = name, .kind = Kind::YesNo, .frame = frame, .data = "dta", .field = field, .tag = "I0",
                           .caption = caption};
    };
    // The three boxes share the name CurDays and are told apart by index, which also names the
    // label: index 2 gets lblDays2. They depend on the vacation home question. The limit of 365
    // fits 2001, the year in the frame's caption; a leap year has 366 days. It applies to each box
    // by itself, not to their sum.
    const auto days = [frame](int index, const char *field, const char *caption) {
        return ControlSpec{.name = "CurDays", .index = index, .kind = Kind::Currency, .frame = frame, .data = "dta",
                           .field = field, .tag = "I0", .caption = caption, .label = QStringLiteral("lblDays%1").arg(index),
                           .amount = {.limits = {0, 365}, .wholeDollars = true}, .shownWhen = {"oppVacHome"},
                           .answersQuestion = true};
    };
    // The four home forms write the opener's button and have an OK that is closeOnly; this one
    // hands back through PublicStatus and sets no such option, and the work done on OK is in
    // frmRentUse::Accepted. The caption has a %1 to be filled in, while the title is the same text
    // without it.
    return FormSpec{
        .name = "frmRentUse", .caption = "Rental Use - [%1]", .title = "Rental Use", .tag = "RentUse", .handBack = DetailHandBack::PublicStatus,
        .detailNumber = 1,
        .completionPicture = "pch",
        .data = {{.name = "dta",
                  .source = "SELECT * FROM [Form 212] WHERE [Group Name] = 'Rental Of Vacation Home' AND [Entity] = {Entity}",
                  .checkRecord = true, .keys = {.entity = "Entity", .sortId = "Sort ID"}}},
        .panels = {{.index = 0, .caption = "Rental Use", .focus = "oppAcqRent", .frames = {{frame, "In 2001"}},
                    .controls = {
                        question("oppAcqRent", "Yes1", "Did you acquire the rental property?"),
                        question("oppSellRent", "Yes2", "Did you sell or dispose of the rental property?"),
                        question("oppRefineRent", "Yes3", "Did you refinance the mortgage?"),
                        question("oppVacHome", "Yes4", "Was this property used as a vacation home?"),
                        days(0, "No of Days Vacation Home Owned During Year", "How many days did you own the property?"),
                        days(1, "No of Days Vacation Home was Rented",
                             "How many days was the property rented (or available to rent) at fair market value?"),
                        days(2, "No of Days Vacation Home used for Personal Purposes",
                             "How many days was the property used personally (including use by family members)?"),
                    }}},
    };
}

} // namespace

// Built on the first call and kept until the program ends, so the reference returned, and the
// address of it that the category descriptor stores, stay valid. C++ initializes a local static
// once, even when threads arrive together. The functions below work the same way.
const FormSpec &frmIntTxPntSpec()
{
    static const FormSpec spec = MakeIntTxPnt();
    return spec;
}

// The frmHmIntDet constructor passes this object to its base class, and the descriptor lists the
// same one, so both work from a single declaration. The specs of frmPoints and frmRentUse are used
// likewise.
const FormSpec &frmHmIntDetSpec()
{
    static const FormSpec spec = MakeHmIntDet();
    return spec;
}

const FormSpec &frmPointsSpec()
{
    static const FormSpec spec = MakePoints();
    return spec;
}

const FormSpec &frmSaPrinRsSpec()
{
    static const FormSpec spec = MakeSaPrinRs();
    return spec;
}

// The spec is shared and const; what differs by property, such as the entity, comes from the form
// that opens this one and is not stored here.
const FormSpec &frmRentUseSpec()
{
    static const FormSpec spec = MakeRentUse();
    return spec;
}

} // namespace RealEstate
