// The Employment category's rules over a client database made from the
// template: the export preparation, the pre-answering after an import, the
// first display of an item and the wages of the graph.

#include "Categories/employment/EmploymentDataRules.h"
#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include "platform/dao/Recordset.h"

#include <QDir>
#include <QFile>

namespace {

// Exercises the category's rules through the database alone: a test inserts rows with SQL, calls
// one of the Employment functions on the store, and reads back what the tables then hold. The
// store from the fixture is the one piece of shared state, and it carries over between calls
// inside a test, so several tests delete rows or change a value before calling again. PreAnswer
// leaves its results in Panel Status, Cmp/YN, the miscellaneous entries and the form tables
// themselves, whereas CleanUp is judged by Other Data and the W-2 rows. The last two tests reach
// the same tables through a TXF import and a recall file.
class EmploymentDataRulesTest : public StoreTest {
protected:
    QString Answer(int panel)
    {
        return Column(QStringLiteral("SELECT [Answer] FROM [Panel Status] WHERE [Category #] = 1 AND [Panel #] = %1")
                          .arg(panel))
            .value(0);
    }
    // Panel numbers come back as text in the order of the query, so a test compares the whole
    // list. A panel answered unexpectedly therefore fails the test just as a missing one does.
    QStringList AnsweredPanels()
    {
        return Column("SELECT [Panel #] FROM [Panel Status] WHERE [Category #] = 1 AND [Panel #] > 0 AND [Answer] = 'Y' "
                      "ORDER BY [Panel #]");
    }
    // Controls keep their state in different columns of Cmp/YN, hence the column parameter. With
    // no row for the control, value(0) yields an empty string, so the comparison fails without
    // indexing past the end of the list.
    QString Stored(const QString &control, const char *column = "Value")
    {
        return Column(QStringLiteral("SELECT [%1] FROM [Cmp/YN] WHERE [Form Name] = 'Employmt' AND [Control Name] = '%2'")
                          .arg(QLatin1String(column), control))
            .value(0);
    }
    // Wages and stock options go into the statement unquoted: the text Null stores a real Null and
    // 200.5 a number. The employer sits between quotes, so an apostrophe in it would have to be
    // doubled by the caller. The group ID fills %1 first; the second arg call then fills %2 to %4
    // in one pass.
    void AddW2(const QString &employer, const QString &wages, const QString &stockOptions = QStringLiteral("Null"),
               int groupId = 3521)
    {
        Run(QStringLiteral("INSERT INTO [Form 352] ([Group Name],[Group ID],[Employer's Name],[Taxable Wages],[Stock Options]) "
                           "VALUES ('Wages',%1,'%2',%3,%4)")
                .arg(groupId)
                .arg(employer, wages, stockOptions));
    }
    // Returned as a list so that a test can tell no row from a row holding 0, and one row from
    // two.
    QStringList Box47() { return Column("SELECT [Value] FROM [Other Data] WHERE [Form] = 335 AND [Box] = '47'"); }
};

TEST_F(EmploymentDataRulesTest, CleanUpKeepsTheStockOptionTotalAsBox47OfForm335)
{
    AddW2("A", "100", "300");
    AddW2("B", "100", "200.5");
    AddW2("C", "100");
    // 300 + 200.5 makes 500.5; the Null options of C add nothing and do not turn the total into
    // Null.
    Employment::CleanUp(*store);
    EXPECT_EQ(Box47(), QStringList{"500.5"});

    // Options gone: nothing is written, and the earlier total does not go out again.
    Run("UPDATE [Form 352] SET [Stock Options] = 0");
    // The update has no WHERE, so C's Null becomes 0 as well and the total is 0. The empty list
    // then shows that the row written by the first call was removed, not overwritten with 0.
    Employment::CleanUp(*store);
    EXPECT_TRUE(Box47().isEmpty());
}

TEST_F(EmploymentDataRulesTest, CleanUpMovesW2sToTheElectronicFormOnlyWithElectronicFilingOrFirmDetail)
{
    struct Case {
        bool electronic;
        bool firmDetail;
        QString group;
    };
    // Either flag alone is enough to move the W-2 from group 3521 to 1801. Both flags are assigned
    // in each pass, so the true of one case does not leak into the next.
    for (const Case &c : {Case{false, false, "3521"}, Case{true, false, "1801"}, Case{false, true, "1801"}}) {
        // CleanUp rewrites the group in the table itself, so each case needs a fresh W-2 in 3521.
        // Without the delete, the second pass would also read back two rows where one is expected.
        Run("DELETE * FROM [Form 352]");
        AddW2("A", "100");
        store->ProcessingInfo->FileFederalELF = c.electronic;
        store->FirmShowDetail = c.firmDetail;
        Employment::CleanUp(*store);
        EXPECT_EQ(Column("SELECT [Group ID] FROM [Form 352]"), QStringList{c.group})
            << c.electronic << c.firmDetail;
    }
}

TEST_F(EmploymentDataRulesTest, PreAnswerAnswersThePanelsWithDataButNeverTheMovingPanel)
{
    Run("INSERT INTO [Form 136] ([Group Name],[Group ID],[Entity]) VALUES ('General Information',1361,1)");
    // The moving row is the sole Employment data here, and the result is false with no panel
    // answered. The row stays in place for the later calls, whose lists still lack panel 5.
    EXPECT_FALSE(Employment::PreAnswer(*store));
    EXPECT_TRUE(AnsweredPanels().isEmpty());

    AddW2("A", "100");
    Run("INSERT INTO [Form 171] ([Group Name],[Group ID],[Entity]) VALUES ('General Information',17101,1)");
    Run("INSERT INTO [Form 231] ([Group Name],[Group ID],[Entity]) VALUES ('General Information',23101,1)");
    Run("INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity],[Attachment Code]) VALUES ('General',13801,1,5)");
    // A prior-year employee with no household answer is not listed, so not answered.
    Run("INSERT INTO [Form 343] ([Group Name],[Group ID],[Entity],[Proformaed]) VALUES ('Household Employee',3431,1,True)");
    EXPECT_TRUE(Employment::PreAnswer(*store));
    EXPECT_EQ(AnsweredPanels(), (QStringList{"1", "2", "3", "4"}));

    // One X on the same household row is enough to bring in panel 7. The second call also shows
    // that running the rule again keeps panels 1 to 4 answered.
    Run("UPDATE [Form 343] SET [X if federal tax withheld] = 'X'");
    Employment::PreAnswer(*store);
    EXPECT_EQ(AnsweredPanels(), (QStringList{"1", "2", "3", "4", "7"}));
}

TEST_F(EmploymentDataRulesTest, ChildCareOnlyPersonsAnswerTheChildCarePanelAndMakeItsRow)
{
    Run("INSERT INTO [Form 101] ([Group Name],[Group ID],[First Name],[Dep Code]) VALUES ('Dependents',3,'Kim','CC')");
    EXPECT_TRUE(Employment::PreAnswer(*store));
    EXPECT_EQ(AnsweredPanels(), QStringList{"6"});
    // The question's answer is read from the YesNo column, while the button beside it keeps its
    // state in Value.
    EXPECT_EQ(Stored("oppNonDependent", "YesNo"), QStringLiteral("Y"));
    EXPECT_EQ(Stored("cmdNonDependent"), QStringLiteral("1"));
    // With no row in Form 311 to take an entity from, the general row is made with entity 1.
    EXPECT_EQ(Column("SELECT [Entity] FROM [Form 311] WHERE [Group Name] = 'General Information'"), QStringList{"1"});

    // Providers bring their own entity, which the made row takes.
    Run("DELETE * FROM [Form 311]");
    // The row made by the first call has just been deleted, so the next call must make one again.
    // Entity 7 is chosen to differ from the default 1, which shows that the number came from the
    // provider's row.
    Run("INSERT INTO [Form 311] ([Group Name],[Group ID],[Entity],[Care Provider Name]) VALUES ('Providers',3113,7,'Tots')");
    Employment::PreAnswer(*store);
    EXPECT_EQ(Stored("cmdCareProviders"), QStringLiteral("1"));
    EXPECT_EQ(Column("SELECT [Entity] FROM [Form 311] WHERE [Group Name] = 'General Information'"), QStringList{"7"});
}

TEST_F(EmploymentDataRulesTest, PreAnswerSetsTheW2GroupOnlyWhenTheW2sAgreeOnOne)
{
    store->SetMiscEntry(QStringLiteral("W-2 Group ID"), Variant(3521));
    AddW2("A", "100", "Null", 1801);
    AddW2("B", "100", "Null", 1801);
    Employment::PreAnswer(*store);
    // The entry started as 3521, so 1801 can only have come from the two W-2s, which both carry
    // it.
    EXPECT_EQ(store->GetMiscEntry(QStringLiteral("W-2 Group ID")).toString(), QStringLiteral("1801"));

    AddW2("C", "100", "Null", 3521);
    // 9 is the group of neither kind of W-2. Finding it unchanged after the call proves that the
    // entry was left alone when the W-2s disagree (1801, 1801, 3521), not rewritten with one of
    // their groups.
    store->SetMiscEntry(QStringLiteral("W-2 Group ID"), Variant(9));
    Employment::PreAnswer(*store);
    EXPECT_EQ(store->GetMiscEntry(QStringLiteral("W-2 Group ID")).toString(), QStringLiteral("9"));
}

TEST_F(EmploymentDataRulesTest, PreAnswerCopiesOwnerLinksAndPrintAnswers)
{
    // A home office whose owner is named on one of its rows only.
    Run("INSERT INTO [Form 298] ([Group Name],[Group ID],[Entity],[Sch F Entity]) VALUES ('General Information',2981,4,2)");
    Run("INSERT INTO [Form 298] ([Group Name],[Group ID],[Entity]) VALUES ('Expenses',2982,4)");
    // An occupation's allocation, and a vehicle of its list.
    Run("INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity],[Attachment Code],[Attachment Entity]) "
        "VALUES ('Allocation',13807,3,5,8)");
    Run("INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity]) VALUES ('Depreciation Information',13808,3)");
    Run("INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity],[Standard mileage rate used in first year]) "
        "VALUES ('Listed Property Questions',13809,3,'Y')");
    // A business vehicle whose evidence answer is No; an apostrophe is data.
    Run("INSERT INTO [Form 174] ([Group Name],[Group ID],[Entity],[Do you have evidence],[Is this evidence written]) "
        "VALUES ('Listed Property Questions',1742,5,'N','Y')");
    Run("INSERT INTO [Form 174] ([Group Name],[Group ID],[Entity],[Do you have evidence],[Is this evidence written]) "
        "VALUES ('Listed Property Questions',1742,6,'Y','it''s')");
    Run("INSERT INTO [Form 174] ([Group Name],[Group ID],[Entity]) VALUES ('Auto Information',1741,5)");
    Run("INSERT INTO [Form 174] ([Group Name],[Group ID],[Entity]) VALUES ('Auto Information',1741,6)");

    // Rows are matched by entity. Home office 4 spreads owner 2 to its expense row, and occupation
    // 3 spreads code 5 and entity 8 from its allocation to its two vehicle rows. The evidence
    // answers of vehicles 5 and 6 go to their own Auto Information rows and must not mix.
    Employment::PreAnswer(*store);

    EXPECT_EQ(Column("SELECT [Sch F Entity] FROM [Form 298] ORDER BY [Group ID]"), (QStringList{"2", "2"}));
    EXPECT_EQ(Column("SELECT [Attachment Entity] FROM [Form 138] ORDER BY [Group ID]"), (QStringList{"8", "8", "8"}));
    EXPECT_EQ(Column("SELECT [Attachment Code] FROM [Form 138] ORDER BY [Group ID]"), (QStringList{"5", "5", "5"}));
    EXPECT_EQ(Column("SELECT [PrtYes1] FROM [Form 138] WHERE [Group Name] = 'Depreciation Information'"),
              QStringList{"Y"});
    // The slash is put in by the query, so N/A is two values: PrtYes1 is N and PrtYes2 is A.
    // Vehicle 5 has Y stored for written evidence, yet gets A because it has no evidence at all.
    // Vehicle 6 has evidence, so its second answer is copied as it stands, apostrophe included.
    EXPECT_EQ(Column("SELECT [PrtYes1] & '/' & [PrtYes2] FROM [Form 174] WHERE [Group Name] = 'Auto Information' "
                     "ORDER BY [Entity]"),
              (QStringList{"N/A", "Y/it's"}));
}

TEST_F(EmploymentDataRulesTest, ImportedBusinessAndFarmSheetsGetTheirGeneralRow)
{
    // What a TXF import leaves: sheet rows of business 1 and farm 2, no general rows.
    Run("INSERT INTO [Form 172] ([Group Name],[Group ID],[Entity],[Amount]) VALUES ('Expenses',17201,1,50)");
    Run("INSERT INTO [Form 231] ([Group Name],[Group ID],[Entity],[Amount]) VALUES ('Other Income',377,2,75)");
    Run("INSERT INTO [Form 171] ([Group Name],[Group ID],[Entity],[Business Name]) VALUES ('General Information',17101,3,'Shop')");
    Employment::PreAnswer(*store);
    // Business 1 is known only from its expense row and gains a general row. Business 3 already
    // has one and must not get a second, which would show as 1, 3, 3.
    EXPECT_EQ(Column("SELECT [Entity] FROM [Form 171] WHERE [Group Name] = 'General Information' ORDER BY [Entity]"),
              (QStringList{"1", "3"}));
    EXPECT_EQ(Column("SELECT [Group ID] FROM [Form 231] WHERE [Group Name] = 'General Information'"), QStringList{"23101"});
    EXPECT_EQ(AnsweredPanels(), (QStringList{"2", "3"}));
}

TEST_F(EmploymentDataRulesTest, WagesGraphHasASliceAndTheTotalOfEveryW2)
{
    AddW2("A", "49999");
    AddW2("B", "50000");
    const QList<Employment::WageSlice> slices = Employment::WageSlices(*store);
    // An assertion, not an expectation, because the lines below index the list and must not run on
    // a shorter one.
    ASSERT_EQ(slices.size(), 2);
    EXPECT_EQ(slices[0].employer, QStringLiteral("A"));
    EXPECT_EQ(slices[1].wages, Currency::fromLong(50000));
    // The title is computed from the slices passed in: 49999 + 50000 = 99999, shown with a dollar
    // sign and a thousands separator.
    EXPECT_EQ(Employment::WagesTotalTitle(slices), QStringLiteral("Total Wages = $99,999"));
}

// The accountant's TXF lines of Schedules C, F and H and the W-2 moving
// reimbursement land in these tables, business and farm copies as entities.
TEST_F(EmploymentDataRulesTest, TxfLinesOfTheSchedulesLandInTheirTables)
{
    // Builds one TXF record, each line ended by CR LF and the record by a caret. For example,
    // record('S', 293, 1, {"$1000"}) gives TS, N293, C1, L1, $1000 and ^. The copy number after C
    // is what tells two businesses apart.
    auto record = [](char type, int ref, int copy, const QList<QByteArray> &lines) {
        QByteArray text = QByteArray("T") + type + "\r\nN" + QByteArray::number(ref) + "\r\nC" +
                          QByteArray::number(copy) + "\r\nL1\r\n";
        for (const QByteArray &line : lines)
            text += line + "\r\n";
        return text + "^\r\n";
    };
    // The amounts all differ, so a figure that lands in another table or under another entity is
    // seen at once. Reference 304 appears as copies 1 and 2 to make two businesses, and the detail
    // record of 302 carries its description in the P line.
    const QByteArray text = QByteArray("V042\r\nAOrganizer test\r\nD12/31/2001\r\n^\r\n") +
                            record('S', 293, 1, {"$1000"}) + record('S', 304, 1, {"$50"}) +
                            record('S', 304, 2, {"$20"}) +
                            record('D', 302, 1, {"$30", "PPostage", "X" + QByteArray(47, ' ') + "Postage"}) +
                            record('S', 368, 1, {"$900"}) + record('S', 350, 1, {"$40"}) +
                            record('S', 567, 1, {"$5000"}) + record('S', 267, 1, {"$800"});
    const QString file = QDir(TempFolder()).filePath(QStringLiteral("smith.txf"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
    // Closing flushes the buffered text to disk; the import opens the file by name and could
    // otherwise find it incomplete.
    out.close();
    store->FileClose(false);
    ASSERT_TRUE(store->ImportTXF(file));

    EXPECT_EQ(Column("SELECT [Group ID] & '/' & [Entity] & '/' & [Amount] FROM [Form 171]"), QStringList{"17102/1/1000"});
    // A row without a description leaves nothing between its slashes, hence 17201/1//50. Copies 1
    // and 2 of reference 304 have become entities 1 and 2.
    EXPECT_EQ(Column("SELECT [Group ID] & '/' & [Entity] & '/' & [Description] & '/' & [Amount] FROM [Form 172] "
                     "ORDER BY [Group ID],[Entity]"),
              (QStringList{"17201/1//50", "17201/2//20", "17222/1/Postage/30"}));
    EXPECT_EQ(Column("SELECT [Group ID] & '/' & [Entity] & '/' & [Amount] FROM [Form 231]"), QStringList{"377/1/900"});
    EXPECT_EQ(Column("SELECT [Group ID] & '/' & [Amount] FROM [Form 232]"), QStringList{"23206/40"});
    // The record holds nothing but the amount 5000; the X is set by the import.
    EXPECT_EQ(Column("SELECT [Wage subject SS] & '/' & [X if pd cash wage over 1000] FROM [Form 343]"),
              QStringList{"5000/X"});
    EXPECT_EQ(Column("SELECT [TSJ] & '/' & [Reimbursements not included in wages] FROM [Form 136]"), QStringList{"T/800"});

    // Pre-answering gives the two businesses and the farm their general rows.
    Employment::PreAnswer(*store);
    // Business 2 exists only as an expense row in Form 172, so both tables have to be searched to
    // find the businesses.
    EXPECT_EQ(Column("SELECT [Entity] FROM [Form 171] WHERE [Group Name] = 'General Information' ORDER BY [Entity]"),
              (QStringList{"1", "2"}));
    EXPECT_EQ(Column("SELECT [Entity] FROM [Form 231] WHERE [Group Name] = 'General Information'"), QStringList{"1"});
    EXPECT_EQ(AnsweredPanels(), (QStringList{"2", "3", "7"}));
}

// A client with rows in every Employment table goes out in the recall file,
// comes back through the reader, and goes out again the same.
TEST_F(EmploymentDataRulesTest, EmploymentRowsRoundTripThroughTheRecallFile)
{
    const QStringList rows{
        "INSERT INTO [Form 352] ([Group Name],[Group ID],[TS],[Employer's Name],[Taxable Wages],[Taxable Wages - P],"
        "[State1],[Stock Options]) VALUES ('Wages',3521,'T','Acme',49999,45000,'OH',300)",
        "INSERT INTO [Form 352] ([Group Name],[Group ID],[TS],[Employer's Name],[Taxable Wages]) VALUES ('Wages',3521,'S','B & O''Neil',50000)",
        "INSERT INTO [Form 136] ([Group Name],[Group ID],[Entity],[TSJ],[Miles from home to new work],[Storage fees],"
        "[X if Foreign Move]) VALUES ('General Information',1361,1,'J',60,250,'X')",
        "INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity],[Occupation],[Attachment Code]) VALUES ('General',13801,1,'Nurse',5)",
        "INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity],[Attachment Code]) VALUES ('Allocation',13807,1,5)",
        "INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity],[Amount]) VALUES ('Business Income and Expenses',13803,1,120)",
        "INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity],[Description],[Amount]) VALUES ('Business Income and Expenses',13806,1,'Uniforms',80)",
        "INSERT INTO [Form 171] ([Group Name],[Group ID],[Entity],[Business Name],[Principal Business],[X if accrual method]) "
        "VALUES ('General Information',17101,1,'Shop','Repairs','X')",
        "INSERT INTO [Form 171] ([Group Name],[Group ID],[Entity],[Amount],[Prior Year]) VALUES ('Other Income',17102,1,1000,900)",
        "INSERT INTO [Form 172] ([Group Name],[Group ID],[Entity],[Amount]) VALUES ('Expenses',17201,1,50)",
        "INSERT INTO [Form 172] ([Group Name],[Group ID],[Entity],[Description],[Amount]) VALUES ('Expenses',17222,1,'Postage',30)",
        "INSERT INTO [Form 231] ([Group Name],[Group ID],[Entity],[Principal Product]) VALUES ('General Information',23101,1,'Corn')",
        "INSERT INTO [Form 231] ([Group Name],[Group ID],[Entity],[Amount]) VALUES ('Other Income',377,1,900)",
        "INSERT INTO [Form 232] ([Group Name],[Group ID],[Entity],[Amount]) VALUES ('Expenses',23206,1,40)",
        "INSERT INTO [Form 311] ([Group Name],[Group ID],[Entity],[Employer provided DCB fofeited]) VALUES ('General Information',3111,1,200)",
        "INSERT INTO [Form 311] ([Group Name],[Group ID],[Entity],[Care Provider Name],[Amt Pd in 97]) VALUES ('Providers',3113,1,'Tots',3000)",
        "INSERT INTO [Form 343] ([Group Name],[Group ID],[Entity],[Employee Name],[X if federal tax withheld],[Wage subject SS]) "
        "VALUES ('Household Employee',3431,1,'Ann','X',5000)",
        "INSERT INTO [Form 343] ([Group Name],[Group ID],[Entity],[State],[Cont pd to St Unemployment Fund]) VALUES ('FUTA',3432,1,'OH',75)",
    };
    for (const QString &row : rows)
        Run(row);
    // Per table a text column that tells its rows apart.
    const QList<QPair<QString, QString>> tables{
        {"Form 136", "TSJ"},         {"Form 138", "Description"}, {"Form 171", "Description"},
        {"Form 172", "Description"}, {"Form 231", "Principal Product"}, {"Form 232", "Amount"},
        {"Form 311", "Care Provider Name"}, {"Form 343", "Employee Name"}};
    // Runs afresh whenever it is called, so it reads the tables as they are at that moment. The
    // group IDs differ within each of the listed tables, which makes the order fixed, and a Null
    // text column still leaves the group and entity to compare. In the query %2 comes before %1:
    // the table is the first argument and the column the second.
    auto contents = [&] {
        QStringList all = Column("SELECT [Group ID] & '|' & [Employer's Name] FROM [Form 352]");
        for (const auto &[table, column] : tables)
            all += Column(QStringLiteral("SELECT [Group ID] & '|' & [Entity] & '|' & [%2] FROM [%1] ORDER BY [Group ID]")
                              .arg(table, column));
        return all;
    };
    // The reread check covers what the contents leave out, the wages. The second W-2 has no
    // prior-year wages and must come back blank: a 0 would read B & O'Neil/50000/0.
    RecallRoundTrip("roundtrip.r1i", {.kept = contents, .readBack = [this] {
        EXPECT_EQ(Column("SELECT [Employer's Name] & '/' & [Taxable Wages] & '/' & [Taxable Wages - P] FROM [Form 352]"),
                  (QStringList{"Acme/49999/45000", "B & O'Neil/50000/"}));
    }});
}

} // namespace
