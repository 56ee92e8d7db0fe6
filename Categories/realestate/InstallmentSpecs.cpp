// Installment sales: the sales of the year with their price, depreciation
// and payments; the sales of prior years still being collected; the
// installment sale or like-kind exchange of a depreciable asset.

#include "Categories/realestate/InstallmentSpecs.h"

// The helpers live apart from the other Real Estate declarations built in
// the same unit.
namespace Installments {

using namespace FormKit;

namespace {

// The sale's frame in all three forms. Controls name it and each panel's frame list declares it,
// and frmInstallSale::ShowFrames looks it up by the same text, so a rename must reach that
// function too.
const char *const SaleFrame = "fraInstallment";
// Joins each payments button to its sheet: cmdCollections opens this name and Payments() declares
// a sheet under it. Each of the three forms has its own sheet of this name, told apart by its
// detail number (4, 6 and 10).
const QString PaymentsSheet = QStringLiteral("shtPayments");

// The kinds of property sold, kept as their codes.
const QStringList PropertyKinds{"1231 Asset", "1245 Asset", "1250 Asset", "1252 Asset", "1254 Asset", "1255 Asset",
                                "Ordinary", "Short-term capital", "Long-term capital", "28% capital", ""};
// Paired with PropertyKinds by position, eleven entries in each: "Short-term capital" is the
// eighth kind and STCAP the eighth code. An entry added, dropped or moved in one list alone would
// file later sales under the wrong code.
const QStringList PropertyCodes{"1231", "1245", "1250", "1252", "1254", "1255", "ORD", "STCAP", "LTCAP", "28CAP", ""};

// Shared by the payments button of all three forms. It speaks of changing the Yes/No answer; the
// texts handed to Sales() speak of removing the whole sale.
const QString CollectionsRefusal = QStringLiteral(
    "Please go to the Payments Received Detail Form and delete all data there before this answer can be changed.");

// Declares one currency box. The frame defaults to the sale's, so a box of the exchange must pass
// its own, as sicrCashRecv does; without it the box would be placed in the sale's frame, which
// ShowFrames hides when the asset was only exchanged.
ControlSpec Amount(const char *name, const char *data, const char *field, const char *tag, const char *caption,
                   const char *frame = SaleFrame)
{
    // Any amount a currency value holds, negative ones included.
    return {.name = name, .kind = Kind::Currency, .frame = frame, .data = data, .field = field, .tag = tag,
            .caption = caption};
}

// Takes its arguments in the same order as Amount(). It serves the three dates of the exchange; a
// date that needs more, such as the enabledWhen of SaleHead or the manual mark of sidtDateSold, is
// written out in full.
ControlSpec DateField(const char *name, const char *data, const char *field, const char *tag, const char *caption,
                    const char *frame = SaleFrame)
{
    return {.name = name, .kind = Kind::Date, .frame = frame, .data = data, .field = field, .tag = tag, .caption = caption};
}

// The sale's description, owner and kind of property, and its dates: the
// first rows of both list forms. A prior year's sale from the accountant
// keeps its kind and dates.
std::vector<ControlSpec> SaleHead(const char *descriptionTag, const char *ownerTag, const char *kindTag,
                                  const char *dateTag, const When &open)
{
    // The condition in open governs the kind and both dates; the description and the owner stay
    // open whatever is passed. The year's form passes an empty one, which sets no condition. Each
    // control reads from a source called dta, so a form that uses these rows must declare one by
    // that name.
    return {
        {.name = "txtPropDesc", .frame = SaleFrame, .data = "dta", .field = "Property Description",
         .tag = descriptionTag, .caption = "Description of property sold:"},
        {.name = "cmbTSJ", .kind = Kind::Combo, .frame = SaleFrame, .data = "dta", .field = "TSJ", .tag = ownerTag,
         .caption = "Who sold this item?", .label = "lblTSJ", .entries = {.fill = ComboFill::TaxpayerJoint},
         .shownWhen = {Flag::Married}},
        {.name = "cmbPropType", .kind = Kind::Combo, .frame = SaleFrame, .data = "dta", .field = "Property Code",
         .tag = kindTag, .caption = "What type of property was this?",
         .entries = {.items = PropertyKinds, .codes = PropertyCodes},
         .enabledWhen = open},
        {.name = "sitxDateAcquired", .kind = Kind::Date, .frame = SaleFrame, .data = "dta", .field = "Date Aquired",
         .tag = dateTag, .caption = "Date property was acquired:", .enabledWhen = open},
        {.name = "sitxDateSold", .kind = Kind::Date, .frame = SaleFrame, .data = "dta", .field = "Date Sold",
         .tag = dateTag, .caption = "Date property was sold:", .enabledWhen = open},
    };
}

// The payments of one sale, kept in Form 194 beside the sale's own row but under another group
// name. The criteria tie them to the sale by its Entity, so two sales never share a sheet's rows
// while their entities differ. Only the prior-year form passes a dateStyle, since its payments may
// fall in any year since the sale began.
SheetSpec Payments(const char *prompt, int detailNumber, const char *dateStyle = "")
{
    // The column fields carry their own brackets because they go into SQL: without them the
    // slashes of [Mo/Da/Yr] would read as divisions and the space in [Principal Received] would
    // split the name.
    return {.name = PaymentsSheet, .caption = "Schedule of Payments Received", .formNumber = 194,
            .groups = "Schedule of Collections", .criteria = "[Entity] = {Entity}", .detailNumber = detailNumber,
            .helpId = 112003, .prompt = prompt, .dateStyle = dateStyle,
            .columns = {{.type = "Amount", .header = "Principal Amount Received", .field = "[Principal Received]", .width = 12},
                        {.type = "M/D/Y", .header = "Date Payment was Received", .field = "[Mo/Da/Yr]", .width = 25}}};
}

// Used by the year's form and the asset's form, whose question asks about the past year only. The
// prior-year form has a text of its own, as it asks for payments since the sale began.
const char *const PaymentsPrompt =
    "Caution:  Only record the principal portion of the payments that you received.  Any interest received should be "
    "entered on the interest income tab within the Investments Category.";

// The sale list of both list forms. The held buttons and the refusals pair by position: in
// MakeInstalmt the first text speaks of depreciation and goes with cmdDeprAllowed, the second of
// payments and goes with cmdCollections. Keep both lists the same length and in the same order.
// The newValues are what a sale added here is given at once, and removable limits which sales may
// be taken off.
ListSpec Sales(const char *caption, std::vector<NewValue> newValues, QStringList held, QStringList refusals,
               When removable)
{
    // The nameField and the nameBox are the two ends of one value: the column Property Description
    // and the box txtPropDesc that SaleHead binds to it. A new sale is numbered by the Entity of
    // Form 194, the number its payment rows will carry as well.
    return {.panel = 0, .list = "rpt", .tag = "R0_", .data = "dta", .defaultName = "Installment sale",
            .nameField = "[Property Description]", .nameBox = "txtPropDesc",
            .label = {.name = "lblSales", .caption = caption},
            .add = {.name = "cmdAdd", .caption = "Add Another Installment Sale"},
            .remove = {.name = "cmdRemove", .caption = "Remove This Installment Sale"},
            .newRows = {.numberForm = 194, .numberField = "Entity", .values = std::move(newValues)},
            .refusal = {.whileHeld = std::move(held), .texts = std::move(refusals)},
            .confirm = {.text = "Are you sure you want to remove %1 from the list of installment sale items?"},
            .removableWhen = std::move(removable)};
}

// Declares the form for the sales of the year: the shared head, the price and cost boxes, the two
// questions with their Details buttons, one list and one payments sheet. A row belongs here when
// its new installment mark is X. The list puts that mark on each sale it adds; without it, a new
// sale would fall outside this form's selection and into that of MakePriorIns.
FormSpec MakeInstalmt()
{
    std::vector<ControlSpec> controls = SaleHead("I0_", "I0_", "I0_", "I0_", {});
    // Both Details buttons have no data source and name the field rpt, the list that Sales()
    // declares, while their questions are bound to columns of dta. One opens another form,
    // frmDeprInst, and the other the sheet declared at the end of this spec. The price label finds
    // its four boxes by name, so renaming one of them means changing headsBoxes as well.
    const std::vector<ControlSpec> rest{
        {.name = "opp5YearProperty", .kind = Kind::YesNo, .frame = SaleFrame, .data = "dta",
         .field = "X If Qualified 5Yr Property", .tag = "I0_", .caption = "Is this a qualified 5-year property?",
         .yesNo = XMark},
        // Heads the price's four parts.
        {.name = "lblSalesPrice", .kind = Kind::Label, .frame = SaleFrame, .caption = "Sales Price:",
         .printed = {.heads = true, .headsBoxes = {"sicrCashDown", "sicrOtherDown", "sicrMortgAssum", "sicrBalOfPriceOwed"}}},
        Amount("sicrCashDown", "dta", "Sales Price-Cash Down Payment", "I0_", "Cash down payment:"),
        Amount("sicrOtherDown", "dta", "Sales Price-Other Down Payment", "I0_", "Other down payment:"),
        Amount("sicrMortgAssum", "dta", "Sales Price-Mortgage Assumed by Buyer", "I0_", "Mortgage assumed by buyer:"),
        Amount("sicrBalOfPriceOwed", "dta", "Sales Price-Balance", "I0_", "Balance of sale price owed:"),
        Amount("sicrTotalCost", "dta", "Total Cost or Basis", "I0_", "Total cost or basis:"),
        Amount("sicrCommissions", "dta", "Commissions and Other Expenses of Sale", "I0_",
               "Commissions and other expenses of the sale:"),
        Amount("sicrFedTaxesWH", "dta", "Federal Tax W/H", "I0_", "Federal income tax withheld:"),
        {.name = "oppDeprAllowed", .kind = Kind::YesNo, .frame = SaleFrame, .data = "dta",
         .field = "Did you have Depreciation?", .tag = "I0_",
         .caption = "Did you have any depreciation allowed on this asset?"},
        {.name = "cmdDeprAllowed", .kind = Kind::Detail, .frame = SaleFrame, .field = "rpt", .tag = "M0_",
         .caption = "Details...", .label = "lblDeprAllowed", .shownWhen = {"oppDeprAllowed"},
         .refusal = "Please go to the Depreciation Allowed Detail Form and delete all data there before this answer "
                    "can be changed.",
         .opens = "frmDeprInst"},
        {.name = "oppCollections", .kind = Kind::YesNo, .frame = SaleFrame, .data = "dta",
         .field = "Did you receive any payments?", .tag = "I0_",
         .caption = "Did you receive any payments on this installment sale during the past year?"},
        {.name = "cmdCollections", .kind = Kind::Detail, .frame = SaleFrame, .field = "rpt", .tag = "M0_",
         .caption = "Details...", .label = "lblCollections", .shownWhen = {"oppCollections"}, .refusal = CollectionsRefusal,
         .opens = PaymentsSheet},
        {.name = "chc1Instalmt", .kind = Kind::Check, .frame = SaleFrame, .data = "dta", .field = "Check If Complete",
         .tag = "I0", .caption = " Check if complete"},
    };
    // Added at the end so that the head's rows stay first. The whole vector is then moved into the
    // panel, so nothing may read controls after the spec is built.
    controls.insert(controls.end(), rest.begin(), rest.end());
    return FormSpec{
        .name = "frmInstalmt",
        .caption = "Installment Sale Information",
        .title = "Installment Sale",
        .tag = "Instalmt",
        .handBack = DetailHandBack::WritesOpenerButton,
        .detailNumber = 2,
        .ok = {.closeOnly = true},
        .completionPicture = "pchInstalmt",
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 194] WHERE [Group Name] = 'Sale Information' AND "
                                           "[X If New Installment] = \"X\"",
                  .keys = {.entity = "Entity"}}},
        .panels = {{.index = 0, .caption = "Installment Sale Information", .focus = "txtPropDesc",
                    .frames = {{SaleFrame, "Installment Sale Information"}}, .controls = std::move(controls)}},
        .lists = {Sales("Select from list of 2001 installment sales:", {{.field = "X If New Installment", .value = "X"}},
                        {"cmdDeprAllowed", "cmdCollections"},
                        {"Please go to the Depreciation Allowed on Asset Sold on Installment detail form and delete all "
                         "data before removing this occurrence.",
                         "Please go to the Schedule of Payments Received spreadsheet and delete all data before removing "
                         "this occurrence."},
                        {})},
        .sheets = {Payments(PaymentsPrompt, 4)},
    };
}

// Declares the form for sales of earlier years. It shares the head, the list and the sheet with
// MakeInstalmt but asks for the gross profit percentage in place of the price, cost and
// depreciation, and passes no values for new rows: a sale added here has no X mark and so falls
// within this form's own selection.
FormSpec MakePriorIns()
{
    // Holds while the row did not come from the accountant. It opens the kind, both dates and the
    // percentage, and as the list's removable condition it also decides whether the sale can be
    // removed. A sale the user typed in can therefore be edited and removed, while one brought
    // forward keeps those boxes and stays in the list.
    const When open{Flag::ProformaRow, false};
    // The order is description, owner, kind, dates. All four tags are plain strings, so two
    // swapped by mistake would still compile: here the owner and the kind take N0, the description
    // and the dates I0.
    std::vector<ControlSpec> controls = SaleHead("I0", "N0", "N0", "I0", open);
    // Unlike the year's form, the payments question is not bound to a column of dta but to the
    // list, rpt. The button's held entry therefore names the collection rows with this sale's
    // Entity and ties them to oppCollections for as long as that question has no answer.
    const std::vector<ControlSpec> rest{
        {.name = "perProfitPercent", .kind = Kind::Percent, .frame = SaleFrame, .data = "dta",
         .field = "Gross Profit Percentage", .tag = "I0", .caption = "Gross profit percentage:", .enabledWhen = open},
        {.name = "oppCollections", .kind = Kind::YesNo, .frame = SaleFrame, .field = "rpt", .tag = "I0",
         .caption = "Did you receive any payments on this installment sale during the past year or any previous years?"},
        {.name = "cmdCollections", .kind = Kind::Detail, .frame = SaleFrame, .field = "rpt", .tag = "M0",
         .caption = "Details...", .label = "lblCollections", .shownWhen = {"oppCollections"}, .refusal = CollectionsRefusal,
         .opens = PaymentsSheet,
         .held = HeldRows{.rows = "[Form 194] WHERE [Group Name] = 'Schedule of Collections' AND [Entity] = {[Entity]}",
                          .question = "oppCollections", .whileUnanswered = true}},
        {.name = "chc1PriorIns", .kind = Kind::Check, .frame = SaleFrame, .data = "dta", .field = "Check If Complete",
         .tag = "I0_0.9", .caption = " Check if complete"},
    };
    controls.insert(controls.end(), rest.begin(), rest.end());
    // The selection has to allow for Null. Comparing a Null mark with 'X' gives Null, which would
    // drop the row, so the mark is also joined to an empty text and tested for blank; a row with
    // no mark at all is thus kept. The Sale Number test leaves out the sales that belong to an
    // asset, which frmInstallSale shows instead.
    return FormSpec{
        .name = "frmPriorIns",
        .caption = "Prior Year Installment Sale Information",
        .title = "Prior Year Installment Sale",
        .tag = "PriorIns",
        .handBack = DetailHandBack::WritesOpenerButton,
        .detailNumber = 5,
        .ok = {.closeOnly = true},
        .completionPicture = "pchPriorIns",
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 194] WHERE [Group Name] = 'Sale Information'  AND "
                                           "[Sale Number] & '' = '' AND ([X If New Installment] <> 'X' OR "
                                           "[X If New Installment] & '' = '')",
                  .keys = {.entity = "Entity"}}},
        .panels = {{.index = 0, .caption = "Installment Sale Information", .focus = "txtPropDesc",
                    .frames = {{SaleFrame, "Installment Sale Information"}}, .controls = std::move(controls)}},
        .lists = {Sales("Select from list of prior year installment sales:", {}, {"cmdCollections"},
                        {"Please go to the Schedule of Payments Received spreadsheet and delete all data before removing "
                         "this occurrence."},
                        open)},
        .sheets = {Payments("Caution:  Only record the principal portion of the payments that you received since this "
                            "installment sale began.  Any interest received should be entered on the interest income "
                            "tab within the Investments Category.",
                            6, "yy")},
    };
}

// Declares the asset's form, which serves a sale, an exchange or both. It has no list, because an
// asset has one row of each kind, and frmInstallSale::Load makes the rows needed before the
// controls read them. Both frames are declared every time, and the form then shows only those in
// use.
FormSpec MakeInstallSale()
{
    // The exchange's frame, given to each of its controls and also looked up by this text in
    // ShowFrames.
    const char *const like = "fraLikeKind";
    // Several names here are used by the form's code and must change together with it: dta194 and
    // dta198 when rows are deleted, sidtDateSold and sitxTrans when the date sold goes back to the
    // asset, chc1 for the closing status. The sale's selection also refuses a blank Sale Number,
    // so an asset without a number does not pick up the sales that belong to no asset.
    return FormSpec{
        .name = "frmInstallSale",
        .caption = "Installment Sales",
        .tag = "InstallSale",
        .handBack = DetailHandBack::WritesOpenerButton,
        .detailNumber = 9,
        .completeBox = "chc1",
        // The asset's sale and exchange, by its sale number.
        .data = {{.name = "dta194", .source = "SELECT * FROM [Form 194] WHERE [Group Name] = 'Sale Information' AND "
                                              "[Sale Number] & '' <> '' AND [Sale Number] = {[Sale Number]}", .keys = {.entity = "Entity", .sortId = "Sort ID", .person = "TSJ"}},
                 {.name = "dta198", .source = "SELECT * FROM [Form 198] WHERE [Group Name] = 'Like Kind Exchange' AND "
                                              "[Like Sale No] = {[Sale Number]}", .keys = {.sortId = "Sort ID"}}},
        .panels = {{.index = 0, .caption = "Installment Sales",
                    .frames = {{SaleFrame, "New Installment Sale Information"}, {like, "Like-Kind Property"}},
                    .controls = {
                        Amount("sicrCash", "dta194", "Sales Price-Cash Down Payment", "N0_", "Cash down payment:"),
                        Amount("sicrOther", "dta194", "Sales Price-Other Down Payment", "N0_", "Other down payment:"),
                        Amount("sicrMort", "dta194", "Sales Price-Mortgage Assumed by Buyer", "N0_",
                               "Mortgage assumed by buyer:"),
                        Amount("sicrBalance", "dta194", "Sales Price-Balance", "N0_", "Balance:"),
                        // Month and day; the form moves it to and from the asset's date sold,
                        // and keeps it as typed on the sale's row.
                        {.name = "sidtDateSold", .kind = Kind::Date, .frame = SaleFrame, .data = "dta194",
                         .field = "Print Date Sold", .tag = "I0_", .caption = "Date sold (month/day):", .manual = true},
                        {.name = "oppCollections", .kind = Kind::YesNo, .frame = SaleFrame, .data = "dta194",
                         .field = "Did you receive any payments?", .tag = "I0_",
                         .caption = "Did you receive any payments on this installment sale during the past year?"},
                        {.name = "cmdCollections", .kind = Kind::Detail, .frame = SaleFrame, .data = "dta194",
                         .field = "Collections Detail", .tag = "M0_", .caption = "Details...", .label = "lblCollections",
                         .shownWhen = {"oppCollections"}, .refusal = CollectionsRefusal, .opens = PaymentsSheet},
                        {.name = "txtLikeDesc", .frame = like, .data = "dta198", .field = "Description of Property Received",
                         .tag = "N0_", .caption = "Description of property received:"},
                        DateField("sitxTrans", "dta198", "Date Properrty Given Up was Transferred", "N0_",
                                "Date trade-in was given to buyer:", like),
                        DateField("sitxIdent", "dta198", "Date Property Received was Identified", "N0_",
                                "Date when you knew what the new asset was:", like),
                        DateField("sitxRecv", "dta198", "Date Property was Actually Received", "N0_",
                                "Date when you received the new asset:", like),
                        Amount("sicrCashRecv", "dta198", "Total Cash Received", "N0_",
                               "Total cash you received in addition to your trade-in:", like),
                        Amount("sicrCashPaid", "dta198", "Total Cash Paid", "N0_",
                               "Total cash you paid in addition to your trade-in:", like),
                        Amount("sicrDebt", "dta198", "Mortgages Assumed by Other Party", "N0_",
                               "Amount of debt on your trade-in assumed by the purchaser:", like),
                        Amount("sicrMortTp", "dta198", "Mortgages Assumed By Taxpayer", "N0_",
                               "Amount of debt that you assumed on the new asset:", like),
                        Amount("sicrExp", "dta198", "Exchange Expenses", "N0_", "Total amount of trade-in expenses:", like),
                        Amount("sicrFMVrec", "dta198", "FMV of Property Received", "N0_",
                               "Fair market value of property received:", like),
                        // Not counted in the panel's blank check (the form's status reads it).
                        {.name = "chc1", .kind = Kind::Check, .caption = "Check if complete"},
                    }}},
        .sheets = {Payments(PaymentsPrompt, 10)},
    };
}

} // namespace

} // namespace Installments

namespace RealEstate {

using FormKit::FormSpec;

// Hands out the same object on each call, so the descriptor can keep its address and the form's
// constructor and the supply code refer to that one spec.
const FormSpec &frmInstalmtSpec()
{
    // Built on the first call and not at start-up, because MakeInstalmt copies the lists and
    // strings at the top of the unit, which must have been set up by then. A call made while
    // another unit's globals are still being set up could come too early.
    static const FormSpec spec = Installments::MakeInstalmt();
    return spec;
}

// Same lifetime and sharing as frmInstalmtSpec. The reference is const, since a change made
// through it would reach every form opened later.
const FormSpec &frmPriorInsSpec()
{
    static const FormSpec spec = Installments::MakePriorIns();
    return spec;
}

// The spec does not depend on the asset: which asset it is comes in through the {[Sale Number]}
// marks when the form opens, so one object serves every asset.
const FormSpec &frmInstallSaleSpec()
{
    static const FormSpec spec = Installments::MakeInstallSale();
    return spec;
}

} // namespace RealEstate
