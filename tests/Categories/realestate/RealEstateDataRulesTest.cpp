// The Real Estate category's data rules over a client database made from the
// master template: pre-answering after an import, what the rows of a
// property, royalty or home say on its first selection, the royalty's
// depletion row, the recall round trip of its tables and the Schedule E
// TXF records that land in them.

#include "Categories/realestate/RealEstateDataRules.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"
#include "tests/PLGlobal/interchange/TxfImportFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/QueryRows.h"

namespace {

using namespace RealEstate;

class RealEstateDataRulesTest : public StoreTest {
protected:
    // Null is printed as the word Null, which keeps it apart from empty text. The joined queries
    // given to Column cannot show that difference.
    QStringList Rows(const QString &sql) { return QueryRows(Db(), sql, QStringLiteral("Null")); }

    // The answers of the Real Estate panels 1 to 3.
    QStringList Answers()
    {
        // Panel 0 is left out, so the answer of panel n stands at index n - 1. A panel not yet
        // answered reads as empty text.
        return Column("SELECT [Answer] FROM [Panel Status] WHERE [Category #] = 3 AND [Panel #] > 0 "
                      "ORDER BY [Panel #]");
    }
    QStringList Stored()
    {
        // Joining [YesNo] and [Value] lets one query read both kinds of item, a question as
        // oppTaxes=Y and a detail button as cmdTaxes=1. Sorting by control name puts the cmd
        // entries before the opp ones, the order the expected lists follow.
        return Column("SELECT [Control Name] & '=' & [YesNo] & [Value] FROM [Cmp/YN] WHERE [Form Name] = 'RealEst' "
                      "ORDER BY [Control Name]");
    }
};

TEST_F(RealEstateDataRulesTest, PreAnswerAnswersThePanelsAndHomeItemsWhoseRowsExist)
{
    // With no rows to go by, PreAnswer reports false and must leave both the panels and the stored
    // items untouched.
    EXPECT_FALSE(PreAnswer(*store));
    EXPECT_EQ(Answers(), QStringList(3, QString()));
    EXPECT_TRUE(Stored().isEmpty());

    // Here panel is the one panel expected to be answered, or 0 when the row should answer none,
    // and stored is what Stored() must then return.
    struct Case {
        const char *row;
        int panel;
        QStringList stored;
    };
    // The group name decides, not the table alone: Form 132 answers the home panel for mortgage
    // interest and for points but not for investment interest. In Form 211 the same General group
    // answers panel 2 for a property and panel 3 once Royalty Income holds an X. Both mortgage
    // interest groups lead to the same pair of items.
    const Case cases[] = {
        {"INSERT INTO [Form 211] ([Group Name],[Entity]) VALUES ('General',1)", 2, {}},
        {"INSERT INTO [Form 211] ([Group Name],[Entity],[Royalty Income]) VALUES ('General',2,'X')", 3, {}},
        {"INSERT INTO [Form 131] ([Group Name],[Amount]) VALUES ('RE Taxes',1200)", 1, {"cmdTaxes=1", "oppTaxes=Y"}},
        {"INSERT INTO [Form 132] ([Group Name],[Amount]) VALUES ('Home Mortgage Interest',800)", 1,
         {"cmdMortgageInt=1", "oppMortgageInt=Y"}},
        {"INSERT INTO [Form 132] ([Group Name],[Amount]) VALUES ('Home Mortgage Interest - Financial Institution',9)",
         1, {"cmdMortgageInt=1", "oppMortgageInt=Y"}},
        {"INSERT INTO [Form 132] ([Group Name],[Amount]) VALUES ('Amortization of Points',300)", 1,
         {"cmdPoints=1", "oppPoints=Y"}},
        {"INSERT INTO [Form 196] ([Group Name],[Entity],[Amount]) VALUES ('Sale Expenses',1,500)", 1,
         {"cmdSellPropertyDetail=1", "oppSellProp=Y"}},
        // Investment interest is not a home item.
        {"INSERT INTO [Form 132] ([Group Name],[Amount]) VALUES ('Investment & Interest',50)", 0, {}},
    };
    for (const Case &c : cases) {
        // The cases share one database, so the source tables and the stored items are emptied
        // first. A row left from an earlier case would answer its own panel again and hide what
        // the present row does.
        for (const char *table : {"Form 131", "Form 132", "Form 196", "Form 211", "Cmp/YN"})
            Run(QStringLiteral("DELETE * FROM [%1]").arg(QLatin1String(table)));
        // Emptying the tables does not touch the panels' answers, so these are set back to Null as
        // well; otherwise a Y from the case before could still be read.
        Run("UPDATE [Panel Status] SET [Answer] = Null, [Completion] = 0 WHERE [Category #] = 3 AND [Panel #] > 0");
        Run(QLatin1String(c.row));
        EXPECT_EQ(PreAnswer(*store), c.panel != 0) << c.row;
        QStringList expected(3, QString());
        // Panel numbers start at 1 and the list at 0: a royalty row, panel 3, sets the third item
        // and leaves the other two empty.
        if (c.panel)
            expected[c.panel - 1] = QStringLiteral("Y");
        EXPECT_EQ(Answers(), expected) << c.row;
        EXPECT_EQ(Stored(), c.stored) << c.row;
    }
}

TEST_F(RealEstateDataRulesTest, PreAnswerMarksTheIncomeSheetRows)
{
    Run("INSERT INTO [Form 211] ([Group Name],[Entity],[Amount]) VALUES ('Rental Income',1,9000)");
    Run("INSERT INTO [Form 211] ([Group Name],[Entity],[Amount]) VALUES ('Non-depletable Royalty Income',2,400)");
    Run("INSERT INTO [Form 211] ([Group Name],[Entity],[Amount]) VALUES ('Rental Expenses',1,700)");
    PreAnswer(*store);
    // PreAnswer also adds General rows for entities 1 and 2, which have none, so those are
    // filtered out. The amounts 400, 700 and 9000 fix the order. Rental and royalty income get the
    // X, while the expense line keeps Null.
    EXPECT_EQ(Rows("SELECT [Group Name],[X if Inc / Owner occup] FROM [Form 211] WHERE [Group Name] <> 'General' "
                   "ORDER BY [Amount]"),
              (QStringList{"Non-depletable Royalty Income|X", "Rental Expenses|Null", "Rental Income|X"}));
}

// Lines whose Entity has no property or royalty (an import numbers the
// schedule's copies and names none) get one of their own before the panels
// are answered: royalty income alone makes a royalty; beside rental lines it
// moves to a royalty of its own.
TEST_F(RealEstateDataRulesTest, UnlistedScheduleELinesGetAPropertyOrRoyaltyOfTheirOwn)
{
    // Entity 3 is the mixed case, with rental income of 1200 and royalty income of 80 under one
    // number. Entity 5 appears only in Form 212, so lines outside Form 211 must count too. Entity
    // 4 is left unused to show whether a gap gets filled.
    const char *rows[] = {
        "INSERT INTO [Form 211] ([Group Name],[Entity],[Amount]) VALUES ('Rental Income',1,9000)",
        "INSERT INTO [Form 211] ([Group Name],[Entity],[Amount]) VALUES ('Rental Expenses',1,400)",
        "INSERT INTO [Form 211] ([Group Name],[Entity],[Amount]) VALUES ('Non-depletable Royalty Income',2,300)",
        "INSERT INTO [Form 211] ([Group Name],[Entity],[Amount]) VALUES ('Other Income and Expenses',2,50)",
        "INSERT INTO [Form 211] ([Group Name],[Entity],[Amount]) VALUES ('Rental Income',3,1200)",
        "INSERT INTO [Form 211] ([Group Name],[Entity],[Amount]) VALUES ('Non-depletable Royalty Income',3,80)",
        "INSERT INTO [Form 212] ([Group Name],[Entity],[Yes4]) VALUES ('Rental Of Vacation Home',5,'Y')",
        // Expenses alone make a property; a listed property keeps its lines.
        "INSERT INTO [Form 211] ([Group Name],[Entity],[Amount]) VALUES ('Rental Expenses',6,20)",
        "INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Prop Location]) VALUES ('General',21101,7,'Elm St')",
        "INSERT INTO [Form 211] ([Group Name],[Entity],[Amount]) VALUES ('Non-depletable Royalty Income',7,60)",
    };
    for (const char *row : rows)
        Run(QLatin1String(row));
    EXPECT_TRUE(PreAnswer(*store));
    // The rental part of entity 3 keeps its number, and its royalty takes 8, one past the highest
    // number in use, leaving the gap at 4 alone. Rows that PreAnswer makes have Visited and
    // Proformaed set to False; the listed property 7 still has Null there, which shows that its
    // row was not rewritten.
    EXPECT_EQ(Rows("SELECT [Entity],[Group ID],[Royalty Income],[Visited],[Proformaed],[Prop Location] FROM [Form 211] "
                   "WHERE [Group Name] = 'General' ORDER BY [Entity]"),
              (QStringList{"1|21101|Null|False|False|Null", "2|21101|X|False|False|Null", "3|21101|Null|False|False|Null",
                           "5|21101|Null|False|False|Null", "6|21101|Null|False|False|Null",
                           "7|21101|Null|Null|Null|Elm St", "8|21101|X|False|False|Null"}));
    // Three amounts pick out the lines of interest. The 80 has moved from 3 to the new royalty 8
    // and the 1200 stayed at 3. The 60 stays at 7, although it is royalty income, because that
    // property was already listed.
    EXPECT_EQ(Rows("SELECT [Group Name],[Entity] FROM [Form 211] WHERE [Amount] IN (1200, 80, 60) ORDER BY [Amount]"),
              (QStringList{"Non-depletable Royalty Income|7", "Non-depletable Royalty Income|8", "Rental Income|3"}));
    // Panel 1 stays empty because no home rows were entered; the properties answer panel 2 and the
    // royalties panel 3.
    EXPECT_EQ(Answers(), (QStringList{QString(), "Y", "Y"}));

    // Once listed, a second pass adds nothing.
    PreAnswer(*store);
    // The seven are 1, 2, 3, 5, 6, 7 and 8. A pass that overlooked the rows made before would
    // raise the count.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM [Form 211] WHERE [Group Name] = 'General'"), QStringList{"7"});
}

TEST_F(RealEstateDataRulesTest, ARoyaltysDepletionRowsTakePrecedenceOverItsOtherIncome)
{
    Run("INSERT INTO [Form 211] ([Group Name],[Entity],[Amount]) VALUES ('Other Income and Expenses',3,10)");
    // With only an Other Income and Expenses line present, the royalty counts as not depleted.
    RoyaltyFound found = FindRoyaltyRows(*store, 3);
    EXPECT_TRUE(found.notDepleted);
    EXPECT_FALSE(found.depleted);

    // The first line is still in Form 211, yet adding a depletion row turns both flags round. The
    // two kinds are therefore not reported together: depletion wins.
    Run("INSERT INTO [Form 212] ([Group Name],[Entity]) VALUES ('Depletion Amounts',3)");
    found = FindRoyaltyRows(*store, 3);
    EXPECT_TRUE(found.depleted);
    EXPECT_FALSE(found.notDepleted);
}

// KeepDepletionRow makes a royalty's Depletion Information row if it has none and numbers it from
// a counter kept in the Taxpayer row of Form 101. It raises the counter by one and uses the new
// value both for the row and as the stored counter, so the first row gets 1.
TEST_F(RealEstateDataRulesTest, DepletionRowsAreNumberedByTheTaxpayersPropertyCounter)
{
    const QString depletion = "SELECT [Entity],[Property Number] FROM [Form 212] WHERE [Group Name] = "
                              "'Depletion Information' ORDER BY [Entity]";
    const QString counter = "SELECT [Property Number] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'";
    store->SetTpName("Pat", "Ames");
    KeepDepletionRow(*store, 5);
    EXPECT_EQ(Rows(depletion), QStringList{"5|1"});
    EXPECT_EQ(Rows(counter), QStringList{"1"});
    KeepDepletionRow(*store, 5); // kept, not numbered again
    // Moving the counter ahead to 3 shows where numbers come from: royalty 6 gets 4, whereas
    // counting on from the highest number in Form 212 would give 2.
    Run("UPDATE [Form 101] SET [Property Number] = 3 WHERE [Group Name] = 'Taxpayer'");
    KeepDepletionRow(*store, 6);
    EXPECT_EQ(Rows(depletion), (QStringList{"5|1", "6|4"}));
    EXPECT_EQ(Rows(counter), QStringList{"4"});
    // Two items also confirm that the repeated call for royalty 5 added no row.
    EXPECT_EQ(Column("SELECT [Group ID] FROM [Form 212]"), (QStringList{"21203", "21203"}));

    // The accountant's row stays when the income is emptied.
    Run("UPDATE [Form 212] SET [Proformaed] = True WHERE [Entity] = 6");
    // Both rows are asked to go, but only that of royalty 5 does; the Proformaed mark protects the
    // one of royalty 6.
    DropDepletionRow(*store, 5);
    DropDepletionRow(*store, 6);
    EXPECT_EQ(Rows(depletion), QStringList{"6|4"});
}

TEST_F(RealEstateDataRulesTest, APriorYearAssetOfThePropertyIsFound)
{
    // Each of these two rows fails one condition: the first belongs to form 20016 but is not
    // marked Proformaed, and the second is marked but belongs to form 12000. A match on the entity
    // number is not enough.
    Run("INSERT INTO [Form 420] ([Group Name],[Parent Form],[Parent Entity],[Proformaed]) "
        "VALUES ('Depreciation',20016,2,False)");
    Run("INSERT INTO [Form 420] ([Group Name],[Parent Form],[Parent Entity],[Proformaed]) "
        "VALUES ('Depreciation',12000,3,True)");
    EXPECT_FALSE(HasPriorYearAsset(*store, 2));
    EXPECT_FALSE(HasPriorYearAsset(*store, 3));
    // Now the first row meets both conditions, so property 2 has a prior year asset.
    Run("UPDATE [Form 420] SET [Proformaed] = True");
    EXPECT_TRUE(HasPriorYearAsset(*store, 2));
}

// A filled client written as a recall file, read back (with the import's
// pre-answering) and written again: the Real Estate rows come back and the
// second file has the same bytes.
TEST_F(RealEstateDataRulesTest, RealEstateTablesRoundTripThroughTheRecallFile)
{
    store->SetTpName("Pat", "Ames");
    store->SetTpSSN("123-45-6789");
    ASSERT_TRUE(store->FileSave());
    // Entity 1 is a rental and entity 2 a royalty, and both have their General row. That matters
    // for the read back: PreAnswer gives a new General row to lines whose entity lacks one, and
    // such a row would change the contents being compared.
    Run("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Prop Location],[Kind of Prop],[Ownership],[TSJ],"
        "[X if Ind Exp / Disposed]) VALUES ('General',21101,1,'12 Elm St, Dayton OH','Duplex',50,'J','X')");
    Run("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Kind of Prop],[Prop Location],[Royalty Income],"
        "[Depleted Royalty],[State],[TSJ]) VALUES ('General',21101,2,'Gas lease','Noble County','X','Y','OK','T')");
    Run("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Amount],[Prior],[X if Inc / Owner occup]) "
        "VALUES ('Rental Income',21102,1,14400,13800,'X')");
    Run("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Amount]) VALUES ('Rental Expenses',21112,1,950)");
    Run("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Description],[Amount],[X if Inc / Owner occup]) "
        "VALUES ('Other Income and Expenses',21117,1,'Laundry machines',320,'X')");
    // This line and the next share group 21117 and entity 1, and only the X tells income from
    // expense. Income carries it here from the start because PreAnswer sets that mark again after
    // the import; without it the contents before and after would differ.
    Run("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Description],[Amount]) "
        "VALUES ('Other Income and Expenses',21117,1,'Pest control',180)");
    Run("INSERT INTO [Form 212] ([Group Name],[Group ID],[Entity],[Yes1],[Yes2],[Yes3],[Yes4],"
        "[No of Days Vacation Home Owned During Year],[No of Days Vacation Home was Rented],"
        "[No of Days Vacation Home used for Personal Purposes]) "
        "VALUES ('Rental Of Vacation Home',21201,1,'N','N','Y','Y',365,200,20)");
    // The royalty has a row in both depletion groups, its amounts in 21202 and its numbered row in
    // 21203, so the two must come back as separate rows.
    Run("INSERT INTO [Form 212] ([Group Name],[Group ID],[Entity],[Name of Person Receiving 1098],"
        "[Depletable Royalty Income],[Depletable Royalty Income - P]) VALUES ('Depletion Amounts',21202,2,'Well 4',2500,2100)");
    Run("INSERT INTO [Form 212] ([Group Name],[Group ID],[Entity],[Property Number]) "
        "VALUES ('Depletion Information',21203,2,1)");
    Run("INSERT INTO [Form 196] ([Group Name],[Group ID],[Entity],[Description],[Date sold],[Date acquired],"
        "[Selling Price],[TSJ],[X if rented],[X if Two-Year Period Not Met],"
        "[No of Days Property was Used as Main Home - T],[No of Days Property was Owned - T],"
        "[No of Days Between Date of Sale - T]) VALUES ('Form 2119',19601,1,'Oak Lane','6/15/2001','3/1/2000',"
        "240000,'J','X','X',400,470,30)");
    Run("INSERT INTO [Form 196] ([Group Name],[Group ID],[Entity],[Description],[Amount],[Code]) "
        "VALUES ('Sale Expenses',19602,1,'Commission',14400,'1')");
    Run("INSERT INTO [Form 196] ([Group Name],[Group ID],[Entity],[Description],[Amount]) "
        "VALUES ('Sale Expenses',19602,1,'Purchase price',180000)");
    Run("INSERT INTO [Form 132] ([Group Name],[Group ID],[TSJ],[Description/Name],[Amount],[Code],[ID Number],"
        "[Address],[Other Name],[Other Address]) VALUES ('Home Mortgage Interest',1322,'T','R. Lane',3100,'X',"
        "'123-45-6780','4 Bay Rd','Kim Ames','9 Hill St')");
    Run("INSERT INTO [Form 132] ([Group Name],[Group ID],[TSJ],[Description/Name],[Amount],[X if Form 1098 rcvd],"
        "[Date refinanaced],[Date sold],[Life of loan]) VALUES ('Amortization of Points',1325,'T','Oak Lane',2400,"
        "'X','4/2/2001','12/1/2001',360)");
    Run("INSERT INTO [Form 131] ([Group Name],[Group ID],[TSJ],[Description],[Amount],[Prior]) "
        "VALUES ('RE Taxes',1313,'J','County treasurer',2650,2400)");

    // The sort keys must leave no ties, or equal tables could be listed in different orders.
    // Amount is needed where a group and entity have two rows: 180 before 320 in group 21117 of
    // Form 211, and 14400 before 180000 in group 19602 of Form 196. In Forms 212, 132 and 131 the
    // groups have one row apiece, so Group ID is enough.
    const QStringList queries{
        "SELECT [Group ID],[Entity],[Prop Location],[Kind of Prop],[Ownership],[TSJ],[Royalty Income],"
        "[Depleted Royalty],[State],[X if Ind Exp / Disposed],[Description],[Amount],[Prior],"
        "[X if Inc / Owner occup] FROM [Form 211] ORDER BY [Group ID],[Entity],[Amount]",
        "SELECT [Group ID],[Entity],[Yes1],[Yes2],[Yes3],[Yes4],[No of Days Vacation Home Owned During Year],"
        "[No of Days Vacation Home was Rented],[No of Days Vacation Home used for Personal Purposes],"
        "[Name of Person Receiving 1098],[Depletable Royalty Income],[Depletable Royalty Income - P],"
        "[Property Number] FROM [Form 212] ORDER BY [Group ID]",
        "SELECT [Group ID],[Entity],[Description],[Date sold],[Date acquired],[Selling Price],[TSJ],[X if rented],"
        "[X if Two-Year Period Not Met],[No of Days Property was Used as Main Home - T],"
        "[No of Days Property was Owned - T],[No of Days Between Date of Sale - T],[Amount],[Code] FROM [Form 196] "
        "ORDER BY [Group ID],[Amount]",
        "SELECT [Group ID],[TSJ],[Description/Name],[Amount],[Code],[ID Number],[Address],[Other Name],"
        "[Other Address],[X if Form 1098 rcvd],[Date refinanaced],[Date sold],[Life of loan] FROM [Form 132] "
        "ORDER BY [Group ID]",
        "SELECT [Group ID],[TSJ],[Description],[Amount],[Prior] FROM [Form 131]"};
    // The tables are read in a fixed order into one list, so a single comparison covers the whole
    // set.
    const auto all = [&] {
        QStringList rows;
        for (const QString &q : queries)
            rows += Rows(q);
        return rows;
    };
    // The import's pre-answering marks the income lines again, as the shell runs it.
    bool preAnswered = false;
    // PreAnswer runs when the store signals that an import wants its follow-up work, so the
    // contents read back include its changes. The lambda writes to preAnswered by reference, so
    // the import has to happen while this test body is still running.
    QObject::connect(store.get(), &CClientData::PostImportProcessingNeeded, store.get(),
                     [&] { preAnswered = PreAnswer(*store); });
    // The readBack check makes sure PreAnswer really ran and found something to answer; otherwise
    // the comparison could pass without covering it.
    RecallRoundTrip("ames.r1i", {.kept = all, .readBack = [&] { EXPECT_TRUE(preAnswered); }});
}

// Schedule E records: each copy is a property of its own, income lines
// carry the income mark, other expenses keep their description.
TEST_F(RealEstateDataRulesTest, ScheduleETxfRecordsLandInTheRentalTables)
{
    using namespace txf_test;
    // The third argument is the schedule's copy number, which becomes the Entity. Expenses are
    // negative in the file and positive in the table, so -800 is stored as 800. In the detail
    // record the line starting with P carries the description, stored without that letter as "Yard
    // service".
    const QByteArray text = Header() + Record('S', 326, 1, {"$12000"}) + Record('S', 326, 2, {"$6000"}) +
                            Record('S', 336, 1, {"$-800"}) + Record('S', 334, 2, {"$-2100"}) +
                            Record('D', 341, 1, {"$-75", "PYard service"});
    const QString file = appPath + "ames.txf";
    ::Write(file, text);
    store->FileClose(false);
    ASSERT_TRUE(store->ImportTXF(file));
    // Sorting is by Group ID first, and the 2100 of copy 2 comes before the 800 of copy 1, so the
    // two expense records land in different groups that share the name Rental Expenses. This test
    // connects no PreAnswer to the store, so the X on the income lines comes from the import
    // itself.
    EXPECT_EQ(Rows("SELECT [Group Name],[Entity],[Description],[Amount],[X if Inc / Owner occup] FROM [Form 211] "
                   "ORDER BY [Group ID],[Entity]"),
              (QStringList{"Rental Income|1|Null|12000|X", "Rental Income|2|Null|6000|X",
                           "Rental Expenses|2|Null|2100|Null", "Rental Expenses|1|Null|800|Null",
                           "Other Income and Expenses|1|Yard service|75|Null"}));
}

} // namespace
