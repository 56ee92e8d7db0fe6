// The TXF import report window, shown in team mode only.

#include "tests/PLGlobal/interchange/TxfImportFixture.h"

#include "PLGlobal/interchange/frmTxf.h"

#include <QLabel>

TEST_F(TxfImportTest, OutsideTeamModeThereIsNoReport)
{
    ASSERT_TRUE(store->ImportTXF(TxfFile(Header() + Record('S', 999, 1, {"$1"}) + Record('S', 902, 1, {"$5"}))));
    EXPECT_EQ(frmTxf::Instance(false), nullptr);
}

TEST_F(TxfImportTest, TeamModeReportsWhatWasAndWasNotPlaced)
{
    UseTeamMode();
    const QString file = TxfFile(Header() +
                                 Record('S', 999, 1, {"$1"}) +
                                 Record('S', 999, 2, {"$1"}) +
                                 Record('S', 906, 1, {"$1"}) +
                                 Record('S', 902, 1, {"$5"}) +
                                 Record('S', 902, 1, {"$6"}) +
                                 Record('D', 901, 4, {"$7", X("Payee")}));
    ASSERT_TRUE(store->ImportTXF(file));
    frmTxf *report = frmTxf::Instance(false);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_FALSE(report->isModal());
    EXPECT_EQ(report->windowTitle(), QStringLiteral("TXF Import Details"));
    EXPECT_EQ(report->findChild<QLabel *>("lblVersion")->text(), QStringLiteral("042"));
    EXPECT_EQ(report->findChild<QLabel *>("lblFileName")->text(), file);
    EXPECT_EQ(report->Lines("lstRefNumbers"), (QStringList{"999\tUnknown", "906\tF1040\t\tNot placed"}));
    EXPECT_EQ(report->Lines("lstImported"), (QStringList{"Form 901\tSummary\t1", "Form 900\tDetailed\t4"}));

    // The next import starts an empty report; with nothing to list it closes.
    store->FileClose(true);
    ASSERT_TRUE(store->ImportTXF(TxfFile(Header(), QStringLiteral("empty.txf"))));
    EXPECT_TRUE(report->Lines("lstRefNumbers").isEmpty());
    EXPECT_FALSE(report->isVisible());
}

// State estimated payments that name no state, of a client without a home
// state: they stay out of the taxes deduction (whose panel tells the client
// to report them elsewhere) and are listed as not imported, while the
// federal payments land with their dates.
TEST_F(TxfImportTest, StateEstimatedPaymentsAreListedNotPutAmongTheTaxes)
{
    UseTeamMode();
    ASSERT_TRUE(store->ImportTXF(TxfFile(Header() +
                                         Record('D', 522, 1, {"D04/16/2001", "$-500.00"}) +
                                         Record('D', 522, 1, {"D06/15/2001", "$-500.00"}) +
                                         Record('S', 522, 1, {"$-1000.00"}) +
                                         Record('D', 521, 1, {"D04/16/2001", "$-2000.00"}) +
                                         Record('D', 275, 1, {"$-3000.00"}) +
                                         Record('S', 275, 1, {"$-3000.00"}))));
    EXPECT_EQ(Rows("SELECT [Description],[Amount] FROM [Form 131] WHERE [Group Name] = 'Taxes'"),
              QStringList{"State income taxes|3000"});
    EXPECT_EQ(Rows("SELECT [Date 1],[Payment 1] FROM [Form 332]"), QStringList{"04/16/2001|2000"});
    EXPECT_EQ(Rows("SELECT * FROM [State Estimated Payments]"), QStringList());
    frmTxf *report = frmTxf::Instance(false);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Lines("lstRefNumbers"), QStringList{"522\tSched A\t5\tState estimated tax payments"});
}
