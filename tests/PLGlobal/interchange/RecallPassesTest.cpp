#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include "platform/ui/Dialogs.h"

namespace {

class RecallPassesTest : public StoreTest {
protected:
    void AddMisc(const QString &group, const QString &columns, const QString &values)
    {
        Run(QStringLiteral("INSERT INTO [Form 291] ([Group Name],[TSJ],[State],[City]%1) VALUES ('%2','T','OH','Akron'%3)")
                .arg(columns.isEmpty() ? QString() : "," + columns, group, values.isEmpty() ? QString() : "," + values));
    }
};

TEST_F(RecallPassesTest, SocialSecurityCombineCheckAndSplit)
{
    EXPECT_TRUE(store->CheckSocSec()); // no row at all
    AddMisc("Social Security",
            "[Recipient's Last Name],[Soc Sec Rec],[Total Lump Sum Soc Sec Rec],[Lump Sum Taxable Soc Sec],"
            "[Fed W/H (Form W-2G) - P]",
            "'Doe',1000,300,200,15");
    AddMisc("Social Security", "", ""); // no amounts: added without mark or identity
    AddMisc("Social Security", "[Soc Sec Repaid]", "40");
    AddMisc("Alimony", "[Amount]", "5");
    ASSERT_TRUE(store->CombineSocSec());
    // The lump sum's total and its taxable part each keep their own column.
    EXPECT_EQ(Column("SELECT [Group Name] & '|' & [Group ID] & '|' & [Beneficiary Name] & '|' & [Benefits Received] "
                     "& '|' & [Lump Sum Received] & '|' & [Lump Sum Taxable] & '|' & [Voluntary Federal Withholding - P] "
                     "& '|' & [Came From 291] & '|' & [City] FROM [Form 190]"),
              (QStringList{"Social Security|1901|Doe|1000|300|200|15|-1|Akron", "||||||||",
                           "Social Security|1901||||||-1|Akron"}));
    EXPECT_EQ(Column("SELECT [Group Name] FROM [Form 291]"), QStringList{"Alimony"});
    EXPECT_TRUE(store->CheckSocSec());

    // The split rebuilds the group from the marked rows.
    ASSERT_TRUE(store->SplitSocSec());
    EXPECT_EQ(Column("SELECT [Group Name] & '|' & [Group ID] & '|' & [Recipient's Last Name] & '|' & [Soc Sec Rec] & "
                     "'|' & [Total Lump Sum Soc Sec Rec] & '|' & [Lump Sum Taxable Soc Sec] & '|' & [Soc Sec Repaid] "
                     "FROM [Form 291] WHERE [Group Name] <> 'Alimony'"),
              (QStringList{"Social Security|2912|Doe|1000|300|200|", "Social Security|2912|||||40"}));

    // An organizer row stops the split and is written beside them.
    Run("INSERT INTO [Form 190] ([Group Name],[Came From 291]) VALUES ('Social Security',False)");
    EXPECT_FALSE(store->CheckSocSec());
    Run("DELETE * FROM [Form 291] WHERE [Group Name] = 'Social Security'");
    ASSERT_TRUE(store->SplitSocSec());
    EXPECT_EQ(Column("SELECT [Group Name] FROM [Form 291]"), QStringList{"Alimony"});
}

TEST_F(RecallPassesTest, RenumberGivesTheMiscellaneousIncomeGroup)
{
    for (const char *group : {"Social Security", "Tier 1 Railroad", "Unemployment", "Alimony"})
        AddMisc(group, "[Group ID]", "7");
    store->RenumberSocSecGroups();
    EXPECT_EQ(Column("SELECT [Group ID] FROM [Form 291]"), (QStringList{"2911", "2911", "2911", "7"}));
    Run("DELETE * FROM [Form Info] WHERE [Group Name] = 'Miscellaneous Income'");
    store->SetHomeState("RELOAD");
    store->RenumberSocSecGroups();
    EXPECT_EQ(Column("SELECT [Group ID] FROM [Form 291]"), (QStringList{"0", "0", "0", "7"}));
}

TEST_F(RecallPassesTest, InterestCombineAndSplitCopyByPosition)
{
    Run("INSERT INTO [Form 157] ([Group Name],[Group ID],[Source],[Savings/Loans Bank and Other],[Savings/Loans Bank and Other - P]) "
        "VALUES ('Interest Income and Intangibles',1571,'Bank',10,9)");
    Run("INSERT INTO [Form 157] ([Group Name],[Group ID],[Source]) VALUES ('Other',1,'Elsewhere')");
    Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Source]) VALUES ('Interest Income',1521,'Own')");
    ASSERT_TRUE(store->CombineInterest());
    // Only the intangibles group is combined.
    EXPECT_EQ(Column("SELECT [Source] & '|' & [Group ID] & '|' & [Savings/Loans Bank and Other] & '|' & [Came From 157] FROM [Form 152]"),
              (QStringList{"Own|1521||", "Bank|1571|10|-1"}));

    Run("UPDATE [Form 152] SET [Savings/Loans Bank and Other] = 12 WHERE [Source] = 'Bank'");
    Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Source],[Came From 157],[Check Mark]) "
        "VALUES ('Interest Income',1521,'New',True,3)");
    ASSERT_TRUE(store->SplitInterest());
    EXPECT_EQ(Column("SELECT [Group Name] & '|' & [Source] & '|' & [Savings/Loans Bank and Other] & '|' & [Savings/Loans Bank and Other - P] FROM [Form 157]"),
              (QStringList{"Other|Elsewhere||", "Interest Income and Intangibles|Bank|12|9",
                           "Interest Income and Intangibles|New||"}));

    // Nothing marked: the intangibles rows stay as they are.
    Run("DELETE * FROM [Form 153]");
    Run("INSERT INTO [Form 158] ([Group Name],[Source]) VALUES ('Dividend Income and Intangibles','Fund')");
    ASSERT_TRUE(store->SplitDividend());
    EXPECT_EQ(Column("SELECT [Source] FROM [Form 158]"), QStringList{"Fund"});
    ASSERT_TRUE(store->CombineDividend());
    EXPECT_EQ(Column("SELECT [Group Name] & '|' & [Source] & '|' & [Came From 158] FROM [Form 153]"),
              QStringList{"Dividend Income|Fund|-1"});
}

// A pass that fails shows why and leaves every table as it was.
TEST_F(RecallPassesTest, FailedPassIsUndone)
{
    AddMisc("Social Security", "", ""); // saved before the next row fails
    AddMisc("Social Security", "[Soc Sec Rec]", "2");
    Run("DROP TABLE [Form 190]");
    Db().CreateTable("Form 190", {{"Group Name", dbText}, {"Benefits Received", dbCurrency}});
    script.answer(vbOK);
    EXPECT_FALSE(store->CombineSocSec());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].text.startsWith("Error in CombineSocSec: "));
    EXPECT_EQ(Column("SELECT [Soc Sec Rec] FROM [Form 291]"), (QStringList{"", "2"}));
    EXPECT_EQ(Column("SELECT [Group Name] FROM [Form 190]"), QStringList());
}

TEST_F(RecallPassesTest, MiscellaneousIncomeMovesIntoItsGroups)
{
    // Social Security amounts with withholding code 1: the amounts go to a
    // Social Security row, the withholding to a Tier 1 Railroad row.
    AddMisc("Miscellaneous Income",
            "[Soc Sec Rec],[Fed W/H (Form W-2G) - P],[Fed and State W/H Code - P],[Taxable Pen & Ann]",
            "100,5,'1',70");
    // Code 4 alone: a Social Security row for the withholding; nothing else
    // left, so the source row goes.
    AddMisc("Miscellaneous Income", "[Fed W/H (Form W-2G) - P],[Fed and State W/H Code - P]", "6,'4'");
    // A code no group owns keeps its withholding.
    AddMisc("Miscellaneous Income", "[Fed W/H (Form W-2G) - P],[Fed and State W/H Code - P],[Other Federal Withholding]",
            "8,'9',1");
    store->ProcessMiscIncome();
    EXPECT_EQ(Column("SELECT [Group Name] & '|' & [Group ID] & '|' & [Soc Sec Rec] & '|' & [Fed W/H (Form W-2G) - P] & "
                     "'|' & [Fed and State W/H Code - P] & '|' & [Taxable Pen & Ann] & '|' & [Proformaed] & '|' & "
                     "[City] FROM [Form 291] ORDER BY [Sort ID]"),
              (QStringList{"Miscellaneous Income|||||70||Akron", "Miscellaneous Income|||8|9|||Akron",
                           "Social Security|2912|100||||-1|Akron", "Tier 1 Railroad|2913||5|1||-1|Akron",
                           "Social Security|2912||6|4||-1|Akron"}));
}

// The export writes each kind's row on its own, with its withholding: the
// withholding of a row of one kind goes back with that kind; a row of
// several kinds keeps it.
TEST_F(RecallPassesTest, ThisYearsWithholdingGoesWithTheOnlyKindOfItsRow)
{
    AddMisc("Miscellaneous Income", "[Tier 1 RR Rec],[Fed W/H (Form W-2G)]", "800,70");
    AddMisc("Miscellaneous Income", "[Soc Sec Rec],[Total UnEmploymt Rec],[Fed W/H (Form W-2G)],[Taxable Pen & Ann]",
            "100,200,30,9");
    store->ProcessMiscIncome();
    EXPECT_EQ(Column("SELECT [Group Name] & '|' & [Tier 1 RR Rec] & [Soc Sec Rec] & [Total UnEmploymt Rec] & '|' & "
                     "[Fed W/H (Form W-2G)] FROM [Form 291] ORDER BY [Sort ID]"),
              (QStringList{"Miscellaneous Income||30", "Tier 1 Railroad|800|70", "Social Security|100|",
                           "Unemployment|200|"}));
}

} // namespace
