// The Miscellaneous category's data rules over a client database made from
// the template: pre-answering, the two-store values, federal estimated
// payments, the state list and the detail forms' completion rules.

#include "Categories/miscellaneous/MiscellaneousDataRules.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"
#include "tests/support/QStringPrinter.h"

#include "PLGlobal/clientdata/Resources.h"
#include "platform/dao/Recordset.h"
#include "platform/values/VbFunctions.h"

namespace {

using namespace Miscellaneous;

// Results are mostly read back from the tables with SQL, so a rule that returns the right value
// but stores the wrong one still fails. The helpers fix the keys the rules store under: category 7
// for the panels and form name 'Misccat' for the controls.
class MiscellaneousDataRulesTest : public StoreTest {
protected:
    // Panels 5 and 8 are left out of this list, so a test that cares about panel 5 has to query it
    // separately.
    QStringList AnsweredPanels()
    {
        return Column("SELECT [Panel #] FROM [Panel Status] WHERE [Category #] = 7 AND [Panel #] > 0 AND "
                      "[Panel #] <> 5 AND [Panel #] <> 8 AND [Answer] = 'Y' ORDER BY [Panel #]");
    }
    // The answer and the value are joined by a slash: "Y/" is a question answered yes with no
    // value, "/1" a button with value 1 and no answer. An empty list means the control has no row
    // at all.
    QStringList Stored(const QString &control)
    {
        return Column(QStringLiteral("SELECT [YesNo] & '/' & [Value] FROM [Cmp/YN] WHERE [Form Name] = 'Misccat' "
                                     "AND [Control Name] = '%1'")
                          .arg(control));
    }
    QString Misc(const char *keyword) { return store->GetMiscEntry(QLatin1String(keyword)).toString(); }
};

TEST_F(MiscellaneousDataRulesTest, PreAnswerOfAnEmptyClientAnswersNothing)
{
    // The result tells whether anything was found to answer. With no data the controls get no
    // rows, rather than rows holding a No.
    EXPECT_FALSE(PreAnswer(*store));
    EXPECT_TRUE(AnsweredPanels().isEmpty());
    EXPECT_TRUE(Column("SELECT [Control Name] FROM [Cmp/YN]").isEmpty());
}

TEST_F(MiscellaneousDataRulesTest, PreAnswerTurnsOnThePanelsAndDetailQuestionsOfImportedRows)
{
    Run("INSERT INTO [Form 299] ([Group Name],[State]) VALUES ('State & Local Tax Refunds','OH')");
    Run("INSERT INTO [Form 299] ([Group Name],[State]) VALUES ('Prior Year Info','OH')");
    // Without an X in [X If Alimony Rec] the row counts as alimony paid and turns on panel 3; the
    // next test sets the X and gets panel 4.
    Run("INSERT INTO [Form 291] ([Group Name],[Amount]) VALUES ('Alimony',1200)");
    Run("INSERT INTO [Form 332] ([Group Name],[Payment 1]) VALUES ('Federal Tax Payments',500)");
    // The code decides which question this group answers: 6 answers the student loan question and
    // leaves other income alone, while 2, in the next test, answers other income.
    Run("INSERT INTO [Form 291] ([Group Name],[Code],[Amount]) VALUES ('Other Income and Adjustments','6',300)");
    Run("INSERT INTO [Form 291] ([Group Name],[Total UnEmploymt Rec]) VALUES ('Unemployment',4000)");
    Run("INSERT INTO [Form 324] ([Group Name],[TSJ]) VALUES ('Education Credits','S')");
    // This row already has a credit code and names a dependent instead of a TSJ, so it must keep
    // its 2 and end with an empty print code.
    Run("INSERT INTO [Form 324] ([Group Name],[Dependent Number],[Education Credit Code]) "
        "VALUES ('Education Credits',2,'2')");

    EXPECT_TRUE(PreAnswer(*store));

    // The refund row without an amount left the list; the prior-year row still turns panel 1 on.
    EXPECT_EQ(Column("SELECT [Group Name] FROM [Form 299] ORDER BY [Group Name]"),
              (QStringList{"L-State & Local Tax Refunds", "Prior Year Info"}));
    EXPECT_EQ(AnsweredPanels(), (QStringList{"1", "2", "3", "6"}));
    // AnsweredPanels skips panel 5, so the federal payment's effect on it is checked here.
    EXPECT_EQ(Column("SELECT [Answer] FROM [Panel Status] WHERE [Category #] = 7 AND [Panel #] = 5"), QStringList{"Y"});
    for (const char *question : {"oppItemizeLstYr", "oppFedEstPayments", "oppUnemploymt", "oppStudentLoan", "oppEducation"})
        EXPECT_EQ(Stored(QLatin1String(question)), QStringList{"Y/"}) << question;
    // A question and its button are stored as separate rows: the question holds the Y, the button
    // holds the value 1.
    for (const char *button : {"cmdItemizeLstYr", "cmdFedEstPayments", "cmdUnemploymt", "cmdStudentLoan", "cmdEducation"})
        EXPECT_EQ(Stored(QLatin1String(button)), QStringList{"/1"}) << button;
    // The only row in the other income group has code 6, which belongs to student loans, so this
    // question must stay without a row.
    EXPECT_TRUE(Stored("oppOtherIncome").isEmpty());
    EXPECT_TRUE(Stored("oppStateTaxInfo").isEmpty());
    EXPECT_TRUE(Stored("oppAdoption").isEmpty());
    EXPECT_EQ(Misc("Student Loan Proformaed"), QStringLiteral("True"));
    EXPECT_TRUE(Misc("Other Income Proformaed").isEmpty());

    // Education rows get the Hope credit when they have no code, and the person's print code.
    EXPECT_EQ(Column("SELECT [Education Credit Code] & '/' & [Print TSJ] FROM [Form 324] ORDER BY [Sort ID]"),
              (QStringList{"1/S", "2/"}));
}

TEST_F(MiscellaneousDataRulesTest, PreAnswerTellsAlimonyReceivedFromPaidAndAnswersStatesAndDirectDeposit)
{
    Run("INSERT INTO [Form 291] ([Group Name],[X If Alimony Rec],[Amount]) VALUES ('Alimony','X',900)");
    Run("INSERT INTO [State Tax Info] ([State Name],[State Code]) VALUES ('Ohio','OH')");
    Run("INSERT INTO [Form 291] ([Group Name],[Code],[Amount]) VALUES ('Other Income and Adjustments','2',50)");
    Run("INSERT INTO [Form 491] ([Group Name],[Dep Acct No]) VALUES ('Direct Deposit Info','12345')");
    // The group name alone is enough here: the row has no amount, yet cmdAdoption gets its 1.
    Run("INSERT INTO [Form 323] ([Group Name]) VALUES ('Adoption Expenses')");

    EXPECT_TRUE(PreAnswer(*store));
    // Panel 4 is there and 3 is not, because the alimony row carries the X. The state row shows in
    // oppStateTaxInfo below and not in this list.
    EXPECT_EQ(AnsweredPanels(), (QStringList{"2", "4", "6", "7"}));
    EXPECT_EQ(Stored("oppStateTaxInfo"), QStringList{"Y/"});
    EXPECT_EQ(Stored("oppOtherIncome"), QStringList{"Y/"});
    EXPECT_EQ(Stored("cmdAdoption"), QStringList{"/1"});
    EXPECT_EQ(Misc("Other Income Proformaed"), QStringLiteral("True"));
}

TEST_F(MiscellaneousDataRulesTest, NetOperatingLossIsReadFromEitherStoreAndWrittenToBoth)
{
    // Only the form row holds it: reading it must not lose it on the next save.
    Run("INSERT INTO [Form 291] ([Group Name],[Group ID],[Amount]) VALUES ('NOLCarryover',2917,4500)");
    // [Other Data] has no box yet, so the value has to come from the form row.
    const Variant loaded = LoadNolCarryover(*store);
    ASSERT_FALSE(loaded.isNull());
    // Both sides go through CCur so that the amounts are compared as currency, whatever type the
    // load returned.
    EXPECT_EQ(CCur(loaded), CCur(Variant(4500)));
    SaveNolCarryover(*store, loaded);
    EXPECT_EQ(Column("SELECT [Amount] FROM [Form 291] WHERE [Group Name] = 'NOLCarryover'"), QStringList{"4500"});
    // The two stores differ in form: the row gives 4500, the box holds text with two decimals,
    // 4500.00.
    EXPECT_EQ(Column("SELECT [Value] FROM [Other Data] WHERE [Form] = 300 AND [Box] = '79'"), QStringList{"4500.00"});

    // The box wins over the row; a cleared amount leaves neither.
    Run("UPDATE [Other Data] SET [Value] = '-1200' WHERE [Form] = 300");
    // The row still holds 4500 at this point, so -1200 can only come from the box. A negative
    // amount comes through with its sign.
    EXPECT_EQ(CCur(LoadNolCarryover(*store)), CCur(Variant(-1200)));
    // Null has to clear both places. If the form row stayed, the next load would fall back to it
    // and bring the old amount back.
    SaveNolCarryover(*store, Variant::null());
    EXPECT_TRUE(LoadNolCarryover(*store).isNull());
    EXPECT_TRUE(Column("SELECT [Amount] FROM [Form 291] WHERE [Group Name] = 'NOLCarryover'").isEmpty());
    EXPECT_TRUE(Column("SELECT [Value] FROM [Other Data] WHERE [Form] = 300").isEmpty());
}

TEST_F(MiscellaneousDataRulesTest, RefundUseGoesToItsBoxAndTheMiscellaneousRow)
{
    // The row exists before the first save, and the checks expect a list of exactly one code, so a
    // save that added a second row would fail.
    Run("INSERT INTO [Form 332] ([Group Name],[Group ID]) VALUES ('Miscellaneous',3322)");
    EXPECT_TRUE(LoadRefundUse(*store).isNull());
    // A single space is a code in its own right: it must come back as a space and not turn into
    // Null or empty text.
    for (const char *code : {"4", " ", "1"}) {
        SaveRefundUse(*store, Variant(QString::fromLatin1(code)));
        EXPECT_EQ(LoadRefundUse(*store).toString(), QLatin1String(code));
        EXPECT_EQ(Column("SELECT [Refund Use] FROM [Form 332] WHERE [Group Name] = 'Miscellaneous'"),
                  QStringList{QLatin1String(code)});
    }
    // Saving Null empties the code but keeps the row, which is why the query still returns one
    // entry, an empty one.
    SaveRefundUse(*store, Variant::null());
    EXPECT_TRUE(LoadRefundUse(*store).isNull());
    EXPECT_EQ(Column("SELECT [Refund Use] FROM [Form 332] WHERE [Group Name] = 'Miscellaneous'"), QStringList{""});
}

TEST_F(MiscellaneousDataRulesTest, LoadingCopiesAStoredRefundUseIntoTheRow)
{
    Run("INSERT INTO [Form 332] ([Group Name],[Group ID]) VALUES ('Miscellaneous',3322)");
    // A 4 is copied as it is, 0 and a space both become a space, and 7, which is not an accepted
    // code, becomes Null.
    const struct {
        const char *stored;
        const char *row; // "-": Null
    } cases[] = {{"4", "4"}, {"0", " "}, {" ", " "}, {"7", "-"}};
    for (const auto &c : cases) {
        // The value is stored without SaveRefundUse, so what the row shows afterwards is the work
        // of CopyRefundUse.
        store->SetFormRecord(331, "Other Data", {Variant("40"), Variant(QString::fromLatin1(c.stored))});
        CopyRefundUse(*store);
        const QString expected = QLatin1String(c.row) == QLatin1String("-") ? QString() : QLatin1String(c.row);
        // The cases share one row, so the last one also shows that an unaccepted code wipes the
        // space left by the case before it.
        EXPECT_EQ(Column("SELECT [Refund Use] FROM [Form 332] WHERE [Group Name] = 'Miscellaneous'"),
                  QStringList{expected}) << c.stored;
    }
    // Nothing stored selects nothing: the row keeps its code.
    Run("UPDATE [Form 332] SET [Refund Use] = '1'");
    Run("DELETE * FROM [Other Data]");
    // A missing value differs from an unaccepted one: the 7 above cleared the row, whereas here
    // the 1 must survive.
    CopyRefundUse(*store);
    EXPECT_EQ(Column("SELECT [Refund Use] FROM [Form 332] WHERE [Group Name] = 'Miscellaneous'"), QStringList{"1"});
}

TEST_F(MiscellaneousDataRulesTest, SmallRulesOfTheCategoryForm)
{
    // The index counts back from 2000, for two or four digits: 2000 gives 0, 1999 gives 1, 1998
    // gives 2. Other years and empty text give -1, no choice.
    const struct {
        const char *year;
        int index;
    } years[] = {{"00", 0}, {"2000", 0}, {"99", 1}, {"1999", 1}, {"98", 2}, {"1998", 2}, {"97", -1}, {"", -1}, {"01", -1}};
    for (const auto &year : years)
        EXPECT_EQ(RefundYearIndex(QLatin1String(year.year)), year.index) << year.year;

    EXPECT_EQ(CityAndZip("Springfield", "62701"), QStringLiteral("Springfield, 62701"));
    // The comma and space stay even when the city is empty.
    EXPECT_EQ(CityAndZip("", "62701"), QStringLiteral(", 62701"));
    // Each flag narrows the text: from 53 the first alone gives 35, the second alone 39, and both
    // together 25.
    EXPECT_EQ(SheetTextWidth(true, true), 25);
    EXPECT_EQ(SheetTextWidth(true, false), 35);
    EXPECT_EQ(SheetTextWidth(false, true), 39);
    EXPECT_EQ(SheetTextWidth(false, false), 53);

    // Zero and Null amounts count alike and give no code. A nonzero amount gives 3, and a 3 passed
    // as the second argument holds even when the amount is zero.
    EXPECT_EQ(WithholdingCode(Variant(0), Variant::null()), QString());
    EXPECT_EQ(WithholdingCode(Variant::null(), Variant::null()), QString());
    EXPECT_EQ(WithholdingCode(Variant(12.5), Variant::null()), QStringLiteral("3"));
    EXPECT_EQ(WithholdingCode(Variant(0), Variant(3)), QStringLiteral("3"));
}

TEST_F(MiscellaneousDataRulesTest, FederalPaymentsPackFourARowAndComeBackInGridOrder)
{
    // The grid must have at least 20 rows, since index 19 is filled below.
    QList<GridPayment> grid(PaymentRows);
    grid[0] = {"500.00", "04/16/01"};
    grid[1] = {"600.00", "06/15/01"};
    grid[6] = {"700.00", "01/15/02"};
    grid[19] = {"50.00", ""};
    SaveFederalPayments(*store, grid);

    // The 500 and 600 take two places of the first stored row and leave two empty. The 700 from
    // grid index 6 starts the second row, and the 50 from index 19 closes up beside it.
    EXPECT_EQ(Column("SELECT [Payment 1] & '|' & [Payment 2] & '|' & [Payment 3] & '|' & [Payment 4] & '|' & "
                     "[Date 1] & '|' & [Date 2] & '|' & [Date 3] FROM [Form 332] WHERE [Group Name] = "
                     "'Federal Tax Payments' ORDER BY [Sort ID]"),
              (QStringList{"500|600|||04/16/01|06/15/01|", "700|50|||01/15/02||"}));
    EXPECT_EQ(Column("SELECT [Group ID] FROM [Form 332] WHERE [Group Name] = 'Federal Tax Payments'"),
              (QStringList{"3321", "3321"}));

    QList<GridPayment> again = OpenFederalPayments(*store);
    // The size is asserted first because the lines below index up to 19.
    ASSERT_EQ(again.size(), PaymentRows);
    EXPECT_EQ(again[0], (GridPayment{"500.00", "04/16/01"}));
    // An unused place opens fully empty: once payments are stored, no default due date is filled
    // in.
    EXPECT_EQ(again[2], GridPayment{});
    // Stored row and place give the grid index, four to a row: the second row's first place is 4 x
    // 1 + 0 = 4. The 700 therefore returns at index 4, not at 6 where it was entered.
    EXPECT_EQ(again[4], (GridPayment{"700.00", "01/15/02"}));
    EXPECT_EQ(again[5], (GridPayment{"50.00", ""}));
    EXPECT_EQ(again[19], GridPayment{});

    // Fewer rows the next time: the second stored row goes.
    grid = again;
    // These two were the whole content of the second stored row. Saving must delete that row, or
    // the old payments would come back on the next open.
    grid[4] = grid[5] = {};
    SaveFederalPayments(*store, grid);
    EXPECT_EQ(Column("SELECT [Payment 1] FROM [Form 332] WHERE [Group Name] = 'Federal Tax Payments'"),
              QStringList{"500"});
}

TEST_F(MiscellaneousDataRulesTest, DefaultDueDatesFillTheFirstRowsUntilPaymentsAreSaved)
{
    QList<GridPayment> grid = OpenFederalPayments(*store);
    // With nothing stored, the first four rows open with a due date and no amount; row 4 onward
    // gets none.
    EXPECT_EQ(grid[0], (GridPayment{"", "04/16/01"}));
    EXPECT_EQ(grid[3], (GridPayment{"", "01/15/02"}));
    EXPECT_EQ(grid[4], GridPayment{});

    // Saved once, cleared dates stay cleared.
    grid[0].amount = QStringLiteral("100");
    grid[1].date.clear();
    SaveFederalPayments(*store, grid);
    // Row 1 had only a default date, which was cleared. The stored payment in row 0 is enough to
    // stop the defaults from being filled in again.
    EXPECT_EQ(OpenFederalPayments(*store)[1], GridPayment{});

    // Deleting removes the stored rows, so the next open is a first open again and row 1 regains
    // 06/15/01.
    DeleteFederalPayments(*store);
    EXPECT_TRUE(Column("SELECT [Group Name] FROM [Form 332] WHERE [Group Name] = 'Federal Tax Payments'").isEmpty());
    EXPECT_EQ(OpenFederalPayments(*store)[1], (GridPayment{"", "06/15/01"}));
}

TEST_F(MiscellaneousDataRulesTest, StateDueDatesFallBackToTheFederalOnes)
{
    // Virginia has a first date of its own, 05/01/01; Ohio gets 04/16/01, the same as the federal
    // default.
    EXPECT_EQ(DueDates(store->CurrentDatabase(), "VA", "Virginia"),
              (QStringList{"05/01/01", "06/15/01", "09/17/01", "01/15/02"}));
    EXPECT_EQ(DueDates(store->CurrentDatabase(), "OH", "Ohio"),
              (QStringList{"04/16/01", "06/15/01", "09/17/01", "01/15/02"}));

    Run("INSERT INTO [State Due Dates] ([State Code],[State Name],[Due Date]) VALUES ('ZZ','Twice',#4/30/2001#)");
    Run("INSERT INTO [State Due Dates] ([State Code],[State Name],[Due Date]) VALUES ('ZZ','Twice',#10/31/2001#)");
    QList<GridPayment> grid(PaymentRows);
    // A date already in the grid wins: row 1 keeps 11/01/01 although the state's second date is
    // 10/31/01.
    grid[1].date = QStringLiteral("11/01/01");
    FillDueDates(grid, DueDates(store->CurrentDatabase(), "ZZ", "Twice"));
    EXPECT_EQ(grid[0].date, QStringLiteral("04/30/01"));
    EXPECT_EQ(grid[1].date, QStringLiteral("11/01/01"));
    // A state with two dates of its own fills two rows only; the federal dates do not make up the
    // other two.
    EXPECT_TRUE(grid[2].date.isEmpty());
}

TEST_F(MiscellaneousDataRulesTest, ExtensionCompletion)
{
    const Variant none = Variant::null();
    const Variant amount(250), date(QStringLiteral("04/16/2001"));
    // Two empty pairs are not complete: at least one pair needs both its amount and its date.
    EXPECT_FALSE(ExtensionComplete({{none, none}, {none, none}}));
    EXPECT_TRUE(ExtensionComplete({{amount, date}, {none, none}}));
    EXPECT_TRUE(ExtensionComplete({{amount, date}, {amount, date}}));
    // An amount without its date leaves it partial even with the other pair whole.
    EXPECT_FALSE(ExtensionComplete({{amount, none}, {amount, date}}));
    EXPECT_FALSE(ExtensionComplete({{none, date}, {none, none}}));

    // State extension: only what is shown counts, the taxpayer's column alone too.
    EXPECT_TRUE(StateExtensionComplete(false, true, {amount, date}, {none, none}));
    // The second flag says whether dates count. Here they do, so an amount alone is not enough; in
    // the next case they do not, and it is.
    EXPECT_FALSE(StateExtensionComplete(false, true, {amount, none}, {none, none}));
    EXPECT_TRUE(StateExtensionComplete(false, false, {amount, none}, {amount, date}));
    // The first flag says whether the second pair counts. It is false here, so the amount in that
    // pair is ignored and nothing is left; with true, in the next case, the same amount completes
    // the form.
    EXPECT_FALSE(StateExtensionComplete(false, false, {none, none}, {amount, none}));
    EXPECT_TRUE(StateExtensionComplete(true, false, {none, none}, {amount, none}));
    // With both pairs and dates counting, one whole pair does not make up for an amount without
    // its date in the other.
    EXPECT_FALSE(StateExtensionComplete(true, true, {amount, date}, {amount, none}));
}

TEST_F(MiscellaneousDataRulesTest, NonDependentsAreNumberedBelowTheLowest)
{
    Database &db = store->CurrentDatabase();
    EXPECT_EQ(NextNdNumber(db), -1);
    Run("INSERT INTO [Form 323] ([Group Name],[ND Number]) VALUES ('Non-Dependents',-1)");
    EXPECT_EQ(NextNdNumber(db), -2);
    Run("INSERT INTO [Form 323] ([Group Name],[ND Number]) VALUES ('Non-Dependents',-3)");
    // The next number is one below the lowest in use, so gaps are not filled: -1 and -3 give -4,
    // although -2 is free.
    EXPECT_EQ(NextNdNumber(db), -4);
    Run("DELETE * FROM [Form 323] WHERE [ND Number] = -3");
    // Only the rows present count, so with -3 deleted the lowest is -1 again.
    EXPECT_EQ(NextNdNumber(db), -2);
    // Expense rows carrying a number do not count.
    Run("INSERT INTO [Form 323] ([Group Name],[ND Number]) VALUES ('Adoption Expenses',-9)");
    EXPECT_EQ(NextNdNumber(db), -2);
}

TEST_F(MiscellaneousDataRulesTest, StateCandidatesSkipStatesWithoutReturnsAndThoseListed)
{
    Resources::LoadResourceTables(true);
    const QStringList all = StateCandidates(Resources::StateNames(), {});
    // Plain New Hampshire is skipped because two entries for its separate returns stand in for it
    // at the end of the list. The empty name is dropped as well.
    for (const char *skipped : {"Texas", "Florida", "Alaska", "New Hampshire", "Guam", "Puerto Rico", "Various", ""})
        EXPECT_FALSE(all.contains(QLatin1String(skipped))) << skipped;
    EXPECT_TRUE(all.contains("Ohio"));
    EXPECT_EQ(all.count("Ohio"), 1);
    EXPECT_EQ(all.mid(all.size() - 2),
              (QStringList{"New Hampshire (Interest and Dividends)", "New Hampshire (Business Profits)"}));

    // Listed states are matched without regard to case. The two New Hampshire entries are separate
    // states here: listing one leaves the other on offer.
    const QStringList rest = StateCandidates(Resources::StateNames(), {"ohio", "New Hampshire (Business Profits)"});
    EXPECT_FALSE(rest.contains("Ohio"));
    EXPECT_TRUE(rest.contains("New Hampshire (Interest and Dividends)"));
    EXPECT_FALSE(rest.contains("New Hampshire (Business Profits)"));
    EXPECT_TRUE(StateCandidates(Resources::StateNames(), all).isEmpty());

    EXPECT_TRUE(IsHomeStateEntry("New Hampshire (Business Profits)", "New Hampshire"));
    EXPECT_TRUE(IsHomeStateEntry("Ohio", "ohio"));
    // A client without a home state matches no entry, and in the next line a name that merely
    // begins with the home state does not match either.
    EXPECT_FALSE(IsHomeStateEntry("Ohio", ""));
    EXPECT_FALSE(IsHomeStateEntry("New York", "New"));
    // The part in parentheses is ignored when the code is looked up.
    EXPECT_EQ(StateCodeOf("New Hampshire (Interest and Dividends)"), QStringLiteral("NH"));
    EXPECT_EQ(StateCodeOf("Ohio"), QStringLiteral("OH"));
}

TEST_F(MiscellaneousDataRulesTest, StateExtensionBoxesTakeTheLastValueOfTheStatesRows)
{
    Run("INSERT INTO [State Form Info] ([Form Number],[State Name],[Extension Box],[Extension Date Box]) "
        "VALUES (3601,'Erie',50,51)");
    Run("INSERT INTO [State Form Info] ([Form Number],[State Name],[Extension Date Box],[Extension-S Box]) "
        "VALUES (3602,'Erie',0,60)");
    // The two rows are merged field by field. The second row has no amount box, so 50 stays; its
    // date box of 0 replaces 51 and means no box; 60 adds the spouse's amount.
    const StateExtensionBoxes boxes = LoadStateExtensionBoxes(store->CurrentDatabase(), "Erie");
    EXPECT_TRUE(boxes.amount);
    EXPECT_FALSE(boxes.date);
    EXPECT_TRUE(boxes.spouseAmount);
    EXPECT_FALSE(boxes.spouseDate);
    // An unknown state gives four false values rather than an error.
    const StateExtensionBoxes none = LoadStateExtensionBoxes(store->CurrentDatabase(), "Nowhere");
    EXPECT_FALSE(none.amount || none.date || none.spouseAmount || none.spouseDate);
    // The template's states: a spouse column only where the return has one.
    EXPECT_TRUE(LoadStateExtensionBoxes(store->CurrentDatabase(), "Iowa").spouseAmount);
    EXPECT_FALSE(LoadStateExtensionBoxes(store->CurrentDatabase(), "Ohio").spouseAmount);
}

TEST_F(MiscellaneousDataRulesTest, EstimateLayoutsByStateAndMarriage)
{
    // Codes are matched without regard to case. Tennessee has its layout married or not, while KY
    // and VA fall back to Single when unmarried. An incomplete code such as T also gives Single.
    const struct {
        const char *code;
        bool married;
        EstimateLayout layout;
    } cases[] = {
        {"TN", false, EstimateLayout::Tennessee}, {"tn", true, EstimateLayout::Tennessee},
        {"UT", true, EstimateLayout::Utah},       {"KY", true, EstimateLayout::OwnReturns},
        {"KY", false, EstimateLayout::Single},    {"pa", true, EstimateLayout::OwnReturns},
        {"VA", true, EstimateLayout::ThreePersons}, {"DC", true, EstimateLayout::ThreePersons},
        {"VA", false, EstimateLayout::Single},    {"OH", true, EstimateLayout::Single},
        {"T", true, EstimateLayout::Single},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EstimateLayoutFor(QLatin1String(c.code), c.married), c.layout) << c.code << c.married;
    EXPECT_EQ(EstimateColumns(EstimateLayout::OwnReturns), 4);
    EXPECT_EQ(EstimateColumns(EstimateLayout::ThreePersons), 6);
}

TEST_F(MiscellaneousDataRulesTest, AClientsStatePaymentsAndMiscellaneousRowsComeBackFromItsRecallFile)
{
    Run("INSERT INTO [Form 101] ([Group Name],[Group ID],[First Name],[Filing Status],[State]) "
        "VALUES ('Taxpayer',1,'Pat','1','OH')");
    Run("INSERT INTO [State Tax Info] ([State Name],[State Code],[Prior Year Tax],[Extension],[Extension Date]) "
        "VALUES ('Ohio','OH',900,150,#4/15/2002#)");
    for (const char *row : {"1,250,#4/16/2001#", "2,300,#6/15/2001#"})
        Run(QStringLiteral("INSERT INTO [State Estimated Payments] ([State Name],[State Code],[Payment #],[Amount - T],"
                           "[Date - T]) VALUES ('Ohio','OH',%1)").arg(QLatin1String(row)));
    Run("INSERT INTO [Form 291] ([Group Name],[Group ID],[Recipient's Last Name],[Amount],[State Use 2]) "
        "VALUES ('Alimony',2915,'Smith',1200,'Springfield, 62701')");
    Run("INSERT INTO [Form 356] ([Group Name],[Group ID],[Payer],[Gross Winnings]) "
        "VALUES ('Gambling Information',3561,'Casino',800)");
    Run("INSERT INTO [Form 324] ([Group Name],[Group ID],[TSJ],[Education Credit Code],[Qualified Expenses]) "
        "VALUES ('Education Credits',3241,'T','1',2000)");
    // This is a function and not a list because it is run here and also handed to RecallRoundTrip.
    // Payments without an amount are filtered out, and the rest are sorted by date so that row
    // order cannot change the result.
    const auto rows = [this] {
        return Column("SELECT [Amount - T] & '|' & [Date - T] FROM [State Estimated Payments] WHERE NOT "
                      "ISNULL([Amount - T]) ORDER BY [Date - T]") +
               Column("SELECT [Recipient's Last Name] & '|' & [Amount] & '|' & [State Use 2] FROM [Form 291]") +
               Column("SELECT [Payer] & '|' & [Gross Winnings] FROM [Form 356]") +
               Column("SELECT [TSJ] & '|' & [Education Credit Code] & '|' & [Qualified Expenses] FROM [Form 324]");
    };
    const QStringList before = rows();
    // Two payments and one row each for alimony, gambling and education make five. Without this
    // check, failed inserts could leave empty lists that compare as equal.
    ASSERT_EQ(before.size(), 5);

    // The line breaks on both sides make each search match a whole line, so 150 cannot be found
    // inside a longer amount. The .20 line is the first of the two payments, 250.
    RecallRoundTrip("again.r1i", {.kept = rows, .written = [](const QByteArray &bytes) {
        // Ohio's form: the extension and its date go out with the payments.
        for (const char *line : {"\r\n.40  150\r\n", "\r\n.41  4/15/2002\r\n", "\r\n.20  250\r\n"})
            EXPECT_TRUE(bytes.contains(line)) << line;
    }});
}

} // namespace
