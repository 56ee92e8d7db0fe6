// The print library's tables and text rules that need no device.

#include "PLPrint/ClientLines.h"
#include "PLPrint/PageFrame.h"
#include "PLPrint/PrintJobState.h"
#include "PLPrint/PrintLogo.h"
#include "PLPrint/StateTables.h"

#include <gtest/gtest.h>

TEST(StateTables, FormPrefixOfACode)
{
    // The tables are loaded before any lookup. Case is ignored, and whatever is not a known code
    // gives 0. "L3" and "35" are pieces of AL followed by its prefix 35, so they catch a lookup
    // that matches across entries.
    LoadStateTables();
    const struct {
        const char *code;
        int prefix;
    } cases[] = {
        {"NY", 68}, {"ny", 68}, {"DC", 43}, {"DE", 42}, {"AL", 35}, {"WI", 87},
        {"TX", 0},  // no forms of its own
        {"", 0},    // no home state: never Alabama's forms
        {"A", 0}, {"ALX", 0}, {"L3", 0}, {"35", 0}, {"ZZ", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StateFormPrefix(QString::fromLatin1(c.code)), c.prefix) << '"' << c.code << '"';
}

TEST(StateTables, ListsStandBetweenTabs)
{
    LoadStateTables();
    EXPECT_TRUE(StateNames().startsWith(QStringLiteral("\tAlabama\t")));
    EXPECT_TRUE(StateNames().endsWith(QStringLiteral("\tVarious\t")));
    EXPECT_TRUE(StateCodes().startsWith(QStringLiteral("\tAL\t")));
    EXPECT_TRUE(StateCodes().endsWith(QStringLiteral("\tXX\t")));
    // Each entry has a tab on both sides and shares it with its neighbour, so 63 tabs mean 62
    // codes. The outer tabs let the first and last entries be searched for in the same way as the
    // others.
    EXPECT_EQ(StateCodes().count(QLatin1Char('\t')), 63);
}

TEST(ClientLines, BothNames)
{
    // Last names are compared without case or outer spaces, so "X" and " x " share one surname,
    // printed as the taxpayer's. An empty spouse brings no ampersand.
    const struct {
        const char *tpFirst, *tpLast, *spFirst, *spLast, *expected;
    } cases[] = {
        {"A", "X", "B", "X", "A & B X"},
        {"A", "X", "B", " x ", "A & B X"},
        {"A", "X", "B", "Y", "A X & B Y"},
        {"A", "X", "", "", "A X"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(BothNamesLine(QString::fromLatin1(c.tpFirst), QString::fromLatin1(c.tpLast),
                                QString::fromLatin1(c.spFirst), QString::fromLatin1(c.spLast)),
                  QString::fromLatin1(c.expected));
    }
}

TEST(ClientLines, AddressLines)
{
    EXPECT_EQ(StreetAptLine(QStringLiteral("1 Main St"), QStringLiteral("4B")), QStringLiteral("1 Main St  Apt. No. 4B"));
    EXPECT_EQ(StreetAptLine(QStringLiteral("1 Main St"), QString()), QStringLiteral("1 Main St"));
    // The space before the country stays even when there is no country, so the line ends in a
    // blank.
    EXPECT_EQ(CityStateZipLine(QStringLiteral("Albany"), QStringLiteral("NY"), QStringLiteral("12207"), QString()),
              QStringLiteral("Albany, NY  12207 "));
    // The code "fc" is dropped together with its comma, whatever its case here, and the country
    // follows the zip.
    EXPECT_EQ(CityStateZipLine(QStringLiteral("Paris"), QStringLiteral("fc"), QStringLiteral("75001"), QStringLiteral("France")),
              QStringLiteral("Paris  75001 France"));
    // With every part empty, no separators are left behind.
    EXPECT_EQ(CityStateZipLine(QString(), QString(), QString(), QString()), QString());
}

TEST(PageFrame, CompactFirmLines)
{
    const QString A = QStringLiteral("A"), B = QStringLiteral("B"), C = QStringLiteral("C"),
                  D = QStringLiteral("D"), E = QStringLiteral("E"), _;
    using Lines = std::array<QString, 5>;
    const struct {
        Lines before, after;
    } cases[] = {
        {{A, B, _, _, _}, {_, A, B, _, _}},   // 3
        {{A, _, B, _, _}, {_, A, B, _, _}},   // 5
        {{A, _, B, C, _}, {A, B, C, _, _}},   // 13
        {{A, _, B, _, C}, {_, A, B, C, _}},   // 21
        {{A, B, C, _, D}, {A, B, C, D, _}},   // 23
        {{A, _, B, C, D}, {A, B, C, D, _}},   // 29
        {{A, B, C, D, E}, {A, B, C, D, E}},   // 31 stays
        {{A, _, _, _, _}, {A, _, _, _, _}},   // 1 stays
    };
    for (const auto &c : cases) {
        PrintJobState job;
        job.FirmLines = c.before;
        CompactFirmLines(job);
        EXPECT_EQ(job.FirmLines, c.after) << c.before[0].toStdString() << c.before[1].toStdString()
                                          << c.before[2].toStdString() << c.before[3].toStdString()
                                          << c.before[4].toStdString();
    }
}

TEST(PrintLogo, FittedToTwoAndAQuarterByOneInch)
{
    // The box is 3240 by 1440, at 1440 units to the inch. One scale serves both sides: 4000 x 1000
    // is shrunk by 3240 / 4000 = 0.81 to 3240 x 810, and 6000 x 3000 by 1440 / 3000 = 0.48 to 2880
    // x 1440.
    const struct {
        double w, h;
        qint32 width, height;
    } cases[] = {
        {4000, 1000, 3240, 810},  // wider than 2.25: full width
        {6000, 3000, 2880, 1440}, // full height
        {2000, 1000, 2000, 1000}, // never larger than the picture itself
        {4500, 2000, 3240, 1440}, // exactly 2.25
    };
    for (const auto &c : cases) {
        const LogoSize size = FitLogo(c.w, c.h);
        EXPECT_EQ(size.width, c.width) << c.w << " x " << c.h;
        EXPECT_EQ(size.height, c.height) << c.w << " x " << c.h;
    }
}

TEST(PrintJobState, ContextStack)
{
    PrintJobState job;
    job.PushContext(QStringLiteral("PrintReturn"));
    EXPECT_EQ(job.ContextStack, QStringLiteral("PrintReturn")) << "no slash on an empty stack";
    job.PushContext(QStringLiteral("PrintEntity"));
    EXPECT_EQ(job.ContextStack, QStringLiteral("PrintReturn/PrintEntity"));
    job.PopContext();
    EXPECT_EQ(job.ContextStack, QStringLiteral("PrintReturn"));
    // A pop cuts the last slash and the name after it; with no slash left it changes nothing, so
    // the stack does not become empty this way.
    job.PopContext();
    EXPECT_EQ(job.ContextStack, QStringLiteral("PrintReturn")) << "the outermost name stays";
}
