// A client with interest, dividends, sales and K-1s goes out in a recall
// file with the Investments export rules run, comes back through the import
// rules, and goes out again byte for byte.

#include "Categories/investments/InvestmentsDataRules.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/QueryRows.h"

namespace {

// Seeds a client by plain SQL, writes it to a recall file, loads that file back and compares the
// tables and the rewritten file. The category's rules run through two store signals: before an
// export CleanUp and then ReCreateB1, after an import SplitB1 and then PreAnswer. SetUp must
// connect both before the first write, or the round trip would run without those rules. The test
// passes two lambdas to RecallRoundTrip, one looking at the bytes and one at the tables. It then
// edits one amount and writes again.
class InvestmentsRecallTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // A fatal failure in the base SetUp ends only that function, so without this check the
        // connects below would run on a store that may not be set up.
        if (HasFatalFailure())
            return;
        // The shell's export and import hooks, as far as this category goes.
        QObject::connect(store.get(), &CClientData::PreExportProcessingNeeded, [this] {
            Investments::CleanUp(*store);
            Investments::ReCreateB1(*store);
        });
        QObject::connect(store.get(), &CClientData::PostImportProcessingNeeded, [this] {
            Investments::SplitB1(*store);
            Investments::PreAnswer(*store);
        });
    }

    // Gives one string per row with the columns joined by bars and an SQL null spelled Null, so an
    // empty column can be told from a zero.
    QStringList Rows(const QString &sql) { return QueryRows(Db(), sql, QStringLiteral("Null")); }

    void MakeClient()
    {
        store->SetTpName("Pat", "O'Brien");
        store->SetTpSSN("123-45-6789");
        ASSERT_TRUE(store->FileSave());
        // No foreign tax columns are given here, and they must come back as Null, not as 0.
        Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Source],[Savings/Loans Bank and Other],[TSJ]) "
            "VALUES ('Interest Income',1521,'First Bank',120.5,'T')");
        Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Source],[Savings/Loans Bank and Other],"
            "[Foreign Tax Amount],[Name of Foreign Country Imposing Tax],[Foreign Income Code],[Detail Status]) "
            "VALUES ('Interest Income',1521,'Banque Paris',1000,100,'France','3','1')");
        Run("INSERT INTO [Form 153] ([Group Name],[Group ID],[Source],[Ordinary Dividends],"
            "[Total Capital Gain Distribution]) VALUES ('Dividend Income',1531,'Index Fund',400,25)");
        Run("INSERT INTO [Form 191] ([Group Name],[Group ID],[Description],[Date Aquired],[Date Sold],"
            "[Gross Sales Price],[Cost or Other Basis]) VALUES ('Stocks, Bonds Sales',1911,'100 sh. Acme',"
            "'01/05/2001','06/30/2001',1500,1200)");
        // Has neither dates nor cost; the read-back expects Null for the date and the cost beside
        // the 800.
        Run("INSERT INTO [Form 191] ([Group Name],[Group ID],[Description],[Gross Sales Price]) "
            "VALUES ('Stocks, Bonds Sales',1911,'50 sh. Zeta',800)");
        Run("INSERT INTO [K-1 Data] ([Entity],[Code],[Form],[Name of Passthrough Entity],[Employer ID Number]) "
            "VALUES (1,'P','K-1','Acme LP','12-3456789')");
        // Entity 1 ties these amounts to the Acme LP row above; the edit at the end of the test
        // finds its row by the same number.
        Run("INSERT INTO [K-1 Data2] ([Entity],[Line 1a],[Line 3]) VALUES (1,1500,300)");
        // A K-1 typed into the estates sheet.
        Run("INSERT INTO [K-1 Junior] ([Code],[Name of Passthrough Entity],[Employer ID Number]) "
            "VALUES ('E','Smith Trust','11-2223333')");
    }

};

TEST_F(InvestmentsRecallTest, WrittenReadBackAndWrittenAgainGivesTheSameBytes)
{
    MakeClient();
    const auto written = [](const QByteArray &bytes) {
        // The payer without tax went to the accountant's combined form.
        const QString text = QString::fromLatin1(bytes);
        EXPECT_TRUE(text.contains("First Bank")) << text.toStdString();
        EXPECT_TRUE(text.contains("Smith Trust"));
    };
    // Sorting by payer or description keeps the expected lists independent of the order in which
    // the import stores the rows.
    const auto readBack = [this] {
        EXPECT_EQ(Rows("SELECT [Source],[Savings/Loans Bank and Other],[Foreign Tax Amount],[Foreign Income Code],"
                       "[Detail Status] FROM [Form 152] ORDER BY [Source]"),
                  (QStringList{"Banque Paris|1000|100|3|1", "First Bank|120.5|Null|Null|Null"}));
        EXPECT_EQ(Rows("SELECT [Source],[Ordinary Dividends],[Total Capital Gain Distribution] FROM [Form 153]"),
                  QStringList{"Index Fund|400|25"});
        EXPECT_EQ(Rows("SELECT [Description],[Date Aquired],[Gross Sales Price],[Cost or Other Basis] FROM [Form 191] "
                       "ORDER BY [Description]"),
                  (QStringList{"100 sh. Acme|01/05/2001|1500|1200", "50 sh. Zeta|Null|800|Null"}));
        // Acme LP was seeded in [K-1 Data] but is expected in [K-1 Junior] after the import. Both
        // rows come back with [Proformaed] True, which neither insert had set.
        EXPECT_EQ(Rows("SELECT [Name of Passthrough Entity],[Code],[Proformaed] FROM [K-1 Junior] ORDER BY [Entity]"),
                  (QStringList{"Acme LP|P|True", "Smith Trust|E|True"}));
    };
    ASSERT_NO_FATAL_FAILURE(RecallRoundTrip("investor.r1i", {.written = written, .readBack = readBack}));

    // A K-1 amount edited after the round trip goes out as edited.
    Run("UPDATE [K-1 Data2] SET [Line 3] = 350 WHERE [Entity] = 1");
    // Entity 1 must still exist after the import, or the update changes no row and the 350 never
    // reaches this second file.
    ASSERT_TRUE(store->WriteRecallFile(TempFolder(), "t1i", false));
    const QString edited = QString::fromLatin1(::Bytes(RecallFile("t1i")));
    // The line ends on both sides make this match a whole line, so 3500 or a longer code ending in
    // .44 would not pass.
    EXPECT_TRUE(edited.contains("\r\n.44  350\r\n")) << edited.toStdString();
    EXPECT_FALSE(edited.contains(".44  300"));
}

} // namespace
