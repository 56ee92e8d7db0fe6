/*
 * Checks how one command line string is split into a file mode, flags and a client file, and what
 * becomes of the words that are not used. Parse returns a plain result whose fields the tests
 * read; Join builds such a string from separate arguments, and the two must agree on quoting. Team
 * mode also depends on a stored setting, which is tested against a temporary configuration folder.
 */
#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/shell/startup/CommandLine.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, SwitchesFilesAndQuotes)
{
    struct Case {
        const char *line;
        FileModeEnums mode;
        bool print;
        const char *file;
    };
    // The last file named wins, and /print is independent of the mode. Without quotes a blank ends
    // a name, so "/home/a b/x.r1i" leaves only "b/x.r1i".
    const Case cases[] = {
        {R"("C:\Client Files\smith.pl1")", fmNormal, false, R"(C:\Client Files\smith.pl1)"},
        {"/PRINT smith.pl1", fmNormal, true, "smith.pl1"},
        {"/process /view smith.z1i", fmView, false, "smith.z1i"}, // the later mode wins
        {"/print smith.pl1 /process", fmProcess, true, "smith.pl1"},
        {"  /edit   first.pl1 second.pl1  ", fmEdit, false, "second.pl1"},
        {"/welcome /unknown", fmPreviewRTF, false, ""},
        {"/preproforma /home/a b/x.r1i", fmPreProforma, false, "b/x.r1i"},
        {"/preproforma \"/home/a b/x.r1i\"", fmPreProforma, false, "/home/a b/x.r1i"},
        {"", fmNormal, false, ""},
        // Blanks around the line go; a control character is part of a name.
        {"\t/print smith.pl1\xC2\xA0\t", fmNormal, true, "smith.pl1"},
        {"/process \x0csmith.pl1\xC2\x85", fmProcess, false, "\x0csmith.pl1\xC2\x85"},
    };
    for (const Case &c : cases) {
        // Decoding as UTF-8 turns the bytes C2 A0 into a no-break space, which is trimmed, and C2
        // 85 into a control character, which stays in the name.
        const CommandLine line = CommandLine::Parse(QString::fromUtf8(c.line));
        EXPECT_EQ(line.FileMode, c.mode) << c.line;
        EXPECT_EQ(line.Print, c.print) << c.line;
        EXPECT_EQ(line.CommandFile, QString::fromUtf8(c.file)) << c.line;
    }
}

TEST(CommandLine, IgnoredFileNamesAndUnknownSwitchesAreKept)
{
    const CommandLine line = CommandLine::Parse(QStringLiteral("/edit a.pl1 /proces b.pl1 /home/x.pl1 /QX"));
    // A leading slash does not make a word a switch: this path is taken as the file, while
    // "/proces" is reported as unknown.
    EXPECT_EQ(line.CommandFile, QStringLiteral("/home/x.pl1"));
    EXPECT_EQ(line.IgnoredFiles, QStringList({QStringLiteral("a.pl1"), QStringLiteral("b.pl1")}));
    EXPECT_EQ(line.UnknownSwitches, QStringList({QStringLiteral("/proces")}));
    // Two ignored files and one unknown switch give three messages.
    EXPECT_EQ(line.IgnoredMessages().size(), 3);
    EXPECT_TRUE(CommandLine::Parse(QStringLiteral("/print x.pl1")).IgnoredMessages().isEmpty());
}

TEST(CommandLine, FlagSwitches)
{
    // Switches match in any case, and none of these four changes the file mode.
    const CommandLine line = CommandLine::Parse(QStringLiteral("/PelorAnTeam /tester /Preparer /qx"));
    EXPECT_TRUE(line.TeamMode);
    EXPECT_TRUE(line.TesterMode);
    EXPECT_TRUE(line.BrandelMode);
    EXPECT_TRUE(line.QXEdition);
    EXPECT_EQ(line.FileMode, fmNormal);
}

// The switch alone does not give team mode: the system-scope setting must allow it.
TEST(CommandLine, TeamModeNeedsTheSystemSetting)
{
    QTemporaryDir config;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // The setting is looked up under this folder, which starts empty, so the first check must be
    // false. The second check sees the value written in between, so the answer may not be cached.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    EXPECT_FALSE(CommandLine::TeamModeAllowed());
    ShellUtility::WriteRegistry(HKEY_LOCAL_MACHINE, ShellUtility::DebugOptionsKey(), QStringLiteral("Allow Team Mode"),
                                Variant(1));
    EXPECT_TRUE(CommandLine::TeamModeAllowed());
    qputenv("XDG_CONFIG_HOME", saved);
}

TEST(CommandLine, ArgumentsWithBlanksStayWhole)
{
    // Join has to quote the path; otherwise Parse would split it at the blank and keep only
    // "clients/x.pl1".
    const CommandLine line =
        CommandLine::Parse(CommandLine::Join({QStringLiteral("/edit"), QStringLiteral("/tmp/my clients/x.pl1")}));
    EXPECT_EQ(line.CommandFile, QStringLiteral("/tmp/my clients/x.pl1"));
    EXPECT_EQ(line.FileMode, fmEdit);
}

} // namespace
