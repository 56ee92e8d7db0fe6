// The Miscellaneous category form driven as a user drives it.

#include "tests/Categories/miscellaneous/MiscFormFixture.h"

#include "PLGlobal/utilities/CGenericSS.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "platform/spread/Spread.h"
#include "platform/values/VbFunctions.h"
#include "tests/Categories/formkit/SheetKeyRuns.h"

#include <QTimer>

namespace {

using EngineTest::Answer;

// The headers of the sheet's grid while it shows; the sheet is then cancelled.
void ReadHeadersAndCancel(CGenericSS &sheet, QStringList &headers)
{
    // Runs once the sheet's own event loop turns, so call this before pressing the button. Both
    // references must stay alive until that press returns.
    QTimer::singleShot(0, [&sheet, &headers] {
        frmGenericSS *window = sheet.Window();
        ASSERT_NE(window, nullptr);
        // Cleared so that one list can serve several readings.
        headers.clear();
        for (int c = 1; c <= window->ss->MaxCols(); ++c) {
            // Row 0 holds the headers and columns count from 1; Text() reads the cell that SetRow
            // and SetCol chose.
            window->ss->SetRow(0);
            window->ss->SetCol(c);
            headers << window->ss->Text();
        }
        // Cancelling ends the sheet and lets the press return, with `headers` already filled.
        window->cmdCancel->click();
    });
}

TEST_F(MiscFormTest, RefundPanelMakesItsFirstRefundAndKeepsItsYearAsTwoDigits)
{
    Open();
    // State 0 is a tab in use and 1 one that is not: the refund tab goes from 1 to 0 with the Yes
    // below.
    EXPECT_EQ(form->tabCategory()->TabState(5), 0); // preset in use
    EXPECT_EQ(form->tabCategory()->TabState(1), 1);
    Answer(Get<YesNo>("oppStateTax"), true);
    EXPECT_EQ(form->tabCategory()->TabState(1), 0);
    ASSERT_TRUE(form->ShowPanel(1));
    FormKit::RepeatedList *refunds = form->List(QStringLiteral("rpt1"));
    // The first refund is there without the add button being pressed, and the list that would
    // choose among refunds stays hidden while there is one.
    ASSERT_EQ(refunds->Count(), 1);
    EXPECT_EQ(refunds->Combo()->List(0), QStringLiteral("State Refund 1"));
    EXPECT_FALSE(refunds->Combo()->isVisibleTo(form));

    auto *year = Get<QComboBox>("cmbYearOfRefund");
    year->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, the signal of a user's pick, so it is emitted by
    // hand.
    emit year->activated(0);
    Get<CurrencyBox>("sicrStateRefund")->SetValue(Variant(310));
    CloseAndReopen();
    // Read after the file was closed and reopened: the list's first year is stored as "00", which
    // joins with the amount to "00/310".
    EXPECT_EQ(Column("SELECT [Tax Year] & '/' & [State Income Tax Refund] FROM [Form 299]"), QStringList{"00/310"});
    ASSERT_TRUE(form->ShowPanel(1));
    EXPECT_EQ(Get<QComboBox>("cmbYearOfRefund")->currentIndex(), 0);
}

TEST_F(MiscFormTest, RefundsFromTheAccountantCannotBeChangedOrRemoved)
{
    // The row has to be there before Open, which loads it. [Proformaed] marks it as coming from
    // the accountant.
    Run("INSERT INTO [Form 299] ([Group Name],[Group ID],[State],[Tax Year],[State Income Tax Refund],[Proformaed]) "
        "VALUES ('State & Local Tax Refunds',2991,'OH','2000',200,True)");
    // Stores the Yes for the refund panel directly, so that it can be shown without answering its
    // question.
    Run("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 7 AND [Panel #] = 1");
    Open();
    ASSERT_TRUE(form->ShowPanel(1));
    EXPECT_EQ(Get<QComboBox>("cmbYearOfRefund")->currentIndex(), 0); // "2000" reads as "00"
    EXPECT_FALSE(Get<CurrencyBox>("sicrStateRefund")->isEnabled());
    EXPECT_FALSE(Get<QComboBox>("cmbStateStRefund")->isEnabled());
    EXPECT_FALSE(Get<PicCommand>("cmdRemStRefund")->isEnabled());
    // The lock belongs to the refund and not to the panel: a newly added refund becomes the
    // current one and can be edited and removed.
    Get<PicCommand>("cmdAddStRefund")->SetValue(true);
    EXPECT_TRUE(Get<CurrencyBox>("sicrStateRefund")->isEnabled());
    EXPECT_TRUE(Get<PicCommand>("cmdRemStRefund")->isEnabled());
}

TEST_F(MiscFormTest, RemovingTheOnlyPayeeTurnsThePanelOff)
{
    Open();
    Answer(Get<YesNo>("oppAlimonyPd"), true);
    ASSERT_TRUE(form->ShowPanel(3));
    Type(Get("txtAliSpouseNamePd"), "Smith");
    // The list's entry follows the typed name at once, without a save.
    EXPECT_EQ(form->List(QStringLiteral("rpt3"))->Combo()->List(0), QStringLiteral("Smith"));

    // Holding data, the panel's question refuses No.
    ASSERT_TRUE(form->ShowPanel(0));
    // The answer is queued before the action that brings up the message.
    script.answer(vbOK);
    Answer(Get<YesNo>("oppAlimonyPd"), false);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("Please go to the Alimony Paid panel and delete all data before changing this answer."));
    // The refused No is put back to Yes.
    EXPECT_EQ(Get<YesNo>("oppAlimonyPd")->Value(), KivControls::Yes);

    ASSERT_TRUE(form->ShowPanel(3));
    script.answer(vbYes);
    Get<PicCommand>("cmdRemoveAlimonyPd")->SetValue(true);
    // last() is used because the refusal above is still the first message in the script.
    EXPECT_EQ(script.shown().last().text, QStringLiteral("Are you sure you want to remove Smith?"));
    // Confirming does three things: it returns to the first panel, sets the question to No and
    // deletes the row.
    EXPECT_EQ(form->tabCategory()->ActiveTab(), 0);
    EXPECT_EQ(Get<YesNo>("oppAlimonyPd")->Value(), KivControls::No);
    EXPECT_TRUE(Column("SELECT [Group Name] FROM [Form 291]").isEmpty());
}

TEST_F(MiscFormTest, PaidAlimonyKeepsCityAndZipAsOneLineAndReceivedRowsAreMarked)
{
    Open();
    Answer(Get<YesNo>("oppAlimonyPd"), true);
    ASSERT_TRUE(form->ShowPanel(3));
    Type(Get("txtCityStZIPResAliPaid"), "Springfield");
    Type(Get("txtZIPCode"), "62701");
    // Moving the focus ends the edit of the ZIP box, so the joined line can be queried without
    // UpdateData.
    Get("txtAliSpouseNamePd")->setFocus();
    EXPECT_EQ(Column("SELECT [State Use 2] FROM [Form 291] WHERE [Group Name] = 'Alimony'"),
              QStringList{"Springfield, 62701"});

    ASSERT_TRUE(form->ShowPanel(0));
    Answer(Get<YesNo>("oppAlimonyRec"), true);
    ASSERT_TRUE(form->ShowPanel(4));
    Type(Get("txtAliSpouseNameRec"), "Jones");
    // The name box still has the focus here, so its text is stored by an explicit save before the
    // query.
    form->UpdateData(true);
    // The paid row has neither a last name nor a mark and reads "/"; the received one reads
    // "Jones/X".
    EXPECT_EQ(Column("SELECT [Recipient's Last Name] & '/' & [X if Alimony Rec] FROM [Form 291] ORDER BY [Sort ID]"),
              (QStringList{"/", "Jones/X"}));
}

TEST_F(MiscFormTest, StoredValuesOfTwoPlacesComeBackThroughTheForm)
{
    // The carryover only in its form row, the refund use only in its box.
    Run("INSERT INTO [Form 291] ([Group Name],[Group ID],[Amount]) VALUES ('NOLCarryover',2917,1800)");
    // Writes the value 4 to box 40 of form 331 and leaves the form's own row without it.
    store->SetFormRecord(331, "Other Data", {Variant("40"), Variant("4")});
    Open();
    EXPECT_EQ(CCur(Get<CurrencyBox>("curNOLCarryover")->Value()), CCur(Variant(1800)));
    // Holds right after Open: loading has already carried the box's value into the form row.
    EXPECT_EQ(Column("SELECT [Refund Use] FROM [Form 332] WHERE [Group Name] = 'Miscellaneous'"), QStringList{"4"});
    form->UpdateData(false);
    // The carryover ends up in both places, as 1800 in its row and as "1800.00" in box 79.
    EXPECT_EQ(Column("SELECT [Amount] FROM [Form 291] WHERE [Group Name] = 'NOLCarryover'"), QStringList{"1800"});
    EXPECT_EQ(Column("SELECT [Value] FROM [Other Data] WHERE [Form] = 300 AND [Box] = '79'"), QStringList{"1800.00"});
}

// With the library's shared dialogs, as the main program starts them.
class MiscSheetsTest : public MiscFormTest {
protected:
    // StartRootObject comes last because it needs the store and categories of the base SetUp;
    // without it the sheet's dialog is not available to the tests.
    void SetUp() override
    {
        MiscFormTest::SetUp();
        if (HasFatalFailure())
            return;
        StartRootObject();
    }
};

TEST_F(MiscSheetsTest, SheetsShowThePersonAndPriorColumnsOnlyWhenTheyApply)
{
    CGenericSS *sheet = utilities->GenericSS();
    ASSERT_NE(sheet, nullptr);
    Open();
    Answer(Get<YesNo>("oppOthIncome"), true);
    ASSERT_TRUE(form->ShowPanel(6));
    Answer(Get<YesNo>("oppOtherIncome"), true);
    QStringList headers;
    ReadHeadersAndCancel(*sheet, headers);
    // Returns once the queued callback has cancelled the sheet, so `headers` can be checked on the
    // next line.
    Get<PicCommand>("cmdOtherIncome")->SetValue(true);
    EXPECT_EQ(headers, (QStringList{"Nature and Source of Income", "Amount"}));

    // Changed while the form is open: the columns are chosen at each press. Filing status 2 brings
    // the recipient column and the entry brings the prior year.
    store->SetFilingStatus(2);
    store->SetMiscEntry(QStringLiteral("Other Income Proformaed"), true);
    ReadHeadersAndCancel(*sheet, headers);
    Get<PicCommand>("cmdOtherIncome")->SetValue(true);
    EXPECT_EQ(headers, (QStringList{"Nature and Source of Income", "Amount", "Recipient of Income", "Prior Year"}));
}

// The two sheets with the accountant's data: a locked prior-year column
// after the amount. Tab from a line's amount goes on to the next line's
// description, Enter down the amounts stays in the column; each value is
// stored on the line typed for it, last year's amount is kept and no locked
// cell takes a key.
struct MiscSheet {
    const char *name;
    // Question on the first panel whose Yes makes `panel` available.
    const char *gate;
    int panel;
    // `question` is answered Yes on the panel before `button` is pressed; `flag` names the entry
    // that says prior-year data exists.
    const char *question, *button, *flag;
    const char *code;  // the rows' code ("" none, '6' a student loan)
    const char *prior; // the prior-year field
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the
// struct's raw bytes.
void PrintTo(const MiscSheet &sheet, std::ostream *out) { *out << sheet.name; }

class MiscSheetKeysTest : public MiscSheetsTest, public ::testing::WithParamInterface<MiscSheet> {};

TEST_P(MiscSheetKeysTest, TabAndEnterPassOverThePriorYearColumn)
{
    const MiscSheet &s = GetParam();
    store->SetMiscEntry(QLatin1String(s.flag), true);
    // %1 is the prior-year field and %2 the code, quoted only when there is one: the student loan
    // row gets '6', the other income row a bare Null. Last year's amount is 5 in both.
    Run(QStringLiteral("INSERT INTO [Form 291] ([Group Name],[Group ID],[Nature and Source],[Code],%1) "
                       "VALUES ('Other Income and Adjustments',2916,'Prize',%2,5)")
            .arg(QLatin1String(s.prior), *s.code ? QStringLiteral("'%1'").arg(QLatin1String(s.code)) : QStringLiteral("Null")));
    Open();
    Answer(Get<YesNo>(s.gate), true);
    ASSERT_TRUE(form->ShowPanel(s.panel));
    Answer(Get<YesNo>(s.question), true);
    // In this SQL & joins a Null as empty text, so a line without a prior amount ends in a bare
    // "|".
    const QString stored = QStringLiteral("SELECT [Nature and Source] & '|' & [Amount] & '|' & %1 FROM [Form 291] WHERE "
                                          "[Group Name] = 'Other Income and Adjustments' ORDER BY [Nature and Source]")
                               .arg(QLatin1String(s.prior));

    // Starts at row 1, column 2. Tab after 110 skips the locked column to row 2, column 1 for
    // "Line", the next Tab reaches its amount for 120, and the last one ends at row 3, column 1.
    EngineTest::TypeIntoSheet({{1, 2, Qt::Key_Tab, {"110", "Line", "120"}, 3, 1}});
    Get<PicCommand>(s.button)->SetValue(true);
    EXPECT_EQ(Column(stored), (QStringList{"Line|120|", "Prize|110|5"}));

    // Enter stays in column 2: 1110 goes to row 1, 1120 to row 2, and the cursor ends at row 3,
    // column 2. Both lines were stored by the first round, so their amounts are replaced.
    EngineTest::TypeIntoSheet({{1, 2, Qt::Key_Return, {"1110", "1120"}, 3, 2}});
    Get<PicCommand>(s.button)->SetValue(true);
    EXPECT_EQ(Column(stored), (QStringList{"Line|1120|", "Prize|1110|5"}));
}

// The last argument names each case after its sheet; GoogleTest accepts only letters, digits and
// underscores there, so keep `name` to those.
INSTANTIATE_TEST_SUITE_P(
    EverySheet, MiscSheetKeysTest,
    ::testing::Values(MiscSheet{"OtherIncome", "oppOthIncome", 6, "oppOtherIncome", "cmdOtherIncome",
                                "Other Income Proformaed", "", "[Prior Year]"},
                      MiscSheet{"StudentLoan", "oppOtherExp", 2, "oppStudentLoan", "cmdStudentLoan",
                                "Student Loan Proformaed", "6", "[Prior]"}),
    [](const ::testing::TestParamInfo<MiscSheet> &info) { return std::string(info.param.name); });

} // namespace
