// The Retirement category's data rules over a client database made from the
// master template: the move to the electronic-filing group before an
// export, pre-answering after an import, the recall round trip of its
// tables and the TXF records that land in them.

#include "Categories/retirement/RetirementDataRules.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"
#include "tests/PLGlobal/interchange/TxfImportFixture.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/QueryRows.h"

#include "PLGlobal/clientdata/CProcessingInfo.h"

namespace {

// Each test here puts rows into the retirement tables with plain SQL, runs one of the Retirement
// functions or an export or import, and reads the tables back as lists of strings. The functions
// work on the store itself, so what one call writes is still there for the next call in the same
// test. Tests that loop over cases therefore clear the rows, and the answers where they matter,
// before each case.
class RetirementDataRulesTest : public StoreTest {
protected:
    // Null is written out as the word Null, so an expected row such as 3531|Null|9000|Null|900
    // shows which columns were left unset.
    QStringList Rows(const QString &sql) { return QueryRows(Db(), sql, QStringLiteral("Null")); }

    // The answers of the Retirement panels 1 to 6.
    QStringList Answers()
    {
        // The order by panel makes the list position the panel number less one. An unanswered
        // panel compares equal to an empty QString.
        return Column("SELECT [Answer] FROM [Panel Status] WHERE [Category #] = 5 AND [Panel #] > 0 "
                      "ORDER BY [Panel #]");
    }

    QString GroupEntry() { return store->GetMiscEntry(Retirement::DistributionGroupEntry).toString(); }

    // The group is put into the SQL without quotes, so "77" is stored as a number and "Null"
    // leaves the group unset. The payer goes between single quotes and so must not contain one. A
    // row that is no IRA distribution gets Null in its IRA column, not an empty string.
    void AddDistribution(const char *payer, bool ira, const QString &groupId)
    {
        Run(QStringLiteral("INSERT INTO [Form 353] ([Group Name],[Group ID],[TSJ],[Name of Payer],"
                           "[Gross Distribution],[X If IRA Distribution]) "
                           "VALUES ('Pension & Annuity Income',%1,'T','%2',1000,%3)")
                .arg(groupId, QLatin1String(payer), ira ? QStringLiteral("'X'") : QStringLiteral("Null")));
    }
};

// Either setting alone is enough to move group 3531 to 1841, for IRA and pension rows alike. Group
// 77 stays put in every case, which shows that only rows of group 3531 are moved.
TEST_F(RetirementDataRulesTest, CleanUpMovesTheDistributionsToTheElectronicGroupOnlyForAnElectronicOrDetailedReturn)
{
    struct Case {
        bool federalElf;
        bool firmShowsDetail;
        QStringList groups;
    };
    // The groups are listed in the order in which the loop adds its rows: First IRA, Acme Pension,
    // Other.
    const Case cases[] = {
        {false, false, {"3531", "3531", "77"}},
        {true, false, {"1841", "1841", "77"}},
        {false, true, {"1841", "1841", "77"}},
    };
    for (const Case &c : cases) {
        // Rows moved to 1841 by an earlier case would otherwise still be counted in the next one.
        Run("DELETE * FROM [Form 353]");
        AddDistribution("First IRA", true, "3531");
        AddDistribution("Acme Pension", false, "3531");
        AddDistribution("Other", false, "77");
        store->ProcessingInfo->FileFederalELF = c.federalElf;
        store->FirmShowDetail = c.firmShowsDetail;
        Retirement::CleanUp(*store);
        EXPECT_EQ(Column("SELECT [Group ID] FROM [Form 353]"), c.groups)
            << c.federalElf << c.firmShowsDetail;
    }
}

// One row in one table must answer exactly one panel with Y and leave the other five unanswered.
TEST_F(RetirementDataRulesTest, PreAnswerAnswersThePanelWhoseRowsExist)
{
    // With none of these rows added, PreAnswer reports false and writes no answer.
    EXPECT_FALSE(Retirement::PreAnswer(*store));
    EXPECT_EQ(Answers(), QStringList(6, QString()));

    struct Case {
        const char *row;
        int panel;
    };
    // The table alone does not decide the panel. In Form 353 an X in the IRA column leads to panel
    // 3 and an empty one to panel 4. In Form 291 the group name decides between panels 5 and 6,
    // and Social Security rows lead to panel 5 from either Form 190 or Form 291.
    const Case cases[] = {
        {"INSERT INTO [Form 339] ([Group Name],[Entity]) VALUES ('IRA Information',1)", 1},
        {"INSERT INTO [Form 251] ([Group Name],[Entity]) VALUES ('Employee Benefit Identification Data',1)", 2},
        {"INSERT INTO [Form 353] ([Group Name],[X If IRA Distribution]) VALUES ('Pension & Annuity Income','X')", 3},
        {"INSERT INTO [Form 353] ([Group Name],[X If IRA Distribution]) VALUES ('Pension & Annuity Income','')", 4},
        {"INSERT INTO [Form 190] ([Group Name]) VALUES ('Social Security')", 5},
        {"INSERT INTO [Form 291] ([Group Name]) VALUES ('Social Security')", 5},
        {"INSERT INTO [Form 291] ([Group Name]) VALUES ('Tier 1 Railroad')", 6},
    };
    for (const Case &c : cases) {
        // All five tables are emptied, since a row left from the case before would have its own
        // panel answered as well.
        for (const char *table : {"Form 339", "Form 251", "Form 353", "Form 190", "Form 291"})
            Run(QStringLiteral("DELETE * FROM [%1]").arg(QLatin1String(table)));
        // The answers must be reset too: a Y left from the previous case would make the list
        // differ from the single Y expected.
        Run("UPDATE [Panel Status] SET [Answer] = Null, [Completion] = 0 WHERE [Category #] = 5 AND [Panel #] > 0");
        Run(QLatin1String(c.row));
        EXPECT_TRUE(Retirement::PreAnswer(*store)) << c.row;
        QStringList expected(6, QString());
        // Panels count from 1 and the list from 0, so panel 3 is expected at index 2.
        expected[c.panel - 1] = QStringLiteral("Y");
        EXPECT_EQ(Answers(), expected) << c.row;
        EXPECT_EQ(Column(QStringLiteral("SELECT [Completion] FROM [Panel Status] WHERE [Category #] = 5 AND "
                                        "[Panel #] = %1").arg(c.panel)),
                  QStringList{"1"});
    }
}

TEST_F(RetirementDataRulesTest, TheDistributionGroupEntryFollowsTheOnlyGroupOfTheImportedRows)
{
    Retirement::FillDistributionGroup(*store);
    EXPECT_EQ(GroupEntry(), QStringLiteral("3531"));
    // A value other than the 3531 seen above shows that a second call keeps an entry that is
    // already set, as long as there are no distribution rows to take a group from.
    store->SetMiscEntry(Retirement::DistributionGroupEntry, Variant(QStringLiteral("12")));
    Retirement::FillDistributionGroup(*store);
    EXPECT_EQ(GroupEntry(), QStringLiteral("12"));

    // Rows without a group, then of two groups, leave the entry as it is.
    AddDistribution("No group", false, "Null");
    // From here on the entry is changed, or kept, through PreAnswer, with no direct call of
    // FillDistributionGroup.
    Retirement::PreAnswer(*store);
    EXPECT_EQ(GroupEntry(), QStringLiteral("12"));
    Run("DELETE * FROM [Form 353]");
    AddDistribution("Old", false, "3531");
    AddDistribution("New", false, "1841");
    Retirement::PreAnswer(*store);
    EXPECT_EQ(GroupEntry(), QStringLiteral("12"));
    // One group: the entry takes it.
    Run("DELETE * FROM [Form 353] WHERE [Name of Payer] = 'Old'");
    // Only the row of group 1841 is left, so the 12 that survived the two unclear cases is now
    // replaced.
    Retirement::PreAnswer(*store);
    EXPECT_EQ(GroupEntry(), QStringLiteral("1841"));
}

// A client of a firm that asks for detail written as a recall file: its distributions go
// out as form 184, come back into [Form 353] under that group, the import
// counts as a facsimile (new distributions join form 184's group) and the
// file written again has the same bytes.
TEST_F(RetirementDataRulesTest, RetirementTablesRoundTripThroughTheRecallFile)
{
    store->SetTpName("Pat", "Ames");
    store->SetTpSSN("123-45-6789");
    ASSERT_TRUE(store->FileSave());
    Run("UPDATE [Form 101] SET [Filing Status] = '2' WHERE [Group Name] = 'Taxpayer'");
    // The amounts within a row differ from each other (2000, 1500, 1000, 500), so a value that
    // comes back in the wrong column shows up in the comparison.
    Run("INSERT INTO [Form 339] ([Group Name],[Group ID],[Entity],[TS],[Name of Payor],"
        "[Qualified Employee Retirement Plan Code],[Has TP ever made a Non-Ded Contr],[Amt Pd and deduct in 97 - IRA],"
        "[Amt Pd and deduct in 97 - IRA - P],[Amt Pd in 98 and deduct in 97 - IRA],[Roth IRA Contrib made on This Years Return]) "
        "VALUES ('IRA Information',3391,1,'T','First Fidelity','1','N',2000,1500,1000,500)");
    // This second row fills far fewer columns than the first, so the unset ones are compared as
    // Null next to a row that has them filled.
    Run("INSERT INTO [Form 339] ([Group Name],[Group ID],[Entity],[TS],[Name of Payor],[Amt Pd and deduct in 97 - IRA]) "
        "VALUES ('IRA Information',3391,2,'S','Shore Savings',3000)");
    Run("INSERT INTO [Form 251] ([Group Name],[Group ID],[Entity],[TS],[ContribType],[To Whom Did You Pay?],"
        "[X To Maximize Keogh Deduction],[Total Amount of Defined Contribution Contributions],"
        "[Total Amount of SEP Contributions - P]) "
        "VALUES ('Employee Benefit Identification Data',2511,1,'T','1','Keogh Trust','X',4200,3900)");
    Run("INSERT INTO [Form 353] ([Group Name],[Group ID],[TSJ],[Name of Payer],[Gross Distribution],"
        "[Taxable Amount - Override],[Fed Tax W/H],[State Tax W/H],[X If IRA Distribution],[X If IRA RollOver],"
        "[Yes/No - Did You Receive a 1099 for this Distr],[Distribution Code],[Payor's Federal ID No],"
        "[Payor's State ID No]) VALUES ('Pension & Annuity Income',3531,'T','IRA Bank',5000,5000,500,150,'X','X',"
        "'Y','7','12-3456789','OH-998')");
    Run("INSERT INTO [Form 353] ([Group Name],[Group ID],[TSJ],[Name of Payer],[Gross Distribution],"
        "[Gross Distribution - P],[Distribution Code]) "
        "VALUES ('Pension & Annuity Income',3531,'S','Acme Pension',12000,11500,'G')");
    Run("INSERT INTO [Form 190] ([Group Name],[Group ID],[TSJ],[Benefits Received],[Benefits Repaid],"
        "[Voluntary Federal Withholding]) VALUES ('Social Security',1901,'T',14000,200,1400)");
    Run("INSERT INTO [Form 291] ([Group Name],[Group ID],[TSJ],[Tier 1 RR Rec],[Tier 1 RR Repaid],"
        "[Fed W/H (Form W-2G)]) VALUES ('Tier 1 Railroad',2913,'S',8000,100,700)");

    const QString retirementRows =
        "SELECT [Group ID],[Entity],[TS],[Name of Payor],[Qualified Employee Retirement Plan Code],"
        "[Has TP ever made a Non-Ded Contr],[Amt Pd and deduct in 97 - IRA],[Amt Pd and deduct in 97 - IRA - P],"
        "[Amt Pd in 98 and deduct in 97 - IRA],[Roth IRA Contrib made on This Years Return] FROM [Form 339] "
        "ORDER BY [Entity]";
    const QString planRows =
        "SELECT [Entity],[TS],[ContribType],[To Whom Did You Pay?],[X To Maximize Keogh Deduction],"
        "[Total Amount of Defined Contribution Contributions],[Total Amount of SEP Contributions - P] FROM [Form 251]";
    // Ordered by payer, Acme Pension comes before IRA Bank although it was inserted later, so the
    // comparison does not depend on the order in which rows are written back.
    const QString distributionRows =
        "SELECT [Group ID],[TSJ],[Name of Payer],[Gross Distribution],[Gross Distribution - P],"
        "[Taxable Amount - Override],[Fed Tax W/H],[State Tax W/H],[X If IRA Distribution],[X If IRA RollOver],"
        "[Yes/No - Did You Receive a 1099 for this Distr],[Distribution Code],[Payor's Federal ID No],"
        "[Payor's State ID No] FROM [Form 353] ORDER BY [Name of Payer]";
    const QString benefitRows =
        "SELECT [TSJ],[Benefits Received],[Benefits Repaid],[Voluntary Federal Withholding] FROM [Form 190]";
    const QString railroadRows =
        "SELECT [TSJ],[Tier 1 RR Rec],[Tier 1 RR Repaid],[Fed W/H (Form W-2G)] FROM [Form 291] "
        "WHERE [Group Name] = 'Tier 1 Railroad'";
    // Taken before the export, because CleanUp changes the groups in the database itself. Only the
    // group differs in what is expected: a row starting 3531|S|Acme Pension becomes 1841|S|Acme
    // Pension.
    QStringList distributions = Rows(distributionRows);
    for (QString &row : distributions)
        row.replace(QStringLiteral("3531|"), QStringLiteral("1841|"));

    // The firm's setting goes with the file opened, so each export sets it again.
    QObject::connect(store.get(), &CClientData::PreExportProcessingNeeded, store.get(), [this] {
        // The setting has to come before CleanUp, which leaves the rows in group 3531 when neither
        // it nor electronic filing is on.
        store->FirmShowDetail = true;
        Retirement::CleanUp(*store);
    });
    // The distributions are left out of the kept rows because their group changes on the way; they
    // are compared with the adjusted list in the two later steps instead.
    RecallRoundTrip("ames.r1i",
                    {.kept = [&] { return Rows(retirementRows) + Rows(planRows) + Rows(benefitRows) + Rows(railroadRows); },
                     .written =
                         [&](const QByteArray &written) {
                             EXPECT_TRUE(written.contains("\\@184\r\n")) << written.toStdString();
                             // The move is visible in the open database once the file is written,
                             // not just in the file.
                             EXPECT_EQ(Rows(distributionRows), distributions);
                         },
                     .readBack =
                         [&] {
                             EXPECT_TRUE(store->IsFacsimile());
                             EXPECT_EQ(Rows(distributionRows), distributions);
                             // Putting the entry back to 3531 first proves that the 1841 read
                             // below was set by PreAnswer from the imported rows.
                             store->SetMiscEntry(Retirement::DistributionGroupEntry, Variant(QStringLiteral("3531")));
                             EXPECT_TRUE(Retirement::PreAnswer(*store));
                             EXPECT_EQ(GroupEntry(), QStringLiteral("1841"));
                             // All six panels are answered because the rows cover each of them:
                             // Form 339 and Form 251 for panels 1 and 2, the IRA and the pension
                             // distribution for 3 and 4, Form 190 and Form 291 for 5 and 6.
                             EXPECT_EQ(Answers(), QStringList(6, QStringLiteral("Y")));
                         }});
}

// TXF records of retirement income and contributions fill the Retirement
// tables: one row per person of a kind, the owner and the plan type set.
TEST_F(RetirementDataRulesTest, TxfRecordsLandInTheRetirementTables)
{
    using namespace txf_test;
    // Several records can end in one row: 477, 478 and 532 become a single IRA distribution with
    // 6000 gross, 6000 taxable and 600 withheld. Others differ by person: 266 with 611 gives the
    // row of T, while 483 gives a separate row of S.
    const QByteArray text = Header() +
                            Record('S', 477, 1, {"$6000"}) + Record('S', 478, 1, {"$6000"}) +
                            Record('S', 532, 1, {"$600"}) +
                            Record('S', 475, 1, {"$9000"}) + Record('S', 529, 1, {"$900"}) +
                            Record('S', 266, 1, {"$13200"}) + Record('S', 611, 1, {"$1320"}) +
                            Record('S', 483, 1, {"$4100"}) +
                            Record('S', 520, 1, {"$7000"}) + Record('S', 614, 1, {"$350"}) +
                            Record('S', 262, 1, {"$2000"}) + Record('S', 481, 1, {"$1500"}) +
                            Record('S', 263, 1, {"$8000"}) + Record('S', 610, 1, {"$3000"});
    const QString file = appPath + "smith.txf";
    ::Write(file, text);
    store->FileClose(false);
    ASSERT_TRUE(store->ImportTXF(file));

    // The second row has no taxable amount, since 475 and 529 bring just the gross 9000 and the
    // 900 withheld. Its IRA column stays Null, which sets it apart from the first.
    EXPECT_EQ(Rows("SELECT [Group ID],[X If IRA Distribution],[Gross Distribution],[Taxable Amount - Override],"
                   "[Fed Tax W/H] FROM [Form 353] ORDER BY [Gross Distribution]"),
              (QStringList{"3531|X|6000|6000|600", "3531|Null|9000|Null|900"}));
    EXPECT_EQ(Rows("SELECT [TSJ],[Benefits Received],[Voluntary Federal Withholding] FROM [Form 190] ORDER BY [TSJ]"),
              (QStringList{"S|4100|Null", "T|13200|1320"}));
    EXPECT_EQ(Rows("SELECT [TSJ],[Tier 1 RR Rec],[Fed W/H (Form W-2G)] FROM [Form 291] "
                   "WHERE [Group Name] = 'Tier 1 Railroad'"),
              QStringList{"S|7000|350"});
    EXPECT_EQ(Rows("SELECT [Group ID],[TS],[Amt Pd and deduct in 97 - IRA] FROM [Form 339] ORDER BY [TS]"),
              (QStringList{"3391|S|1500", "3391|T|2000"}));
    // The two plans fill different amount columns: 263 gives T type 1 with 8000, and 610 gives S
    // type 2 with 3000. The column of the other type stays Null in each row.
    EXPECT_EQ(Rows("SELECT [Group ID],[TS],[ContribType],[Total Amount of Defined Contribution Contributions],"
                   "[Total Amount of SIMPLE Plan Contributions] FROM [Form 251] ORDER BY [TS]"),
              (QStringList{"2511|S|2|Null|3000", "2511|T|1|8000|Null"}));
    // The test does not set a filing status itself; it reads 2 after an import that left rows for
    // both T and S.
    EXPECT_EQ(store->FilingStatus(), 2);
}

} // namespace
