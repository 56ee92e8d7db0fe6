#include "platform/registry/ConfigFolder.h"
#include "platform/registry/PrivateProfile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

namespace {

// The waits end as soon as the program writes or ends; this bounds a hang.
constexpr int kWaitMs = 5000;

QString program()
{
    return qEnvironmentVariable("PELORY_BIN_DIR") + QStringLiteral("/plcalc");
}

QString iniFile()
{
    return windowsDirectory() + QStringLiteral("/Pelrik99.ini");
}

bool positionStored()
{
    return !GetPrivateProfileString(QStringLiteral("Calculator Position"), QStringLiteral("Left"),
                                    QString(), iniFile())
                .isEmpty();
}

// A client that goes away without acknowledging an Apply: the calculator
// stops waiting, unloads its window and ends.
TEST(PlcalcProgram, EndsWhenTheClientGoesAwayDuringApply)
{
    QFile::remove(iniFile());
    QProcess calc;
    calc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    calc.start(program(), {QStringLiteral("--keys"), QStringLiteral("7a")});
    ASSERT_TRUE(calc.waitForStarted());
    calc.write("Show\n");
    // (Its window's word that it has the keyboard may come first, and with
    // the keys of the Show still coming, how many of them it took.)
    QByteArray line;
    do {
        while (!calc.canReadLine() && calc.waitForReadyRead(kWaitMs)) {
        }
        line = calc.readLine();
    } while (line.startsWith("Shown ") || line.startsWith("Took "));
    EXPECT_EQ(line, QByteArray("Apply 70000\n"));

    calc.closeWriteChannel();
    ASSERT_TRUE(calc.waitForFinished(kWaitMs));
    EXPECT_EQ(calc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(calc.exitCode(), 0);
    EXPECT_TRUE(positionStored());
}

// Alone, the calculator ends when its window closes (Escape here).
TEST(PlcalcProgram, StandaloneEndsWithItsWindow)
{
    QFile::remove(iniFile());
    QProcess calc;
    calc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    calc.start(program(), {QStringLiteral("--standalone"), QStringLiteral("--keys"),
                           QStringLiteral("12+3=a\x1b")});
    ASSERT_TRUE(calc.waitForFinished(kWaitMs));
    EXPECT_EQ(calc.exitCode(), 0);
    EXPECT_TRUE(calc.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(positionStored());
}

}
