// A panel's prior-year caption pair: shown while a box of the panel marks a
// prior-year value of its row, the value label showing the focused box's
// prior-year value; such a value keeping a form from Blank as it closes.

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/protocol/ShellState.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/utilities/Utilities.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/Categories/formkit/DetailFormFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using namespace FormKit;
using EngineTest::Declared;

// Returns the declaration by value so that PaymentsClosedBlankSpec can alter its own copy. The two
// amount boxes name a prior-year twin column in .prior and txtPayer names none, which gives the
// tests a box of each sort. The rpt0 list makes each row of the data an item, so choosing an item
// changes the row whose prior-year values count.
FormSpec PriorPairSpec()
{
    return FormSpec{
        .name = "frmPayments", .caption = "Payments", .tag = "Payments", .handBack = DetailHandBack::PublicStatus,
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 911] WHERE [Group Name] = 'Payments'"}},
        .panels = {{.index = 0, .caption = "Payments",
                    .prior = {.caption = "Prior year amount:", .label = "lblPriorAmt"},
                    .frames = {{"fraPayment", "Payment"}},
                    .controls = {
                        {.name = "txtPayer", .frame = "fraPayment", .data = "dta", .field = "Name", .tag = "I0", .caption = "Payer:"},
                        {.name = "sicrPaid", .kind = Kind::Currency, .frame = "fraPayment", .data = "dta", .field = "Paid",
                         .tag = "I0", .caption = "Paid:", .prior = "Paid - P"},
                        {.name = "sicrWithheld", .kind = Kind::Currency, .frame = "fraPayment", .data = "dta",
                         .field = "Withheld", .tag = "N0", .caption = "Withheld:", .prior = "Withheld - P"},
                    }}},
        .lists = {{.panel = 0, .list = "rpt0", .tag = "R0_", .data = "dta", .defaultName = "Payment",
                   .nameField = "[Name]", .nameBox = "txtPayer", .add = {.name = "cmdAdd"},
                   .remove = {.name = "cmdRemove"}}},
    };
}

class PriorYearPairTest : public DetailFormFixture {
protected:
    // The inserts below also fill Group Name, Group ID and Proformaed, so those columns have to
    // come from FormColumns and not from this list.
    QList<Table> Tables() const override
    {
        return {{"Form 911", FormColumns({{"Name", dbText}, {"Paid", dbCurrency}, {"Paid - P", dbCurrency},
                                          {"Withheld", dbCurrency}, {"Withheld - P", dbCurrency},
                                          {"Check Mark", dbInteger}, {"Mark", dbBoolean}, {"Flag", dbBoolean}})}};
    }
    // The form number 911, the group name 'Payments' and the id 9111 recur in the inserted rows
    // and, the id apart, in the declared source; change them together.
    QStringList MasterRows() const override { return {FormInfoRow(911, "Payments", 101, 9111, QString())}; }


};

// Acme holds 1234 in Paid - P, while Bolt leaves that column out and has only a 0 in Withheld - P.
// Bolt therefore also shows that a 0 alone does not bring up the pair.
TEST_F(PriorYearPairTest, PairShowsWithAPriorValueOfTheRowAndTheFocusedBoxesValue)
{
    Run("INSERT INTO [Form 911] ([Group Name],[Group ID],[Name],[Paid],[Paid - P],[Withheld - P],[Flag]) "
        "VALUES ('Payments',9111,'Acme',10,1234,0,True)");
    Run("INSERT INTO [Form 911] ([Group Name],[Group ID],[Name],[Paid],[Withheld - P],[Flag]) "
        "VALUES ('Payments',9111,'Bolt',20,0,True)");
    DeclaredDetailForm form(Declared<PriorPairSpec>());
    // Queued before the form opens, the checks run from the event loop once OpenDetailForm is
    // showing it.
    QTimer::singleShot(0, [&] {
        auto *value = form.findChild<QLabel *>("lblPriorAmt");
        ASSERT_NE(value, nullptr);
        // The caption's label goes by the value label's declared name with "lbl" added.
        QLabel *caption = form.Label("lblPriorAmtlbl");
        EXPECT_EQ(caption->text(), "Prior year amount:");
        EXPECT_TRUE(caption->isVisible());
        EXPECT_TRUE(value->isVisible());

        // Focus reaches a box only in the active window, so the window is activated before the
        // first setFocus.
        QApplication::setActiveWindow(&form);
        form.Control("sicrPaid")->setFocus();
        EXPECT_EQ(value->text(), "1,234");
        // A box whose twin holds 0 shows nothing; a box without a twin empties the label.
        form.Control("sicrWithheld")->setFocus();
        EXPECT_EQ(value->text(), "");
        // Going back to sicrPaid fills the label with 1,234 again. Without this step it would
        // still be empty from sicrWithheld, and the check after txtPayer would prove nothing.
        form.Control("sicrPaid")->setFocus();
        form.Control("txtPayer")->setFocus();
        EXPECT_EQ(value->text(), "");

        // The other item has no prior-year value: the pair goes.
        form.List("rpt0")->Combo()->SetListIndex(1);
        EXPECT_FALSE(caption->isVisible());
        EXPECT_FALSE(value->isVisible());
        // Back on Acme the pair has to return, so its visibility follows the current row both
        // ways.
        form.List("rpt0")->Combo()->SetListIndex(0);
        EXPECT_TRUE(caption->isVisible());
        form.CancelButton()->click();
    });
    OpenDetailForm(form, &button);
}

// Closed untouched, an item is deleted as blank unless the form declares
// that a prior-year value keeps it (with priorYear.zeroCounts, a pro forma
// row's value of 0 too).
template <bool PriorKeeps, bool ZeroCounts = false>
FormSpec PaymentsClosedBlankSpec()
{
    // The choices are template parameters because Declared takes a function as its template
    // argument, so each combination needs a function of its own.
    FormSpec spec = PriorPairSpec();
    spec.priorYear.notBlank = PriorKeeps;
    spec.priorYear.zeroCounts = ZeroCounts;
    spec.lists[0].onDetailForm.blankDeletesRow = true;
    return spec;
}

TEST_F(PriorYearPairTest, APriorYearValueKeepsAnUntouchedItemWhereTheFormDeclaresIt)
{
    // The prior and proForma texts go into the SQL unquoted, so "Null" stores a real null. An
    // empty left means the row was deleted, while {"0"} means it stayed with its 0.
    const struct {
        const FormSpec *spec;
        const char *prior; // the row's prior-year paid amount
        const char *proForma;
        int handed;
        QStringList left;
    } cases[] = {
        {&Declared<PaymentsClosedBlankSpec<true>>(), "1234", "True", DetailPartial, {"1234"}},
        {&Declared<PaymentsClosedBlankSpec<true>>(), "0", "True", DetailBlank, {}},
        {&Declared<PaymentsClosedBlankSpec<false>>(), "1234", "True", DetailBlank, {}},
        {&Declared<PaymentsClosedBlankSpec<true, true>>(), "0", "True", DetailPartial, {"0"}},
        {&Declared<PaymentsClosedBlankSpec<true, true>>(), "0", "False", DetailBlank, {}},
        {&Declared<PaymentsClosedBlankSpec<true, true>>(), "Null", "True", DetailBlank, {}},
    };
    for (const auto &c : cases) {
        // The fourth case, for example, is traced as "0 pro forma True declared zero counts".
        SCOPED_TRACE(std::string(c.prior) + " pro forma " + c.proForma + (c.spec->priorYear.notBlank ? " declared" : "") +
                     (c.spec->priorYear.zeroCounts ? " zero counts" : ""));
        // A row kept by an earlier case, such as the first one's 1234, would otherwise turn up in
        // this case's result.
        Run("DELETE * FROM [Form 911]");
        // Name and Paid are left unset, so apart from the prior-year amount the row has no entry
        // that could keep it from counting as blank.
        Run(QStringLiteral("INSERT INTO [Form 911] ([Group Name],[Group ID],[Paid - P],[Flag],[Proformaed]) "
                           "VALUES ('Payments',9111,%1,True,%2)")
                .arg(QLatin1String(c.prior), QLatin1String(c.proForma)));
        DeclaredDetailForm form(*c.spec);
        QTimer::singleShot(0, [&] { QTest::mouseClick(form.OkButton(), Qt::LeftButton); });
        // The row is read only after the call returns, because a blank item is deleted as the form
        // closes.
        EXPECT_EQ(OpenDetailForm(form, &button), c.handed);
        EXPECT_EQ(Column("SELECT [Paid - P] FROM [Form 911]"), c.left);
    }
}

} // namespace
