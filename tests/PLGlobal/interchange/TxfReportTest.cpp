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
