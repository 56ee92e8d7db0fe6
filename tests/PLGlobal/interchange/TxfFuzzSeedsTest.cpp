// The TXF fuzz target's seeds, read into its database as the target does
// (but kept): they must reach the state estimated payments and the
// summaries named by their payer, or fuzzing never explores those paths.

#include "tests/fuzz/interchange/TxfFuzzDatabase.h"
#include "tests/support/QueryRows.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Workspace.h"
#include "platform/values/VbError.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "tests/support/QStringPrinter.h"

namespace {

class TxfFuzzSeedsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = DBEngine::Default().Workspaces(0).CreateDatabase(dir.filePath("client.pl1"));
        txf_fuzz::MakeTxfFuzzTables(*db);
        tables.Load(*db, true);
    }
    void TearDown() override
    {
        if (db)
            db->Close();
    }

    // As the target does: a seed may end in bad text, which stops its import.
    void Apply(const char *seed)
    {
        try {
            txf_fuzz::ApplyTxfFile(*db, tables, QStringLiteral(TXF_FUZZ_CORPUS "/") + QLatin1String(seed));
        } catch (const VbError &) {
        }
    }
    QStringList Rows(const char *sql) { return QueryRows(*db, QString::fromLatin1(sql)); }

    QTemporaryDir dir;
    std::shared_ptr<Database> db;
    Txf::TxfTables tables;
};

TEST_F(TxfFuzzSeedsTest, StatePaymentsReachTheirStatesTheHomeStateAndTheListedOnes)
{
    Apply("payers-and-states");
    Apply("payers-by-name");
    // Ohio named and Ohio as the home state (no state line); Kentucky listed
    // before with one payment; ZZ names no state and is not placed.
    EXPECT_EQ(Rows("SELECT [State Name],[State Code],[Payment #],[Amount - T] FROM [State Estimated Payments] "
                   "ORDER BY [State Code],[Payment #]"),
              (QStringList{"Kentucky|KY|1|100", "Kentucky|KY|2|150", "Ohio|OH|1|200", "Ohio|OH|2|80"}));
    EXPECT_EQ(Rows("SELECT [State Name] FROM [State Tax Info] ORDER BY [State Name]"),
              (QStringList{"Kentucky", "Ohio"}));
}

TEST_F(TxfFuzzSeedsTest, SummariesNamedByTheirPayerAddUpInThePayersRow)
{
    Apply("payers-and-states");
    Apply("payers-by-name");
    // With entities (one row per payer and copy) and without; a payer
    // spelt two ways is one row.
    EXPECT_EQ(Rows("SELECT [Entity],[Amount] FROM [Form 900] WHERE [Group ID] = 1 "
                   "AND [Description] = 'First National Bank' ORDER BY [Entity]"),
              (QStringList{"1|41.5", "2|90"}));
    EXPECT_EQ(Rows("SELECT [Amount] FROM [Form 901] WHERE [Description] = 'City Credit Union'"), QStringList{"323"});
}

} // namespace
