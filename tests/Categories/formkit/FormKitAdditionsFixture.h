/*
 * Declares four small forms as functions returning a FormSpec, and a test fixture that makes the
 * table they read, registers them and opens them. The specs share one query over [Form 910] and
 * refer to each other by form name, so a form opened from a button is looked up among those that
 * SetUp supplied. A test gets its spec through Declared<...>(), hands it to Open with a callback
 * that works the live form, and checks the returned status or the stored rows. Form names, group
 * names and columns must therefore agree between the specs, Tables and MasterRows.
 */
#pragma once

#include "Categories/formkit/CategoryDescriptor.h"
#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/DetailForms.h"
#include "tests/Categories/formkit/DetailFormFixture.h"
#include "tests/Categories/formkit/EngineTestSupport.h"

#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

// Small declarations of the engine's additions (a list of items with a
// detail form and a sheet per item, conditions, combos and refusals, check
// boxes keeping a code) and the client file they are opened on.
namespace KitAdditions {

using namespace FormKit;
using EngineTest::Answer;
using EngineTest::Declared;

// Each of the four specs uses this as the source of its "dta". A row that a test inserts must
// carry the group name 'Items' to be seen by the forms; the partner and line rows sit in the same
// table under other group names.
inline const QString Items = QStringLiteral("SELECT * FROM [Form 910] WHERE [Group Name] = 'Items'");

// A list of items on a detail form: each new row numbered, given a code and
// the misc entry's kind, with a partner row made and removed with it; a
// Details button per item and a sheet of the item's lines.
inline FormSpec ItemsSpec()
{
    // The {Entity} placeholder ties an item to its other rows. An item numbered 3 gets a 'Partner'
    // row with Entity 3 from the insert, the same condition in removeSql deletes that row, and the
    // sheet picks its lines by it, so all three must use the same key. The refusal's texts line up
    // by position with whileHeld: cmdMore has a null entry beside the general text, cmdLines a
    // wording of its own. Keep both lists in the same order.
    return FormSpec{
        .name = "frmItems", .caption = "Items", .tag = "Items", .handBack = DetailHandBack::PublicStatus,
        .data = {{.name = "dta", .source = Items}},
        .panels = {{.index = 0, .caption = "Items",
                    .controls = {
                        {.name = "txtName", .data = "dta", .field = "Name", .tag = "I0", .caption = "Name:"},
                        {.name = "cmdMore", .kind = Kind::Detail, .field = "rpt", .tag = "M0_frmMore",
                         .caption = "Details...", .opens = "frmMore"},
                        {.name = "cmdLines", .kind = Kind::Detail, .field = "rpt", .tag = "M0",
                         .caption = "Lines...", .opens = "ssLines"},
                    }}},
        .lists = {{.panel = 0, .list = "rpt0", .tag = "R0_", .data = "dta", .defaultName = "Item",
                   .nameField = "[Name]", .nameBox = "txtName", .add = {.name = "cmdAdd"},
                   .remove = {.name = "cmdRemove"},
                   .newRows = {.numberForm = 910,
                               .numberField = "Entity",
                               .values = {{.field = "Code", .value = "X"}, {.field = "Kind", .miscEntry = "Item Kind"}},
                               .sql = "INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity]) VALUES ('Partner',9102,{Entity})"},
                   .refusal = {.whileHeld = {"cmdMore", "cmdLines"},
                               .text = "Please delete the details first.",
                               .texts = {QString(), "Please delete the lines first."}},
                   .confirm = {.text = "Remove %1?"},
                   .removeSql = "DELETE * FROM [Form 910] WHERE [Group Name] = 'Partner' AND [Entity] = {Entity}",
                   .removableWhen = {Flag::ProformaRow, false}}},
        .sheets = {{.name = "ssLines", .caption = "Lines - [%1]", .formNumber = 910, .groups = "Lines",
                    .criteria = "[Entity] = {Entity}",
                    .columns = {{.type = "Text", .header = "Line", .field = "[Name]"},
                                {.type = "Amount", .header = "Amount", .field = "[Amount]"},
                                {.type = "Amount", .header = "Prior Year", .field = "[Amount - P]", .locked = true,
                                 .when = {Flag::ProformaRow}}}}},
    };
}

// More about one item: the opener's row (its name), the item's own answer
// kept per item of the opener's list, and the partner row of its entity.
inline FormSpec MoreSpec()
{
    // "follows" names the opener's data, so a form that opens this one needs a "dta" of its own,
    // as the items and rules forms have. The box chcDone is bound to no field: its tick comes from
    // the status the form is given, and completeBox must repeat its name exactly. The nested
    // button opens frmRules, whose own button opens frmMore again; this circle is possible because
    // "opens" holds a name and not a spec.
    return FormSpec{
        .name = "frmMore", .caption = "More - [%1]", .tag = "More", .handBack = DetailHandBack::PublicStatus,
        .ok = {.closeOnly = true}, .completeBox = "chcDone",
        .data = {{.name = "dta", .source = Items, .follows = "dta"},
                 {.name = "dtaPartner", .source = "SELECT * FROM [Form 910] WHERE [Group Name] = 'Partner' AND [Entity] = {Entity}"}},
        .panels = {{.index = 0, .caption = "More", .frames = {{"fraMore", "About %1"}},
                    .controls = {
                        {.name = "txtName", .frame = "fraMore", .data = "dta", .field = "Name", .tag = "I0", .caption = "Name:"},
                        {.name = "txtPartner", .frame = "fraMore", .data = "dtaPartner", .field = "Name", .tag = "N0", .caption = "Partner:"},
                        {.name = "oppExtra", .kind = Kind::YesNo, .frame = "fraMore", .field = "rpt", .tag = "N0",
                         .caption = "Anything more about %1?"},
                        {.name = "chcDone", .kind = Kind::Check, .caption = " Check if complete"},
                        {.name = "cmdNested", .kind = Kind::Detail, .frame = "fraMore", .field = "rpt", .tag = "M0",
                         .caption = "Nested...", .opens = "frmRules"},
                    }}},
    };
}

// Conditions, combos and refusals on one form.
inline FormSpec RulesSpec()
{
    // A condition names either a control or a flag, and its second value sets the answer looked
    // for: cmdMore lists oppMore alone but oppMoreKnown with No. Combo lists pair up by position,
    // so "Two" goes with 2 and the blank entry with -1, while "Section 1231" goes with the code
    // "1231". Adding or moving an item means changing itemData or codes in step.
    return FormSpec{
        .name = "frmRules", .caption = "Rules", .tag = "Rules", .handBack = DetailHandBack::PublicStatus,
        .data = {{.name = "dta", .source = Items, .checkRecord = true}},
        .panels = {{.index = 0, .caption = "Rules",
                    .frames = {{"fraPaid", "Paid", {"oppPaid"}}},
                    .controls = {
                        {.name = "oppPaid", .kind = Kind::YesNo, .data = "dta", .field = "Paid", .tag = "I0", .caption = "Paid?",
                         .alternateCaption = {.caption = "Did either of you pay?", .when = {Flag::Married}}},
                        {.name = "txtNote", .frame = "fraPaid", .data = "dta", .field = "Name", .tag = "N0", .caption = "Note:",
                         .shownWhen = {{"oppPaid"}, {Flag::Married}}},
                        {.name = "sicrAmount", .kind = Kind::Currency, .frame = "fraPaid", .data = "dta", .field = "Amount",
                         .tag = "N0", .caption = "Amount:", .shownWhen = {"oppPaid"}, .keepWhenHidden = true,
                         .enabledWhen = {Flag::HeadOfHousehold, false}},
                        {.name = "txtState", .data = "dta", .field = "State", .tag = "I0", .caption = "State:",
                         .alternateTag = {.tag = "N0", .when = {"txtCountry"}}},
                        {.name = "txtCountry", .data = "dta", .field = "Code", .tag = "N0", .caption = "Country:",
                         .caretHome = true},
                        {.name = "cboKind", .kind = Kind::Combo, .data = "dta", .field = "Kind", .caption = "Kind:",
                         .entries = {.items = {"One", "Two", ""}, .itemData = {1, 2, -1}}},
                        {.name = "cboSection", .kind = Kind::Combo, .data = "dta", .field = "Section", .caption = "Section:",
                         .entries = {.items = {"Ordinary", "Section 1231", ""}, .codes = {"ORD", "1231", ""}}},
                        {.name = "cboOwner", .kind = Kind::Combo, .data = "dta", .field = "Owner", .caption = "Whose:",
                         .entries = {.fill = ComboFill::TaxpayerJoint}, .shownWhen = {Flag::Married}},
                        {.name = "oppMore", .kind = Kind::YesNo, .field = "*", .tag = "N0", .caption = "More?"},
                        {.name = "oppMoreKnown", .kind = Kind::YesNo, .field = "*", .tag = "N0", .caption = "Known?",
                         .shownWhen = {"oppMore"}},
                        {.name = "cmdMore", .kind = Kind::Detail, .field = "*", .tag = "M0", .caption = "Details...",
                         .shownWhen = {{"oppMore"}, {"oppMoreKnown", Answer::No}},
                         .refusal = "Please delete the details first.", .opens = "frmMore"},
                    }}},
    };
}

// Two groups of check boxes keeping a field as a code (one with a blank and
// a Null code), a text box shown while "Other" is checked, and a part of the
// page the form's class builds.
inline FormSpec MethodSpec()
{
    // Boxes form a group by sharing a field: the inventory boxes all write Code, where "2" stands
    // for chkLCM, and the accounting boxes all write Paid. There the space and the null QString
    // are two distinct codes, so neither may be tidied into the other or into an empty string. The
    // part named picOwn starts without content; a test reaches it through HandMade(0) and adds
    // widgets to its vertical layout.
    return FormSpec{
        .name = "frmMethod", .caption = "Method", .tag = "Method", .handBack = DetailHandBack::PublicStatus,
        .data = {{.name = "dta", .source = Items, .checkRecord = true}},
        .panels = {{.index = 0, .caption = "Method", .handMade = "picOwn",
                    .frames = {{"fraInventory", "Method of Inventory"}, {"fraAccounting", "Method of Accounting"}},
                    .controls = {
                        {.name = "chkCost", .kind = Kind::Check, .frame = "fraInventory", .data = "dta", .field = "Code",
                         .tag = "N0", .caption = "Cost", .code = "1"},
                        {.name = "chkLCM", .kind = Kind::Check, .frame = "fraInventory", .data = "dta", .field = "Code",
                         .tag = "N0", .caption = "Lower of cost or market", .code = "2"},
                        {.name = "chkOther", .kind = Kind::Check, .frame = "fraInventory", .data = "dta", .field = "Code",
                         .tag = "N0", .caption = "Other", .code = "3"},
                        {.name = "txtOther", .frame = "fraInventory", .data = "dta", .field = "Name", .tag = "N0",
                         .caption = "Other method:", .shownWhen = {"chkOther"}},
                        {.name = "chkAccrual", .kind = Kind::Check, .frame = "fraAccounting", .data = "dta", .field = "Paid",
                         .tag = "N0", .caption = "Accrual", .code = "X"},
                        {.name = "chkCash", .kind = Kind::Check, .frame = "fraAccounting", .data = "dta", .field = "Paid",
                         .tag = "N0", .caption = "Cash - Default", .code = " "},
                        {.name = "chkOtherWay", .kind = Kind::Check, .frame = "fraAccounting", .data = "dta", .field = "Paid",
                         .tag = "N0", .caption = "Other", .code = QString()},
                    }}},
    };
}

// The inherited button plays the opener. A test that depends on the status a form is given sets it
// on the button before calling Open.
class FormKitAdditionsTest : public DetailFormFixture {
protected:
    QList<Table> Tables() const override
    {
        // One table serves all the specs, so a field newly bound in a spec needs its column here.
        // Done and Finished differ in type on purpose: a ticked box is stored as -1 in the boolean
        // column and as 1 in the integer one. Group Name, Group ID and Entity are used in the SQL
        // but not listed, so they have to come from FormColumns.
        return {{"Form 910", FormColumns({{"Name", dbText}, {"Paid", dbText}, {"Amount", dbCurrency},
                                          {"Amount - P", dbCurrency}, {"Kind", dbInteger}, {"Owner", dbText},
                                          {"State", dbText}, {"Code", dbText}, {"Section", dbText}, {"Check Mark", dbInteger},
                                          {"Mark", dbBoolean}, {"Flag", dbBoolean}, {"Seen", dbBoolean},
                                          {"Share", dbDouble}, {"Exclusion", dbDouble}, {"Done", dbBoolean},
                                          {"Finished", dbInteger}})}};
    }
    QStringList MasterRows() const override
    {
        // The IDs must match those written in SQL: 9101 in the tests' inserts for 'Items', 9102 in
        // the items form's partner insert.
        return {FormInfoRow(910, "Items", 101, 9101, QString()), FormInfoRow(910, "Partner", 101, 9102, QString()),
                FormInfoRow(910, "Lines", 101, 9103, QString())};
    }

    void SetUp() override
    {
        DetailFormFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // forms would be registered on a half-made fixture.
        if (HasFatalFailure())
            return;
        // The descriptor is a temporary but holds addresses of the specs, and a form made later by
        // name refers to that very object. Only specs that outlive the call, such as those from
        // Declared, belong in this list.
        DetailForms::SupplyDeclared(CategoryDescriptor{
            .forms = {&Declared<ItemsSpec>(), &Declared<MoreSpec>(), &Declared<RulesSpec>(), &Declared<MethodSpec>()}});
    }

    // Opens a form from the test's button as its opener would, lets `act`
    // work on it while it shows, and returns the status handed back.
    int Open(const FormSpec &spec, const std::function<void(DeclaredDetailForm &)> &act)
    {
        DeclaredDetailForm form(spec);
        // Queued before the form opens because OpenDetailForm does not return until the form
        // closes; the zero timer fires once its event loop runs. The callback must close the form
        // itself, usually by clicking OkButton, or the test hangs. Capturing by reference works
        // because form and act live until Open returns.
        QTimer::singleShot(0, [&] { act(form); });
        return OpenDetailForm(form, &button);
    }
};

} // namespace KitAdditions
