// The Employment category form: W-2s, businesses, farms, occupations,
// moves, child care and household employees.

#include "Categories/employment/EmploymentDataRules.h"
#include "Categories/employment/EmploymentSpecs.h"

#include <QHash>

namespace Employment {

using namespace FormKit;

namespace {

// Bounds for the three mileage boxes on the Moving Expenses panel, the only controls using them:
// from 0 up to 999999999. Those boxes are Currency controls like the money amounts, so they also
// set wholeDollars to keep a mile count free of decimals.
const AmountLimits Miles{0, 999999999};

// A per-item question of a list panel and the Details button it shows. A
// button that opens a form of the business and farm details (general
// information, vehicles, assets, home office) names none: the form's class
// opens those by name (AssetDetails).
ControlSpec Question(const char *name, int panel, const char *caption, const char *frame = "")
{
    // No data source is set here; the answer goes by the list's name instead. Panel 2 gives the
    // field rpt2 and the tag I2, and rpt2 is the same name List() builds for that panel, so both
    // must keep the one pattern. The members are designated initializers, which C++ accepts only
    // in the order the struct declares them; members left out keep their defaults.
    return {.name = name, .kind = Kind::YesNo, .frame = frame, .field = QStringLiteral("rpt%1").arg(panel),
            .tag = QStringLiteral("I%1").arg(panel), .caption = caption};
}
// The opens name leads to one of two things: a sheet from EmploymentSheets(), in which case it
// equals the button's own name (cmdCIncome opens the sheet cmdCIncome), or a form such as
// frmVehicleInfo. The question must match the name of a YesNo control exactly, since both are
// plain strings the compiler can't check.
ControlSpec Details(const char *name, int panel, const char *question, const char *opens, const char *frame = "",
                    const char *caption = "Details...")
{
    // The label's name is derived from the button's, so cmdCIncome gets lblcmdCIncome. Buttons
    // with another label name or without a question are written out in full in the panels. The tag
    // takes the letter M where Question() takes I, on the same panel number.
    return {.name = name, .kind = Kind::Detail, .frame = frame, .field = QStringLiteral("rpt%1").arg(panel),
            .tag = QStringLiteral("M%1").arg(panel), .caption = caption, .label = QStringLiteral("lbl") + name,
            .shownWhen = {question}, .opens = opens};
}
// A Details button opening a sheet, or this form while the firm shows detail.
ControlSpec OrForm(ControlSpec button, const char *form)
{
    // Only the form's name is set; the whenAny conditions stay at their default, while the W-2
    // button spells out its own. Like the helpers below, this takes the button by value and
    // returns the changed copy, so calls can be nested around Details(). Each helper sets a
    // different member, so the nesting order doesn't alter the result.
    button.detail.instead.opens = form;
    return button;
}
// Names a further form the button may open besides the one in its opens member. The business car
// and truck button uses it: it opens frmCarTruckC4, with frmVehicleInfo as the alternative.
ControlSpec Alternatively(ControlSpec button, const char *form)
{
    // Appends and doesn't replace, so nesting this helper twice would leave two alternatives on
    // the button, the inner call's first.
    button.detail.alternatives << form;
    return button;
}
// A Details button opening a form for a parent of that kind (the assets or
// home office of a business, farm or occupation).
ControlSpec ForParent(ControlSpec button, int parentForm)
{
    // The AssetRows query holds a {ParentForm} mark, so the buttons that use that query also go
    // through this helper. Home office buttons need it too, because business, farm and occupation
    // all open the same frmBusHome.
    button.detail.parentForm = parentForm;
    return button;
}
// A Details button opening the vehicle form for a parent of that kind
// (1 business, 3 farm, 5 occupation).
ControlSpec ForVehicles(ControlSpec button, int attachmentCode)
{
    // The code tells apart the parents that share frmVehicleInfo. The 5 for an occupation is the
    // same value the dtaEmployeeExp source filters on in [Attachment Code] and that a new
    // occupation row is given, so these must change together.
    button.detail.attachmentCode = attachmentCode;
    return button;
}
// A Details button marked Partial, its question (if any) answered Yes, as
// an item shows for the first time holding rows of the button's detail
// (`rows`, the item's number as {[Entity]}) or what a data rule finds.
ControlSpec HeldAtFirstShowing(ControlSpec button, const char *question, const QString &rows,
                               bool (*dataRule)(CClientData &, Recordset &) = nullptr)
{
    // Assigns the whole HeldRows, so whatever the button held before is lost; a button needing
    // other members, such as cmdCGenInfor with its fields, sets held itself. An empty question
    // suits buttons shown without one, and empty rows suit buttons judged by the data rule alone,
    // such as the farm's vehicles.
    button.held = HeldRows{.rows = rows, .question = question, .firstShowing = true, .dataRule = dataRule};
    return button;
}
// The tail of a query, from the table name on, with two marks left to fill: {ParentForm} for the
// kind of parent and {[Entity]} for the item's number. Both conditions are needed, since a
// business and a farm may carry the same number in one shared table. AssetSheet() selects on the
// same group, parent form and parent number, so the two should be changed together.
const char *const AssetRows =
    "[Form 420] WHERE [Group Name] = 'Depreciation' And [Parent Form] = {ParentForm} AND [Parent Entity] = {[Entity]}";
// The parentheses around the two group names matter: AND binds tighter than OR in SQL, so without
// them rows of the first group would count for every occupation, whatever their [Entity].
const char *const VehicleRows = "[Form 138] WHERE ([Group Name] = 'Depreciation Information' OR [Group Name] = "
                                "'Other Automobile Expenses') AND [Entity] = {[Entity]}";

// A question kept once for the form, with its Details button.
ControlSpec FormQuestion(const char *name, int panel, const char *caption, const char *frame = "")
{
    // The field "*" takes the place of a list name such as rpt3, so the answer doesn't belong to
    // one item. On the farm panel this means oppSchJ has one answer however many farms are listed.
    // The questions of the first panel are made this way as well, and their names serve as the
    // gates of the other panels.
    return {.name = name, .kind = Kind::YesNo, .frame = frame, .field = "*", .tag = QStringLiteral("I%1").arg(panel),
            .caption = caption};
}
// A question asked of both spouses of a married client, in those words.
ControlSpec Married(ControlSpec question, const char *caption)
{
    // The original caption stays in place for clients who aren't married; the alternate applies
    // while the Married flag holds. So oppDisabledorStudent asks "Are you a full-time student?" of
    // a single person and names the spouse as well for a couple.
    question.alternateCaption = {.caption = caption, .when = {Flag::Married}};
    return question;
}
// The limits come before the frame in the parameter list, so a caller that wants to name a frame
// has to write out NotNegative even though it is the default.
ControlSpec Amount(const char *name, const char *data, const char *field, int panel, const char *caption,
                   AmountLimits limits = NotNegative, const char *frame = "")
{
    // The prior-year column is found by name: the field plus " - P", so "Storage fees" looks to
    // "Storage fees - P". A field whose prior-year column is named in another way can't go through
    // this helper.
    return {.name = name, .kind = Kind::Currency, .frame = frame, .data = data, .field = field,
            .tag = QStringLiteral("N%1").arg(panel), .caption = caption, .amount = {.limits = limits},
            .prior = QString::fromLatin1(field) + QStringLiteral(" - P")};
}
// An owner combo, shown on a joint return only: the taxpayer, the spouse
// and an empty entry (with "Joint" where the item can be both's), kept as
// the code T, S or J in [TS] or [TSJ].
ControlSpec Owner(const char *name, const char *data, const char *field, const char *label, const char *caption,
                  const char *frame = "")
{
    // An occupation belongs to one person, so cmbBusExpTSJ gets no Joint entry although its column
    // is [TSJ]. By example, cmbCGenInfoTSJ on TSJ is joint, cmbTSWages on TS is not, and
    // cmbBusExpTSJ on TSJ is not. The names are wrapped in QLatin1String because comparing two
    // char pointers with == would compare addresses and not the text.
    const bool joint = QLatin1String(field) == QLatin1String("TSJ") && QLatin1String(name) != QLatin1String("cmbBusExpTSJ");
    // The helper takes the label's name before its caption, while the struct declares caption
    // before label. Both are strings, so passing them in the struct's order would compile and swap
    // the two.
    return {.name = name, .kind = Kind::Combo, .frame = frame, .data = data, .field = field, .caption = caption,
            .label = label, .entries = {.fill = joint ? ComboFill::TaxpayerJoint : ComboFill::TaxpayerBlank},
            .shownWhen = {Flag::Married}};
}

// The members are filled by position: type, header, field, width. The field is given with its
// square brackets, as the callers write it, because column names such as [Cost of other basis]
// contain spaces.
SheetColumn Text(const char *header, const char *field, float width) { return {"Text", header, field, width}; }
// A money column for the sheets, differing from Text() in its type and in the last argument, which
// can lock the column against entry.
SheetColumn Money(const char *header, const char *field, float width, bool locked = false)
{
    // The type string is what makes it an amount column; AssetSheet() mixes these with date
    // columns that it writes out by position.
    return {"Amount", header, field, width, locked};
}

// The description and amount sheets; the form adds the prior-year column
// for an item carried over from the prior year.
SheetSpec AmountSheet(const char *button, const char *caption, int form, const char *group, int detail,
                      const char *nonCanned, int help)
{
    // One form number serves several sheets, and the group name separates their rows: table 171
    // holds both other income and cost of goods sold. The {Entity} mark narrows them to the
    // current business, farm or occupation, and without it every item would show the same rows.
    // The "%1" in the caption is left for later and isn't filled here.
    return {.name = button, .caption = caption, .formNumber = form, .groups = group, .criteria = "[Entity] = {Entity}",
            .detailNumber = detail, .helpId = help, .nonCannedDescr = nonCanned,
            .columns = {Text("Description", "[Description]", 52), Money("Amount", "[Amount]", 17)}};
}
// Builds the asset sheet shared by business and farm. Both read the Depreciation group of table
// 420, so the parent form number is what keeps farm assets out of the business sheet.
SheetSpec AssetSheet(const char *button, const char *caption, int parentForm, int help)
{
    // The arg() call fills only the %1 in the criteria, and {Entity} stays for later: for 12000
    // the text becomes "[Parent Form] = 12000 AND [Parent Entity] = {Entity}". The columns to lock
    // are given by number, so adding or moving a column means revising that string. In the date
    // column the empty braces skip one member to reach the mask that follows it.
    return {.name = button, .caption = caption, .formNumber = 420, .groups = "Depreciation",
            .criteria = QStringLiteral("[Parent Form] = %1 AND [Parent Entity] = {Entity}").arg(parentForm),
            .detailNumber = 11, .helpId = help, .lockedColumns = "1,2,3",
            .columns = {{"Text74", "Description", "[Description]", 24},
                        Money("Cost", "[Cost/Other Basis]", 17),
                        {"M/D/Y", "Date in Service", "[Date In Service]", 9.5, false, {}, "99//99//9999"},
                        {"M/D", "Date Sold", "[Date Sold]", 9.5},
                        Money("Selling Price", "[Selling Price]", 17)}};
}

// Nearly all of the parameters are strings in a row, so two swapped arguments would compile. They
// go in pairs: a control's name and then its caption, for the label, the add button and the remove
// button. The refuse list holds the names of Details buttons whose data blocks a removal, and the
// refusal is the message shown then.
ListSpec List(int panel, const char *data, const char *defaultName, const char *nameField, const char *nameBox,
              const char *label, const char *caption, const char *add, const char *addCaption, const char *remove,
              const char *removeCaption, QStringList refuse, const char *refusal, const char *confirm, int numberForm = 0,
              QStringList detailTags = {}, const char *removeSql = "")
{
    // The list's name and tag come from the panel number: panel 2 gives rpt2 and R2_. A numberForm
    // of 0, as for the W-2s, leaves the number field empty, so new rows get no Entity number. The
    // confirm text is added right after "%1", so it must begin with a space, as " from the list of
    // farms?" does. The proforma test goes by panel numbers 2 to 4, so renumbering the panels
    // would move it to other lists.
    return {.panel = panel, .list = QStringLiteral("rpt%1").arg(panel), .tag = QStringLiteral("R%1_").arg(panel),
            .data = data, .defaultName = defaultName, .nameField = nameField, .nameBox = nameBox,
            .label = {.name = label, .caption = caption}, .add = {.name = add, .caption = addCaption},
            .remove = {.name = remove, .caption = removeCaption},
            .newRows = {.numberForm = numberForm, .numberField = numberForm ? QStringLiteral("Entity") : QString()},
            .refusal = {.whileHeld = refuse, .text = refusal},
            .confirm = {.text = QStringLiteral("Are you sure you want to remove %1") + confirm},
            .detailTags = detailTags, .removeSql = removeSql,
            // A business, farm or occupation carried over from the prior year stays.
            .removableWhen = panel >= 2 && panel <= 4 ? When(Flag::ProformaRow, false) : When()};
}

// Where the focus goes after a refused removal, and after the client
// declines one (unset: the item's name box; empty: it stays).
ListSpec Focusing(ListSpec list, const char *afterRefusal, std::optional<QString> afterDecline = std::nullopt)
{
    // Takes the list by value like the button helpers, so it can wrap List() or Adding(). The name
    // must be a control on the same panel: the occupation list sends the focus to
    // cmdBusExpExpense, one of the buttons that can block its removal.
    list.refusal.focus = afterRefusal;
    // An unset value and an empty string mean different things here. The business list passes
    // QString(), which sets the optional to an empty name, so the focus stays; the farm list
    // passes nothing, so the optional is unset and the name box gets it. Replacing the optional
    // with a plain string would lose that difference.
    list.confirm.declinedFocus = std::move(afterDecline);
    return list;
}

// The box a list without a name box starts in, shown with one item or added to.
ListSpec StartingIn(ListSpec list, const char *box)
{
    // Used by the moves alone, whose List() call passes an empty name box; their focus goes to
    // sicrNewWork.
    list.oneItemFocus = box;
    return list;
}

// The values a new row of the list gets.
ListSpec Adding(ListSpec list, std::vector<NewValue> values)
{
    // Replaces the whole set of values, so all of them belong in one call. A value may be fixed,
    // like the occupation's Attachment Code of 5, or name a miscEntry, like the W-2's Group ID.
    list.newRows.values = std::move(values);
    return list;
}

// The opening panel. Its seven questions, in order, are the gates of panels 1 to 7: oppReceiveW2
// for the W-2s, oppBusinessIncome for businesses, and so on to oppHouseEmp for household
// employees. A question renamed here must be renamed in the gate of its panel too.
PanelSpec GeneralInformationPanel()
{
    // This is the one panel without a gate, and the one set in use and active from the start,
    // because the others depend on the answers given here.
    return {.index = 0, .caption = "General Information", .inUse = true, .active = true,
            .helpId = 20000, .focus = "oppReceiveW2",
            .frames = {{"fraQuestions", "In 2001"}},
            .controls = {
                FormQuestion("oppReceiveW2", 0, "Did you receive wages reported on Form W-2 in 2001?", "fraQuestions"),
                FormQuestion("oppBusinessIncome", 0, "Did you own a business or receive income as a self-employed person?", "fraQuestions"),
                FormQuestion("oppFarmIncome", 0, "Did you have income or expenses from farming?", "fraQuestions"),
                FormQuestion("oppBusinessExp", 0, "Did you have job expenses that your employer did not reimburse?", "fraQuestions"),
                FormQuestion("oppMovingExp", 0, "Did you move because of a new job or a new work location?", "fraQuestions"),
                FormQuestion("oppChildCare", 0, "Did you pay for the care of a child or dependent so that you (and your spouse) could work?", "fraQuestions"),
                FormQuestion("oppHouseEmp", 0, "Did you pay wages to a household employee, such as a nanny, housekeeper or gardener?", "fraQuestions"),
            }};
}

// One item is one employer, named by txtEmployerName. Unlike the later list panels it has a single
// Details button, which has no question and so is offered for every employer.
PanelSpec W2Panel()
{
    // The stock option amount shows only once oppStockOptions is answered. The Details button
    // opens frmRegW2, or frmELFW2 if either flag in whenAny holds; one is enough. Its held mark
    // passes no question and no rows, so PriorYearW2 alone decides it.
    return {.index = 1, .caption = "Employment (W-2's)", .gate = "oppReceiveW2", .topic = "Wages (Form W-2)",
            .helpId = 20100, .frames = {{"fraW2", "Employer Information"}},
            .controls = {
                {.name = "txtEmployerName", .frame = "fraW2", .data = "dtaEmployment", .field = "Employer's Name", .tag = "I1",
                 .caption = "Employer's name:"},
                Owner("cmbTSWages", "dtaEmployment", "TS", "lblTSWages", "Person who received the W-2:", "fraW2"),
                Question("oppStockOptions", 1, "Did you exercise any stock options and not sell them in the current year?", "fraW2"),
                {.name = "sicrStockAmount", .kind = Kind::Currency, .frame = "fraW2", .data = "dtaEmployment",
                 .field = "Stock Options", .tag = "N1", .caption = "Amount:", .amount = {.limits = NotNegative},
                 .shownWhen = {"oppStockOptions"}},
                // The detailed W-2 while filing electronically or when the firm shows detail.
                HeldAtFirstShowing(
                    {.name = "cmdFedInformation", .kind = Kind::Detail, .frame = "fraW2", .field = "rpt1", .tag = "M1",
                     .caption = "Details...", .label = "lblFedInformation", .opens = "frmRegW2",
                     .detail = {.instead = {.opens = "frmELFW2",
                                            .whenAny = {Flag::FederalELF, Flag::FirmShowsDetail}}},
                     .helpId = 20110},
                    "", {}, &PriorYearW2),
                {.name = "chc1Employment", .kind = Kind::Check, .frame = "fraW2", .field = "rpt1",
                 .caption = " Check if complete"},
            }};
}

// Pairs each question with the Details button it reveals, so a kind of income or expense is asked
// about before its sheet or form is offered. The names of these buttons return in the list's
// refuse set and in DetailRefusalName(), and a rename has to reach all of them.
PanelSpec BusinessIncomePanel()
{
    // The general information button names two fields, Principal Business and "X if started in
    // this year", where the other buttons give a rows query. The vehicle button uses both ways at
    // once: rows in table 174 for the short form, and BusinessVehicleHeld as its data rule. The
    // home office is found through [Sch C Entity], because table 298 keeps a separate column for
    // each kind of parent.
    return {.index = 2, .caption = "Business Income", .gate = "oppBusinessIncome",
            .topic = "Business Income (Schedule C)", .helpId = 20200,
            .frames = {{"fraBusiness", "Business Information"}},
            .controls = {
                {.name = "txtBusinessName", .frame = "fraBusiness", .data = "dtaBusiness", .field = "Business Name", .tag = "I2",
                 .caption = "Name of business:"},
                Owner("cmbCGenInfoTSJ", "dtaBusiness", "TSJ", "lblName", "Owner of the business:", "fraBusiness"),
                {.name = "cmdCGenInfor", .kind = Kind::Detail, .frame = "fraBusiness", .field = "rpt2", .tag = "M2",
                 .caption = "General Information...", .label = "lblCGenInfor", .opens = "frmCGenInfo", .helpId = 20210,
                 .held = HeldRows{.firstShowing = true, .fields = {{"Principal Business", "X if started in this year"}}}},
                Question("oppCIncome", 2, "Did you have any business income to report?", "fraBusiness"),
                HeldAtFirstShowing(Details("cmdCIncome", 2, "oppCIncome", "cmdCIncome", "fraBusiness"), "oppCIncome",
                                   "[Form 171] WHERE [Group Name] = 'Other income' And [Entity] = {[Entity]}"),
                Question("oppCOGS", 2, "Did you have any Cost of Goods Sold?", "fraBusiness"),
                HeldAtFirstShowing(Details("cmdCCostofGoodsSold", 2, "oppCOGS", "cmdCCostofGoodsSold", "fraBusiness"),
                                   "oppCOGS", "[Form 171] WHERE [Group Name] = 'Cost of goods sold' And [Entity] = {[Entity]}"),
                Question("oppCExpenses", 2, "Did you have any operating expenses?", "fraBusiness"),
                HeldAtFirstShowing(Details("cmdCExpenses", 2, "oppCExpenses", "cmdCExpenses", "fraBusiness"), "oppCExpenses",
                                   "[Form 172] WHERE [Group Name] = 'Expenses' And [Entity] = {[Entity]}"),
                Question("oppCarTruckExp", 2, "Did you have any car or truck expenses?", "fraBusiness"),
                // A business holding rows of the full vehicle form opens that instead.
                HeldAtFirstShowing(ForVehicles(Alternatively(Details("cmdCarTruckC", 2, "oppCarTruckExp", "frmCarTruckC4",
                                                                     "fraBusiness"),
                                                             "frmVehicleInfo"),
                                               1),
                                   "oppCarTruckExp",
                                   "[Form 174] WHERE [Group Name] = 'Auto Information' And [Entity] = {[Entity]}",
                                   &BusinessVehicleHeld),
                Question("oppBusinessAssets", 2, "Did you have any assets related to this business?", "fraBusiness"),
                HeldAtFirstShowing(
                    ForParent(OrForm(Details("cmdBusAssetsAcquired", 2, "oppBusinessAssets", "cmdBusAssetsAcquired", "fraBusiness"), "frmDepr"),
                              BusinessParent),
                    "oppBusinessAssets", AssetRows),
                Question("oppBusUseC", 2, "Did you use part of your home exclusively for business?", "fraBusiness"),
                HeldAtFirstShowing(ForParent(Details("cmdBusUseC", 2, "oppBusUseC", "frmBusHome", "fraBusiness"), BusinessParent),
                                   "oppBusUseC",
                                   "[Form 298] WHERE [Group Name] = 'General Information' And [Sch C Entity] = {[Entity]}"),
            }};
}

// Follows the pattern of the business panel with the farm's own tables, 231 for income and 232 for
// expenses. Assets and home office share their tables with the other parents and are told apart by
// FarmParent and by [Sch F Entity].
PanelSpec FarmIncomePanel()
{
    // Farm sales may be kept under the cash or the accrual method, so the held query of cmdFSales
    // accepts either group; the parentheses keep the [Entity] test applying to both. The vehicle
    // button has an empty rows query and relies on FarmVehicleHeld. The averaging question and its
    // button use the field "*", so they speak for all farms together.
    return {.index = 3, .caption = "Farm Income", .gate = "oppFarmIncome", .topic = "Farm Income (Schedule F)",
            .helpId = 20300, .frames = {{"fraFarm", "Farm Information"}},
            .controls = {
                {.name = "txtFarmName", .frame = "fraFarm", .data = "dtaFarm", .field = "Principal Product", .tag = "I3",
                 .caption = "Principal Product or Crop:"},
                Owner("cmbFGenInfoTSJ", "dtaFarm", "TSJ", "lblFName", "Owner of the farm:", "fraFarm"),
                HeldAtFirstShowing({.name = "cmdFGenInfo", .kind = Kind::Detail, .frame = "fraFarm", .field = "rpt3",
                                    .tag = "M3", .caption = "General Information...", .label = "lblFGenInfo",
                                    .opens = "frmFGenInfo", .helpId = 20310},
                                   "", "[Form 231] WHERE [Group Name] = 'General Information' And [Entity] = {[Entity]}"),
                Question("oppFSales", 3, "Did you have any farm income to report?", "fraFarm"),
                HeldAtFirstShowing(Details("cmdFSales", 3, "oppFSales", "cmdFSales", "fraFarm"), "oppFSales",
                                   "[Form 231] WHERE ([Group Name] = 'Accrual Method' OR [Group Name] = 'Cash Method') "
                                   "And [Entity] = {[Entity]}"),
                Question("oppFOtherIncome", 3, "Did you have any other farm related income?", "fraFarm"),
                HeldAtFirstShowing(Details("cmdFOtherIncome", 3, "oppFOtherIncome", "cmdFOtherIncome", "fraFarm"),
                                   "oppFOtherIncome", "[Form 231] WHERE [Group Name] = 'Other Income' And [Entity] = {[Entity]}"),
                Question("oppFExpense", 3, "Did you have any operating expenses?", "fraFarm"),
                HeldAtFirstShowing(Details("cmdFExpense", 3, "oppFExpense", "cmdFExpense", "fraFarm"), "oppFExpense",
                                   "[Form 232] WHERE [Group Name] = 'Expenses' And [Entity] = {[Entity]}"),
                Question("oppCarTruckF", 3, "Did you have any car or truck expenses?", "fraFarm"),
                HeldAtFirstShowing(ForVehicles(Details("cmdCarTruckF", 3, "oppCarTruckF", "frmVehicleInfo", "fraFarm"), 3),
                                   "oppCarTruckF", {},
                                   &FarmVehicleHeld),
                Question("oppFarmAssets", 3, "Did you have any assets related to this farm?", "fraFarm"),
                HeldAtFirstShowing(
                    ForParent(OrForm(Details("cmdFarmAssets", 3, "oppFarmAssets", "cmdFarmAssets", "fraFarm"), "frmDepr"), FarmParent),
                    "oppFarmAssets", AssetRows),
                Question("oppBusUseF", 3, "Did you use part of your home exclusively for business?", "fraFarm"),
                HeldAtFirstShowing(ForParent(Details("cmdBusUseF", 3, "oppBusUseF", "frmBusHome", "fraFarm"), FarmParent),
                                   "oppBusUseF",
                                   "[Form 298] WHERE [Group Name] = 'General Information' And [Sch F Entity] = {[Entity]}"),
                FormQuestion("oppSchJ", 3, "Did you want to do income averaging for this farm?", "fraFarm"),
                // Opens nothing: income averaging is left to the accountant.
                {.name = "cmdSchJ", .kind = Kind::Detail, .frame = "fraFarm", .field = "*", .caption = "Details...",
                 .label = "lblSchJ", .shownWhen = {"oppSchJ"}},
            }};
}

// One item is an occupation. Its name, expenses and vehicles all live in table 138, so it is the
// group name that tells them apart in the queries.
PanelSpec EmployeeBusinessExpensesPanel()
{
    // The expense query asks for 'Business Income and Expenses', the same group the sheet
    // cmdBusExpExpense shows. The home office lies in table 298 instead, under [Form 2106 Entity].
    // The vehicle button passes code 5 so that frmVehicleInfo knows it was opened for an
    // occupation.
    return {.index = 4, .caption = "Employee Business Expenses", .gate = "oppBusinessExp",
            .topic = "Employee Business Expenses", .helpId = 20400,
            .frames = {{"fraOccupation", "Occupation Information"}},
            .controls = {
                {.name = "txtOccupation", .frame = "fraOccupation", .data = "dtaEmployeeExp", .field = "Occupation", .tag = "I4",
                 .caption = "Occupation:"},
                Owner("cmbBusExpTSJ", "dtaEmployeeExp", "TSJ", "lblEmployee", "Employee:", "fraOccupation"),
                Question("oppBusExpExpense", 4, "Did you have any unreimbursed expenses?", "fraOccupation"),
                HeldAtFirstShowing(Details("cmdBusExpExpense", 4, "oppBusExpExpense", "cmdBusExpExpense", "fraOccupation"),
                                   "oppBusExpExpense",
                                   "[Form 138] WHERE [Group Name] = 'Business Income and Expenses' AND [Entity] = {[Entity]}"),
                Question("oppVehicleInfo", 4, "Did you have any car or truck expenses?", "fraOccupation"),
                HeldAtFirstShowing(ForVehicles(Details("cmdVehicleInfo", 4, "oppVehicleInfo", "frmVehicleInfo", "fraOccupation"), 5),
                                   "oppVehicleInfo", VehicleRows),
                Question("oppBusUse2106", 4, "Did you use part of your home exclusively for business?", "fraOccupation"),
                HeldAtFirstShowing(
                    ForParent(Details("cmdBusUse2106", 4, "oppBusUse2106", "frmBusHome", "fraOccupation"), OccupationParent),
                    "oppBusUse2106", "[Form 298] WHERE [Group Name] = 'General Information' And [Form 2106 Entity] = {[Entity]}"),
            }};
}

// All the figures of a move sit directly on the panel, so there are no Details buttons and nothing
// that could block a removal. A move has no name either, which is why its list passes empty name
// strings.
PanelSpec MovingExpensesPanel()
{
    // The mileage boxes are written out in full because Amount() can't set wholeDollars. Their
    // prior-year names are therefore typed by hand and must keep the " - P" ending that Amount()
    // would have added. The foreign move box is bound to its column like the others but stays
    // hidden from the client.
    return {.index = 5, .caption = "Moving Expenses", .gate = "oppMovingExp", .topic = "Moving Expenses",
            .helpId = 20500, .frames = {{"fraMove", "Moving Information"}},
            .controls = {
                Owner("cmbTSJMove", "dtaMovingExp", "TSJ", "lblTSJMove", "Person to whom move applies:", "fraMove"),
                {.name = "sicrOldWork", .kind = Kind::Currency, .frame = "fraMove", .data = "dtaMovingExp",
                 .field = "Miles from home to old work", .tag = "I5", .caption = "Number of miles from old home to old workplace:",
                 .amount = {.limits = Miles, .wholeDollars = true}, .prior = "Miles from home to old work - P"},
                {.name = "sicrNewWork", .kind = Kind::Currency, .frame = "fraMove", .data = "dtaMovingExp",
                 .field = "Miles from home to new work", .tag = "I5", .caption = "Number of miles from old home to new workplace:",
                 .amount = {.limits = Miles, .wholeDollars = true}, .prior = "Miles from home to new work - P"},
                Amount("sicrTransportation", "dtaMovingExp", "Transportation and storage", 5,
                       "Transportation and storage costs of household goods and personal effects:", NotNegative, "fraMove"),
                Amount("sicrOldtoNewRes", "dtaMovingExp", "Expense of moving from old to new - Travel", 5,
                       "Transportation costs of moving you and your family (including lodging):", NotNegative, "fraMove"),
                Amount("sicrAutoExpense", "dtaMovingExp", "Gasoline and oil", 5,
                       "Automobile expenses (gasoline, oil, etc.):", NotNegative, "fraMove"),
                {.name = "sicrAutoMiles", .kind = Kind::Currency, .frame = "fraMove", .data = "dtaMovingExp",
                 .field = "Automobile mileage", .tag = "N5", .caption = "Number of automobile miles in move:",
                 .amount = {.limits = Miles, .wholeDollars = true}, .prior = "Automobile mileage - P"},
                Amount("sicrReimbursements", "dtaMovingExp", "Reimbursements not included in wages", 5,
                       "Reimbursements not included in wages on W-2:", NotNegative, "fraMove"),
                Amount("sicrStoreFees", "dtaMovingExp", "Storage fees", 5, "Storage fees (only for foreign moves):",
                       NotNegative, "fraMove"),
                {.name = "hdntxtForeignMove", .frame = "fraMove", .data = "dtaMovingExp", .field = "X if Foreign Move", .hidden = true},
            }};
}

// The one gated panel without a list: child care is answered once for the whole return, so panel 6
// has no entry in EmploymentLists() and its questions and buttons use the field "*".
PanelSpec ChildCarePanel()
{
    // Naming dtaChildCare in singleRows marks it as a source of one row, which the forfeited
    // benefits amount is bound to. Of the three buttons only cmdNonDependent waits for an answer;
    // those for persons and providers carry no condition. The focus names a button, as the first
    // controls here are not text boxes.
    return {.index = 6, .caption = "Child Care", .gate = "oppChildCare", .topic = "Child and Dependent Care",
            .helpId = 20600, .focus = "cmdCareProviders", .singleRows = {"dtaChildCare"},
            .frames = {{"fraChildCare", "Child Care Information"}, {"fraAdditional", "Additional Information"}},
            .controls = {
                FormQuestion("oppNonDependent", 6, "Do you have expenses for someone not claimed as a dependent?", "fraChildCare"),
                {.name = "cmdNonDependent", .kind = Kind::Detail, .frame = "fraChildCare", .field = "*", .tag = "M6",
                 .caption = "Details...", .label = "lblNonDependent", .shownWhen = {"oppNonDependent"}, .opens = "frmKids"},
                {.name = "cmdCarePersons", .kind = Kind::Detail, .frame = "fraChildCare", .field = "*", .tag = "M6",
                 .caption = "Details of child care expenses for each person:", .label = "lblCarePersons", .opens = "frmPersons"},
                {.name = "cmdCareProviders", .kind = Kind::Detail, .frame = "fraChildCare", .field = "*", .tag = "M6",
                 .caption = "Details of the organizations or persons who provided the dependent care:",
                 .label = "lblCareProviders", .opens = "frmProvider"},
                Amount("sicrForfeitedBenefits", "dtaChildCare", "Employer provided DCB fofeited", 6,
                       "Amount of employer provided benefits withheld but not spent on child care:", NotNegative,
                       "fraChildCare"),
                Married(FormQuestion("oppDisabledorStudent", 6, "Are you a full-time student?", "fraAdditional"),
                        "Were you (or your spouse) a full-time student?"),
                FormQuestion("oppLiveWithTp", 6, "Did Spouse live apart from the taxpayer throughout the last 6 months of the year?",
                             "fraAdditional"),
            }};
}

// One item is one employee. The three yes/no answers are bound to columns of the employee's own
// row, unlike the questions made by Question(), which go by the list's name.
PanelSpec HouseholdEmployeesPanel()
{
    // The XMark style matters beyond this panel: the dtaHouseEmp source compares the same three
    // columns with 'X', so an answer stored in another way would no longer keep a carried-over
    // employee in the list. The numbers in oppPaidEmp(0) to (2) are part of the control names, and
    // each label repeats its number.
    return {.index = 7, .caption = "Household Employees", .gate = "oppHouseEmp", .topic = "Household Employees",
            .helpId = 20700, .frames = {{"fraHouseEmp", "Household Employee Information"}},
            .controls = {
                {.name = "txtHouseEmpName", .frame = "fraHouseEmp", .data = "dtaHouseEmp", .field = "Employee Name", .tag = "I7",
                 .caption = "Enter the full name of the household employee:"},
                Owner("cmbTSJHouseEmp", "dtaHouseEmp", "TSJ", "lblWhoPaid", "Who paid wages to the household employee?",
                      "fraHouseEmp"),
                {.name = "sitxFedEIN", .kind = Kind::Number, .frame = "fraHouseEmp", .data = "dtaHouseEmp", .field = "EIN",
                 .tag = "N7", .caption = "Enter the payor's employer identification number:", .numberStyle = 1},
                {.name = "oppPaidEmp(0)", .kind = Kind::YesNo, .frame = "fraHouseEmp", .data = "dtaHouseEmp",
                 .field = "X if pd cash wage over 1000", .tag = "I7",
                 .caption = "Were cash wages paid to this employee $1,300 or more?", .label = "lblPaidEmp(0)", .yesNo = XMark},
                {.name = "oppPaidEmp(1)", .kind = Kind::YesNo, .frame = "fraHouseEmp", .data = "dtaHouseEmp",
                 .field = "X if federal tax withheld", .tag = "I7",
                 .caption = "Was federal income tax withheld for this employee?", .label = "lblPaidEmp(1)", .yesNo = XMark},
                {.name = "oppPaidEmp(2)", .kind = Kind::YesNo, .frame = "fraHouseEmp", .data = "dtaHouseEmp",
                 .field = "X if pd over 1000 in any quarter", .tag = "I7",
                 .caption = "Were cash wages paid to all household employees during any calendar quarter of 2000 or 2001 $1,000 or more?",
                 .label = "lblPaidEmp(2)", .yesNo = XMark},
                HeldAtFirstShowing({.name = "cmdHouseEmp", .kind = Kind::Detail, .frame = "fraHouseEmp", .field = "rpt7",
                                    .tag = "M7", .caption = "Details...", .label = "lblShowDetails", .opens = "frmHouseEmp"},
                                   "", "[Form 343] WHERE [Group Name] = 'Household Employee' AND [Entity] = {[Entity]}"),
            }};
}

// Gives a list to each panel that repeats, which are 1 to 5 and 7. The data names must match the
// sources in MakeEmployment(), and the button names those of the panels.
std::vector<ListSpec> EmploymentLists()
{
    // The number passed after the confirm text is the table that new Entity numbers come from, the
    // same table the list's source reads: 171 for businesses, 231 for farms, 138 for occupations,
    // 136 for moves, 343 for employees. Removing an occupation also runs a DELETE on the
    // 'Allocation' rows of its number, which the queries of its Details buttons don't cover. Its
    // new rows get Attachment Code 5, as the source would otherwise not return them.
    return {
        Adding(List(1, "dtaEmployment", "Employer", "[Employer's Name]", "txtEmployerName", "lblW2Selection",
             "Select from list of employers:", "cmdW2Add", "Add Another Employer", "cmdW2Remove",
             "Remove This Employer", {"cmdFedInformation"},
             "Please go to the detail form for the W-2 information and delete before removing this occurrence",
             " from the list of employers?"),
               {{.field = "Group ID", .miscEntry = "W-2 Group ID"}}),
        Focusing(List(2, "dtaBusiness", "Business", "[Business Name]", "txtBusinessName", "lblBusinessSelection",
             "Select from list of businesses:", "cmdBusinessadd", "Add Another Business ", "cmdBusinessRemove",
             "Remove This Business ",
             // The home office is held too: removing the business would orphan it.
             {"cmdCGenInfor", "cmdCIncome", "cmdCExpenses", "cmdCCostofGoodsSold", "cmdCarTruckC",
              "cmdBusAssetsAcquired", "cmdBusUseC"},
             "Please go to the detail form and delete all the data there before removing this occurrence.",
             " from the list of businesses?", 171, {"CGenInfo"}),
                 "txtBusinessName", QString()),
        Focusing(List(3, "dtaFarm", "Farm", "[Principal Product]", "txtFarmName", "lblFarmSelection",
             "Select from list of products or crops:", "cmdFarmadd", "Add Another Farm ", "cmdFarmRemove",
             "Remove This Farm",
             {"cmdFGenInfo", "cmdFSales", "cmdFExpense", "cmdFOtherIncome", "cmdCarTruckF", "cmdFarmAssets",
              "cmdBusUseF"},
             "Please go to the detail forms and delete all the data there before removing this occurrence.",
             " and associated data from the list of farms?", 231, {"FGenInfo"}),
                 "txtFarmName"),
        Focusing(Adding(List(4, "dtaEmployeeExp", "Occupation", "[Occupation]", "txtOccupation", "lblOccupationSelection",
             "Select from list of occupations:", "cmdOccupationAdd", "Add Another Occupation",
             "cmdOccupationRemove", "Remove This Occupation", {"cmdBusExpExpense", "cmdVehicleInfo"},
             "Please go to the detail forms and delete the data there before removing this occurrence.",
             " and associated data from the list of occupations?", 138, {},
             "DELETE * FROM [Form 138] WHERE [Group Name] = 'Allocation' AND [Entity] = {Entity}"),
                        {{.field = "Attachment Code", .value = "5"}}),
                 "cmdBusExpExpense"),
        StartingIn(List(5, "dtaMovingExp", "Move", "", "", "lblMoveSelection", "Select from list of moves:", "cmdMoveAdd",
                        "Add Another Move", "cmdMoveRemove", "Remove This Move", {}, "", " from the list of moves?", 136),
                   "sicrNewWork"),
        Focusing(List(7, "dtaHouseEmp", "Employee", "[Employee Name]", "txtHouseEmpName", "lblHouseEmpSelection",
             "Select from list of employees:", "cmdHouseEmpAdd", "Add Another Employee", "cmdHouseEmpRemove",
             "Remove This Employee", {"cmdHouseEmp"},
             "Please go to the Employee Information detail form and delete before removing this occurrence.",
             " from the list of employees?", 343),
                 "txtHouseEmpName"),
    };
}

// The sheets are looked up by name from the opens member of the Details buttons, so a sheet's name
// and that member have to stay equal.
std::vector<SheetSpec> EmploymentSheets()
{
    // The two farm sales sheets read the same table, 231, and differ by group and columns: the
    // cash method needs the amount received and the cost, the accrual method the opening and
    // closing inventory with purchases and sales. They are written out in full because
    // AmountSheet() offers only a description and one amount. The asset sheets get their parent
    // form numbers here, 12000 for a business and 20127 for a farm.
    return {
        AmountSheet("cmdCIncome", "Business Income - [%1]", 171, "Other Income", 6, "Other Income (describe below):", 20220),
        AmountSheet("cmdCCostofGoodsSold", "Cost of Goods Sold - [%1]", 171, "Cost of goods sold", 8,
                    "Other costs (describe below):", 20240),
        AmountSheet("cmdCExpenses", "Business Expenses - [%1]", 172, "Expenses", 7,
                    "Other Business Expenses (describe below):", 20230),
        {.name = "cmdFSales", .caption = "Sales of Livestock and Other Items Bought for Resale - [%1]", .formNumber = 231,
         .groups = "Cash Method", .criteria = "[Entity] = {Entity}", .detailNumber = 6, .helpId = 20320,
         .columns = {Text("Description", "[Description]", 40), Money("Amount Received", "[Amount]", 12),
                     Money("Cost or Other Basis", "[Cost of other basis]", 12)}},
        {.name = "cmdFSalesAccrual", .caption = "Farm Income - Accrual Method - [%1]", .formNumber = 231,
         .groups = "Accrual Method", .criteria = "[Entity] = {Entity}", .detailNumber = 2, .helpId = 20325,
         .columns = {Text("Description", "[Description]", 14), Money("Beginning Inventory", "[Beginning Inventory]", 12),
                     Money("Cost of Items Purchased", "[Cost of items purchased]", 12), Money("Sales", "[Sales]", 12),
                     Money("Ending Inventory", "[Ending Inventory]", 12)}},
        AmountSheet("cmdFOtherIncome", "Other Farm Income - [%1]", 231, "Other Income", 8, "Other Income (describe below):",
                    20340),
        AmountSheet("cmdFExpense", "Farm Expenses - [%1]", 232, "Expenses", 7, "Other Farm Expenses (describe below):", 20330),
        AmountSheet("cmdBusExpExpense", "Employee Business Expenses - [%1]", 138, "Business Income and Expenses", 1,
                    "Other employee business expenses (describe below):", 20410),
        AssetSheet("cmdBusAssetsAcquired", "Business Assets Acquired and Sold - [%1]", 12000, 20260),
        AssetSheet("cmdFarmAssets", "Farm Assets Acquired and Sold - [%1]", 20127, 20360),
    };
}

// Joins panels, lists and sheets into one description of the form. The parts refer to each other
// by name alone, so a misspelled control, source or sheet name compiles without complaint.
FormSpec MakeEmployment()
{
    // Each data name used by a control or list must appear among these sources. The panels stand
    // in the order of their index members, 0 to 7, and should stay so. The household source leaves
    // out a carried-over row with none of its three marks: if [Proformaed] is True and no column
    // holds 'X', all four conditions fail. A row added this year has [Proformaed] False and shows
    // at once, before any question is answered.
    return FormSpec{
        .name = "frmEmployment",
        .caption = "Employment",
        .tag = "Employmt",
        .category = 1,
        .helpId = 20000,
        .data =
            {
                {.name = "dtaEmployment", .source = "SELECT * FROM [Form 352] WHERE [Group Name] = 'Wages'"},
                {.name = "dtaBusiness", .source = "SELECT * FROM [Form 171] WHERE [Group Name] = 'General Information'",
                 .keys = {.entity = "Entity"}},
                {.name = "dtaFarm", .source = "SELECT * FROM [Form 231] WHERE [Group Name] = 'General Information'",
                 .keys = {.entity = "Entity"}},
                {.name = "dtaEmployeeExp",
                 .source = "SELECT * FROM [Form 138] WHERE [Group Name] = 'General' AND [Attachment Code] = 5",
                 .keys = {.entity = "Entity"}},
                {.name = "dtaMovingExp", .source = "SELECT * FROM [Form 136] WHERE [Group Name] = 'General Information'"},
                {.name = "dtaChildCare", .source = "SELECT * FROM [Form 311] WHERE [Group Name] = 'General Information' "},
                {.name = "dtaHouseEmp",
                 .source = "SELECT * FROM [Form 343] WHERE [Group Name] = 'Household Employee' and ([X if pd cash wage over "
                           "1000] =  'X' or [X if federal tax withheld] = 'X' or [X if pd over 1000 in any quarter] = 'X' "
                           "or [Proformaed] = False)", .keys = {.entity = "Entity"}},
            },
        .panels =
            {
                GeneralInformationPanel(),
                W2Panel(),
                BusinessIncomePanel(),
                FarmIncomePanel(),
                EmployeeBusinessExpensesPanel(),
                MovingExpensesPanel(),
                ChildCarePanel(),
                HouseholdEmployeesPanel(),
            },
        .lists = EmploymentLists(),
        .sheets = EmploymentSheets(),
    };
}

} // namespace

// Hands out a reference to one shared description, so callers needn't copy it and can hold on to
// it while the program runs. Being const and shared, it can't carry the state of a particular
// client or open form.
const FormSpec &frmEmploymentSpec()
{
    // Built on the first call and kept from then on; C++ guarantees that the initialization runs
    // once even if several threads arrive together. Later calls only return the reference.
    static const FormSpec spec = MakeEmployment();
    return spec;
}

// Gives the words for a Details button's data, found by the button's control name. Buttons on
// different panels may share them: cmdBusUseC, cmdBusUseF and cmdBusUse2106 all give "business use
// of home".
QString DetailRefusalName(const QString &button)
{
    // Static so that the table is built once and not on each call. The keys must equal the control
    // names in the panels letter for letter, as QString comparison in a QHash is case-sensitive;
    // cmdCCostofGoodsSold, for one, has a small "of".
    static const QHash<QString, QString> names{
        {"cmdCIncome", "Income Information"},
        {"cmdCCostofGoodsSold", "cost of goods sold"},
        {"cmdCExpenses", "Expenses Information"},
        {"cmdCarTruckC", "car and truck information"},
        {"cmdBusUseC", "business use of home"},
        {"cmdFSales", "Income Information"},
        {"cmdFOtherIncome", "Other Income"},
        {"cmdFExpense", "Expense Information"},
        {"cmdCarTruckF", "car and truck information"},
        {"cmdBusUseF", "business use of home"},
        {"cmdSchJ", "Income averaging"},
        {"cmdBusExpExpense", "Business Expense"},
        {"cmdVehicleInfo", "Vehicle Information"},
        {"cmdBusUse2106", "business use of home"},
        {"cmdNonDependent", "Qualifying Persons for Child Care Credit Only"},
        {"cmdFirstState", "State Information"},
    };
    // A button without an entry, such as cmdFedInformation, yields an empty string and no error,
    // so a caller that puts the result into a sentence must allow for that. value() also leaves
    // the table unchanged on a miss.
    return names.value(button);
}

} // namespace Employment
