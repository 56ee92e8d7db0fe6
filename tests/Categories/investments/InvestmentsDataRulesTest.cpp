// The Investments category's data rules over a client database made from the
// master template: the combined interest and dividend rows split after an
// import and rebuilt before an export, the K-1 sheets' write-back, and the
// pre-answering of the panels.

#include "Categories/investments/InvestmentsDataRules.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/QueryRows.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

namespace {

// Checks how investment rows move between the combined table Form 151 and the grids in Forms 152
// and 153, how K-1 Data and the K-1 Junior sheet feed each other, and how panel answers,
// prior-year totals and comparison figures are worked out. Each store test inserts rows with Run,
// calls the Investments functions on the store and compares the rows read back as text, with
// columns joined by a bar. SplitB1 and ReCreateB1 move rows in opposite directions, while
// PreAnswer fills the sheet that CleanUp later writes back. Several functions are called twice,
// because a repeated run must not duplicate rows.
class InvestmentsDataRulesTest : public StoreTest {
protected:
    // The last argument is the text for a null field, so the expected lists can tell Null from an
    // empty string.
    QStringList Rows(const QString &sql) { return QueryRows(Db(), sql, QStringLiteral("Null")); }

    // The extra columns and values pair up by position and go into the statement as they are, so a
    // text value must bring its own quotes, as 'France' does. Each row gets Group ID 1511 and TSJ
    // 'T'.
    void AddCombined(const QString &group, const QString &source, const QString &columns = {},
                     const QString &values = {})
    {
        // The leading comma is added only when there is something to follow it. Passing all the
        // strings to one arg call fills the places in a single pass, so a percent sign in an
        // inserted text, as in "28% Capital Gain Distribution", is not taken for a place.
        Run(QStringLiteral("INSERT INTO [Form 151] ([Group Name],[Group ID],[Source],[TSJ]%1) VALUES ('%2',1511,'%3','T'%4)")
                .arg(columns.isEmpty() ? QString() : "," + columns, group, source,
                     values.isEmpty() ? QString() : "," + values));
    }

    // A question keeps its answer in YesNo and a button its status in Value; joining them gives
    // "Y" or "1" from one query. A control with no row, or with both columns null, comes back as
    // an empty string.
    QString Stored(const QString &control)
    {
        return Rows(QStringLiteral("SELECT [YesNo] & [Value] FROM [Cmp/YN] WHERE [Form Name] = 'Investmt' AND "
                                   "[Control Name] = '%1'")
                        .arg(control))
            .value(0);
    }

    // Joining with '' turns a Null answer into an empty string; otherwise Rows would return the
    // word Null.
    QString PanelAnswer(int panel)
    {
        return Rows(QStringLiteral("SELECT [Answer] & '' FROM [Panel Status] WHERE [Category #] = 4 AND [Panel #] = %1")
                        .arg(panel))
            .value(0);
    }
};

TEST_F(InvestmentsDataRulesTest, SplitMovesCombinedRowsToTheGridsByName)
{
    // The groups decide the target: both interest groups go to Form 152 and dividends to Form 153,
    // while the foreign account row belongs to neither and must stay.
    AddCombined("Interest Income", "First Bank", "[Savings/Loans Bank and Other],[Foreign Tax Amount]", "120,4");
    AddCombined("S-Interest Income", "Spouse Bank", "[US Bonds and Obligations]", "30");
    AddCombined("Dividend Income", "Index Fund", "[Ordinary Dividends],[28% Capital Gain Distribution - P]", "400,7");
    AddCombined("Foreign Accts or Trusts", "", "[Name of Foreign Country]", "'France'");
    // A row already in the grid, without marks, shows that the split adds to the grid and does not
    // rewrite what is there.
    Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Source]) VALUES ('Interest Income',1521,'Typed')");

    Investments::SplitB1(*store);

    // First Bank changes from Group ID 1511 to 1521, keeps its amounts under the same column names
    // and gets both marks; the typed row keeps Null in both.
    EXPECT_EQ(Rows("SELECT [Group Name],[Group ID],[Source],[TSJ],[Savings/Loans Bank and Other],"
                   "[US Bonds and Obligations],[Foreign Tax Amount],[Flag2],[OriginB1] FROM [Form 152]"),
              (QStringList{"Interest Income|1521|Typed|Null|Null|Null|Null|Null|Null",
                           "Interest Income|1521|First Bank|T|120|Null|4|True|True",
                           "S-Interest Income|1521|Spouse Bank|T|Null|30|Null|True|True"}));
    EXPECT_EQ(Rows("SELECT [Group Name],[Group ID],[Source],[Ordinary Dividends],[28% Capital Gain Distribution - P],"
                   "[Flag2],[OriginB1] FROM [Form 153]"),
              QStringList{"Dividend Income|1531|Index Fund|400|7|True|True"});
    // The income rows are moved, not copied, so only the foreign account row is left.
    EXPECT_EQ(Rows("SELECT [Group Name],[Name of Foreign Country] FROM [Form 151]"),
              QStringList{"Foreign Accts or Trusts|France"});

    // Nothing combined left: the grids stay as they are.
    const QStringList grids = Rows("SELECT * FROM [Form 152]") + Rows("SELECT * FROM [Form 153]");
    Investments::SplitB1(*store);
    EXPECT_EQ(Rows("SELECT * FROM [Form 152]") + Rows("SELECT * FROM [Form 153]"), grids);
}

// A row goes back only if Flag2 is set and its group is interest or dividends; the four rows cover
// a row that meets both conditions in each grid and one that fails each condition.
TEST_F(InvestmentsDataRulesTest, RebuildReturnsOnlyFlaggedRowsAndRunsOnce)
{
    // OriginB1 is False here although Flag2 is True, so the result shows whether the mark is
    // copied or set.
    Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Source],[Savings/Loans Bank and Other],[Flag2],[OriginB1]) "
        "VALUES ('Interest Income',1521,'Back',10,True,False)");
    Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Source],[Flag2]) VALUES ('Interest Income',1521,'Stays',False)");
    // Flagged, but not an income group, so it has to stay in Form 152.
    Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Name of Foreign Country],[Flag2]) "
        "VALUES ('Foreign Accts or Trusts',1522,'Peru',True)");
    Run("INSERT INTO [Form 153] ([Group Name],[Group ID],[Source],[Ordinary Dividends],[Flag2],[OriginB1]) "
        "VALUES ('S-Dividend Income',1531,'Fund',55,True,False)");

    Investments::ReCreateB1(*store);

    // Interest keeps its own origin mark; dividends go back marked.
    EXPECT_EQ(Rows("SELECT [Group Name],[Group ID],[Source],[Savings/Loans Bank and Other],[Ordinary Dividends],"
                   "[OriginB1] FROM [Form 151]"),
              (QStringList{"Interest Income|1511|Back|10|Null|False", "S-Dividend Income|1512|Fund|Null|55|True"}));
    // The Peru row has no Source; joining a Null with & gives nothing, hence the text that ends in
    // a colon.
    EXPECT_EQ(Rows("SELECT [Group Name] & ':' & [Source] FROM [Form 152]"),
              (QStringList{"Interest Income:Stays", "Foreign Accts or Trusts:"}));
    EXPECT_TRUE(Rows("SELECT * FROM [Form 153]").isEmpty());

    const QStringList combined = Rows("SELECT * FROM [Form 151]");
    // The flagged income rows have left the grids, so a second run must not add them to Form 151
    // again.
    Investments::ReCreateB1(*store);
    EXPECT_EQ(Rows("SELECT * FROM [Form 151]"), combined);
}

// A tax amount, foreign or U.S., is what holds a row in its grid; whether the row was imported or
// typed makes no difference. The same four rows serve both runs, so the first call must leave them
// untouched.
TEST_F(InvestmentsDataRulesTest, CleanUpSendsNewPayersBackButKeepsTaxedRowsInTheGrid)
{
    // From the accountant: one with a foreign tax, one without; one typed in.
    Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Source],[Foreign Tax Amount],[Flag2],[OriginB1]) "
        "VALUES ('Interest Income',1521,'Taxed',12,True,True)");
    Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Source],[Flag2],[OriginB1]) "
        "VALUES ('Interest Income',1521,'Plain',True,True)");
    Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Source]) VALUES ('Interest Income',1521,'Typed')");
    Run("INSERT INTO [Form 153] ([Group Name],[Group ID],[Source],[US Tax Amount]) "
        "VALUES ('Dividend Income',1531,'Typed with tax',3)");

    store->KivBrandel = true;
    Investments::CleanUp(*store);
    EXPECT_TRUE(Rows("SELECT * FROM [Form 151]").isEmpty()) << "the accountant's system exports the grids as they are";

    store->KivBrandel = false;
    Investments::CleanUp(*store);
    // Plain carries both marks and Typed carries neither, yet both go back because neither has a
    // tax amount.
    EXPECT_EQ(Rows("SELECT [Source] FROM [Form 151]"), (QStringList{"Plain", "Typed"}));
    EXPECT_EQ(Rows("SELECT [Source] FROM [Form 152]"), QStringList{"Taxed"});
    EXPECT_EQ(Rows("SELECT [Source] FROM [Form 153]"), QStringList{"Typed with tax"});
}

// A K-1 typed into a sheet is added once, however often the export runs,
// and a later edit of it reaches its K-1; the accountant's K-1s only take
// their disposition mark.
TEST_F(InvestmentsDataRulesTest, K1SheetRowsAreWrittenBackOnce)
{
    Run("INSERT INTO [K-1 Data] ([Entity],[Code],[Form],[Name of Passthrough Entity],[FS]) "
        "VALUES (4,'P','1065','Prior LP','F')");
    // The FS value 'S' keeps this K-1 out of the sheet, as the check after PreAnswer shows.
    Run("INSERT INTO [K-1 Data] ([Entity],[Code],[Form],[Name of Passthrough Entity],[FS]) "
        "VALUES (6,'S','K-1','State only','S')");
    Investments::PreAnswer(*store);
    ASSERT_EQ(Rows("SELECT [Entity],[Proformaed] FROM [K-1 Junior]"), QStringList{"4|True"});
    // There is no WHERE because the sheet holds only entity 4 at this point; the typed row has to
    // be inserted after this update.
    Run("UPDATE [K-1 Junior] SET [X If 100% Disposition] = 'X', [Name of Passthrough Entity] = 'Renamed'");
    // A typed row has no Entity yet; CleanUp has to find it one.
    Run("INSERT INTO [K-1 Junior] ([Code],[Name of Passthrough Entity],[Employer ID Number],[TSJ]) "
        "VALUES ('E','Smith Trust','11-2223333','S')");

    Investments::CleanUp(*store);
    Investments::CleanUp(*store);

    // Entity 4 takes the X but keeps the name Prior LP, since edits of an imported K-1 other than
    // the disposition mark are not written back. Smith Trust becomes entity 7, past the existing 4
    // and 6, with form K-1, and appears once after two runs.
    EXPECT_EQ(Rows("SELECT [Entity],[Code],[Form],[Name of Passthrough Entity],[Employer ID Number],"
                   "[X If 100% Disposition],[TSJ] FROM [K-1 Data] ORDER BY [Entity]"),
              (QStringList{"4|P|1065|Prior LP|Null|X|Null", "6|S|K-1|State only|Null|Null|Null",
                           "7|E|K-1|Smith Trust|11-2223333|Null|S"}));

    // The typed row is now tied to entity 7, so the new name must update that K-1 and not create
    // an eighth.
    Run("UPDATE [K-1 Junior] SET [Name of Passthrough Entity] = 'Smith Family Trust' WHERE [Code] = 'E'");
    Investments::CleanUp(*store);
    EXPECT_EQ(Rows("SELECT [Name of Passthrough Entity] FROM [K-1 Data] WHERE [Entity] = 7"),
              QStringList{"Smith Family Trust"});

    // Filled again after another import: no row twice.
    Investments::PreAnswer(*store);
    // Entity 7 is in K-1 Data as well as in the sheet by now, so refilling has to recognise the
    // row already there.
    EXPECT_EQ(Rows("SELECT [Entity] FROM [K-1 Junior]"), (QStringList{"4", "7"}));
}

TEST_F(InvestmentsDataRulesTest, PreAnswerAnswersThePanelsWithData)
{
    // With no investment data there is nothing to answer, and the function reports that by
    // returning false.
    EXPECT_FALSE(Investments::PreAnswer(*store));

    // The prior-year total of this row is 100, not 140, because the 40 of special interest has
    // code 3. The special interest and the foreign tax are details beyond the grid, so its Detail
    // Status becomes 1.
    Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Source],[Savings/Loans Bank and Other - P],"
        "[Special Interest - P],[Special Interest Code],[Foreign Tax Amount]) "
        "VALUES ('Interest Income',1521,'Bank',100,40,'3',5)");
    Run("INSERT INTO [Form 153] ([Group Name],[Group ID],[Source],[Ordinary Dividends - P],"
        "[NonTaxable Dividends - P]) VALUES ('Dividend Income',1531,'Fund',200,20)");
    // A row without prior-year amounts: its total has to stay Null and not become zero.
    Run("INSERT INTO [Form 153] ([Group Name],[Group ID],[Source]) VALUES ('Dividend Income',1531,'New')");
    Run("INSERT INTO [Form 155] ([Group Name],[Group ID],[Entity],[Name of Financial Institution]) "
        "VALUES ('Information on Financial Accounts',1552,3,'Banque')");
    Run("INSERT INTO [Form 132] ([Group Name],[Group ID],[Description/Name],[Code]) "
        "VALUES ('Investment & Interest',1324,'Broker','D')");
    Run("INSERT INTO [Form 191] ([Group Name],[Group ID],[Description]) VALUES ('Stocks, Bonds Sales',1911,'100 sh')");
    Run("INSERT INTO [K-1 Data] ([Entity],[Code],[Form]) VALUES (1,'E','1041')");

    EXPECT_TRUE(Investments::PreAnswer(*store));

    QStringList answers;
    for (int panel = 1; panel <= 7; ++panel)
        answers << PanelAnswer(panel);
    // The carryover rows (code D) do not answer the expense panel.
    EXPECT_EQ(answers, (QStringList{"Y", "", "Y", "", "Y", "Y", ""}));
    // A blank means that PreAnswer stored nothing for the control, which differs from a stored
    // "N". The only K-1 has code E, so the estates question is answered and the partnership
    // question stays blank.
    EXPECT_EQ((QStringList{Stored("oppIntInc"), Stored("cmdIntInc"), Stored("hdnchkIntIncProfmd"), Stored("oppDivInc"),
                           Stored("oppFinInt25orMore"), Stored("oppForIntoverLimit"), Stored("cmdFBAcctOv"),
                           Stored("cmdStockBondSec"), Stored("oppEstatesTrusts"), Stored("oppPartnership")}),
              (QStringList{"Y", "1", "1", "Y", "N", "Y", "1", "1", "Y", ""}));
    // '1099-DIV Group ID' sorts before '1099-INT Group ID', so the dividend number 1531 comes
    // first.
    EXPECT_EQ(Rows("SELECT [Value] FROM [Miscellaneous] WHERE [Keyword] IN ('1099-INT Group ID','1099-DIV Group ID') "
                   "ORDER BY [Keyword]"),
              (QStringList{"1531", "1521"}));
    // The foreign account's entity got its general row.
    EXPECT_EQ(Rows("SELECT [Group Name],[Group ID],[Entity] FROM [Form 155] ORDER BY [Group ID]"),
              (QStringList{"General information|1551|3", "Information on Financial Accounts|1552|3"}));
    // Prior-year totals (special interest of types 3 to 7 left out) and
    // the detail of rows with more than the grid shows.
    EXPECT_EQ(Rows("SELECT [Prior],[Detail Status] FROM [Form 152]"), QStringList{"100|1"});
    // Fund has 200 plus 20, which makes 220, and no further detail.
    EXPECT_EQ(Rows("SELECT [Prior],[Detail Status] FROM [Form 153]"), (QStringList{"220|Null", "Null|Null"}));
}

// The prior-year totals of the largest amounts a client file keeps are the
// amounts' own sums, also where a sum of reals is not (...334.7249); a sum
// the column cannot keep exactly is refused, never rounded.
TEST_F(InvestmentsDataRulesTest, PriorYearTotalsOfTheLargestAmountsKeptAreExact)
{
    Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Source],[Savings/Loans Bank and Other - P],"
        "[State NonTaxable - P]) VALUES ('Interest Income',1521,'Bank',182250092238.9767,154945388095.7481)");
    // A negative amount near the limit: -549755813887.07 plus 1 must give -549755813886.07 to the
    // last digit.
    Run("INSERT INTO [Form 153] ([Group Name],[Group ID],[Source],[Ordinary Dividends - P],"
        "[NonTaxable Dividends - P]) VALUES ('Dividend Income',1531,'Fund',-549755813887.07,1)");
    Run("INSERT INTO [Form 153] ([Group Name],[Group ID],[Source],[Ordinary Dividends - P],"
        "[Total Capital Gain Distribution - P]) VALUES ('Dividend Income',1531,'Trust',274877906943.9999,"
        "274877906943.9999)");
    Investments::PreAnswer(*store);
    EXPECT_EQ(Rows("SELECT [Prior] FROM [Form 153]"), (QStringList{"-549755813886.07", "549755813887.9998"}));
    // The total must compare as a number; the Fund row has a negative one and drops out.
    EXPECT_EQ(Rows("SELECT [Source] FROM [Form 153] WHERE [Prior] > 0"), QStringList{"Trust"});
    EXPECT_EQ(Rows("SELECT [Prior] FROM [Form 152]"), QStringList{"337195480334.7248"});

    // 1,200,000,000,000.0003: a real holds no amount within a ten-thousandth of it.
    Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Source],[Savings/Loans Bank and Other - P],"
        "[US Bonds and Obligations - P]) VALUES ('Interest Income',1521,'Bonds',600000000000.0001,600000000000.0002)");
    // Zero stands for no error, so a call that returns normally fails the check below just as a
    // different error number would.
    int refused = 0;
    try {
        Investments::PreAnswer(*store);
    } catch (const VbError &error) {
        refused = error.number();
    }
    EXPECT_EQ(refused, 3349);
    // The refused total must leave the row in place with Prior still Null, not with a rounded
    // figure.
    EXPECT_EQ(Rows("SELECT [Source],[Prior] FROM [Form 152] WHERE [Source] = 'Bonds'"), QStringList{"Bonds|Null"});
}

TEST_F(InvestmentsDataRulesTest, AChildAloneAnswersItsOwnPanel)
{
    Run("INSERT INTO [Form 337] ([Group Name],[Group ID],[Childs Full Name]) "
        "VALUES ('Form 8814 - Report Childs Int & Div',3371,'Kim')");
    // One panel with data is enough for true, and the loop below checks that the other six stay
    // unanswered.
    EXPECT_TRUE(Investments::PreAnswer(*store));
    QStringList answers;
    for (int panel = 1; panel <= 7; ++panel)
        answers << PanelAnswer(panel);
    EXPECT_EQ(answers, (QStringList{"", "", "", "", "", "", "Y"}));
}

TEST_F(InvestmentsDataRulesTest, UnderFirmDetailOnlyEstatesGoToTheSheets)
{
    Run("INSERT INTO [K-1 Data] ([Entity],[Code]) VALUES (1,'P')");
    Run("INSERT INTO [K-1 Data] ([Entity],[Code]) VALUES (2,'E')");
    // The flag must be set before PreAnswer, which then passes over the P row and takes only the E
    // row. Without the flag a P row does reach the sheet, as the K-1 test above shows.
    store->FirmShowDetail = true;
    Investments::PreAnswer(*store);
    EXPECT_EQ(Rows("SELECT [Entity] FROM [K-1 Junior]"), QStringList{"2"});
}

// The rate of foreign tax to the row's amount less its special interest
// decides the code; a row with nothing left after the special interest is
// code 1, and without an amount or a tax no code is worked out.
TEST(InvestmentsForeignIncomeCode, RateThresholds)
{
    // The thresholds in numbers: 40 of 1000 is 4% and gives 2, 50 is 5% and gives 3, 396 is 39.6%
    // and still gives 3, 397 is 39.7% and gives 1. With 200 of special interest, 40 is measured
    // against 800, so 5% gives 3. The case of 49.9 on 1000.75 is just under 5% and must not be
    // rounded up to it.
    const struct {
        double amount, special, tax;
        const char *code;
    } cases[] = {
        {1000, 0, 100, "3"},   {1000, 0, 40, "2"},  {1000, 0, 400, "1"},  {1000, 1000, 100, "1"},
        {1000, 0, 50, "3"},    {1000, 0, 396, "3"}, {1000, 0, 397, "1"},  {1000, 200, 40, "3"},
        {1000.75, 0, 49.9, "2"}, {0, 0, 100, ""},   {1000, 0, 0, ""},
    };
    // The three amounts are added to the failure message because the cases share one check.
    for (const auto &c : cases)
        EXPECT_EQ(Investments::ForeignIncomeCode(c.amount, c.special, c.tax), QString::fromLatin1(c.code))
            << c.amount << " " << c.special << " " << c.tax;
}

// The two-year comparison counts what the graph shows: interest with the
// special interest of no code, code 1 or 2 (codes 3 to 7 left out, with
// the note); dividends without the 28% gains (part of the capital gain
// distributions, with the note); the prior year's total beside; rows of
// other groups never.
TEST_F(InvestmentsDataRulesTest, IncomeComparisonCountsWhatTheGraphShows)
{
    // Places 2 to 5 are the four amounts, place 6 the special interest code and place 7 the prior
    // total. The code is passed with its quotes, so that Null can be passed without them.
    const QString interest = QStringLiteral(
        "INSERT INTO [Form 152] ([Group Name],[Group ID],[Savings/Loans Bank and Other],[US Bonds and Obligations],"
        "[State NonTaxable],[Special Interest],[Special Interest Code],[Prior]) VALUES ('%1',1521,%2,%3,%4,%5,%6,%7)");
    Run(interest.arg("Interest Income", "100", "20", "3", "7", "Null", "90"));
    Run(interest.arg("Interest Income", "0", "0", "0", "50", "'1'", "10"));
    Run(interest.arg("Interest Income", "0", "0", "0", "5", "'2'", "0"));
    // Large amounts in a foreign group would show at once in either total if the group were not
    // checked.
    Run(interest.arg("Other Interest", "1000", "1000", "1000", "1000", "'1'", "1000"));
    const Investments::IncomeComparison plain = Investments::CompareIncome(*store, 1);
    EXPECT_EQ(plain.title, QStringLiteral("Two Year Comparison - Interest Income"));
    // The first row gives 100 + 20 + 3 + 7 = 130, and the special interest of 50 and 5 under codes
    // 1 and 2 brings it to 185. The prior totals are 90 + 10 + 0 = 100.
    EXPECT_EQ(plain.thisYear, CCur(Variant(185)));
    EXPECT_EQ(plain.prior, CCur(Variant(100)));
    EXPECT_TRUE(plain.note.isEmpty());
    Run(interest.arg("Interest Income", "0", "0", "0", "400", "'4'", "0"));
    const Investments::IncomeComparison nominee = Investments::CompareIncome(*store, 1);
    // The 400 under code 4 leaves the total at 185 and only makes the note appear.
    EXPECT_EQ(nominee.thisYear, CCur(Variant(185)));
    EXPECT_EQ(nominee.note, QStringLiteral("Note: This graph does not include forfeited interest, nominee interest, "
                                           "original issue discount, accrued interest, or amortizable bond premium."));

    Run("INSERT INTO [Form 153] ([Group Name],[Group ID],[Ordinary Dividends],[Total Capital Gain Distribution],"
        "[28% Capital Gain Distribution],[US Bond Interest Amount or Percent],[State NonTaxable],[NonTaxable Dividends],"
        "[Prior]) VALUES ('Dividend Income',1531,100,40,15,5,2,1,70)");
    const Investments::IncomeComparison dividends = Investments::CompareIncome(*store, 2);
    EXPECT_EQ(dividends.title, QStringLiteral("Two Year Comparison - Dividend Income"));
    // 100 + 40 + 5 + 2 + 1 = 148; adding the 15 of 28% gains would count them twice, as they are
    // already within the 40.
    EXPECT_EQ(dividends.thisYear, CCur(Variant(148)));
    EXPECT_EQ(dividends.prior, CCur(Variant(70)));
    EXPECT_EQ(dividends.note, QStringLiteral("Note: Amount of 28% rate gains are part of total capital gain "
                                             "distributions and therefore are not included in this graph."));
}

} // namespace
