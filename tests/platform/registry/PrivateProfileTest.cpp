/*
 * Pins down how INI files are read and rewritten by the private profile functions. Most tests
 * write a file's exact bytes into the fixture's folder, call the functions, then compare either
 * the value returned or the whole file. Bare file names resolve to that folder through
 * XDG_CONFIG_HOME, and a full path reaches the same file. A write has to leave unrelated lines as
 * they were, and one that is refused or fails has to leave the file unchanged.
 */
#include "platform/registry/ConfigFolder.h"
#include "platform/registry/PrivateProfile.h"
#include "tests/platform/registry/ConfigHomeFixture.h"

#include "tests/support/FileSizeLimit.h"

#include <QProcess>

namespace {

using PrivateProfileTest = ConfigHomeFixture;

const QString kIni = QStringLiteral("pelrik01.ini");

TEST_F(PrivateProfileTest, MissingFileSectionOrKeyGivesDefault)
{
    // The default loses its trailing blanks too: "dflt  " comes back as "dflt".
    EXPECT_EQ(GetPrivateProfileString("General", "Prompt For Disk", "dflt  ", kIni), "dflt");
    EXPECT_EQ(GetPrivateProfileInt("Calculator Position", "Left", 315, "Pelrik99.ini"), 315);
    write(kIni, "[General]\nOther=1\n");
    EXPECT_EQ(GetPrivateProfileString("General", "Missing", "d", kIni), "d");
    EXPECT_EQ(GetPrivateProfileString("Nowhere", "Other", "d", kIni), "d");
    EXPECT_FALSE(QFile::exists(path("Pelrik99.ini")));
}

TEST_F(PrivateProfileTest, ReadsWithoutRegardToCaseAndStripsBlanksAndQuotes)
{
    write(kIni,
          "; comment\r\n"
          "[General]\r\n"
          "  Data Folder  =  C:/Pelory/Data  \r\n"
          "Quoted=\" two words \"\r\n"
          "Single='x'\r\n"
          "Half=\"open\r\n"
          "Empty=\r\n"
          "Other=first\r\n"
          "Other=second\r\n"
          "[general]\r\n"
          "Later=found\r\n");
    EXPECT_EQ(GetPrivateProfileString("GENERAL", "data folder", "", kIni), "C:/Pelory/Data");
    EXPECT_EQ(GetPrivateProfileString("General", "Quoted", "", kIni), " two words ");
    EXPECT_EQ(GetPrivateProfileString("General", "Single", "", kIni), "x");
    // A quote without its partner belongs to the value, so it is kept.
    EXPECT_EQ(GetPrivateProfileString("General", "Half", "", kIni), "\"open");
    // A key that is present with nothing after the = counts as found, and the default is not used.
    EXPECT_EQ(GetPrivateProfileString("General", "Empty", "d", kIni), "");
    // Of two lines with the same key the first wins.
    EXPECT_EQ(GetPrivateProfileString("General", "Other", "", kIni), "first");
    // The search does not stop at the first section of that name: "Later" stands only under the
    // second header, "[general]".
    EXPECT_EQ(GetPrivateProfileString("General", "Later", "", kIni), "found");
}

// A whole number as a file writes one, or the default: a value in another
// form is never read as another number ("0x1F" is not 31, "12.5" not 12).
TEST_F(PrivateProfileTest, IntegerIsAWholeNumberAsWrittenOrTheDefault)
{
    // The default is 99, which no row stores, so a result of 99 shows that the text was rejected.
    // "12.0" passes because its fraction is zero; 4294967295 does not fit an int and gives the
    // default instead of wrapping to -1.
    const struct {
        const char *stored;
        int expected;
    } rows[] = {
        {"42", 42}, {"-7", -7}, {"+3", 3}, {"12.0", 12}, {"0x1F", 99}, {"12abc", 99}, {"abc", 99},
        {"", 99},   {"4294967295", 99}, {"12.5", 99}, {".5", 99}, {"1e2", 99},
    };
    for (const auto &row : rows) {
        write(kIni, QByteArray("[S]\nK=") + row.stored + "\n");
        EXPECT_EQ(GetPrivateProfileInt("S", "K", 99, kIni), row.expected) << row.stored;
    }
}

TEST_F(PrivateProfileTest, WriteKeepsOtherLinesAndLineEnds)
{
    write(kIni,
          "; settings\r\n"
          "[General]\r\n"
          "prompt for disk=1\r\n"
          "junk line\r\n"
          "\r\n"
          "[Other]\r\n"
          "A=1\r\n");
    // An existing key is changed in place and keeps the file's own spelling, "prompt for disk".
    EXPECT_TRUE(WritePrivateProfileString("General", "Prompt For Disk", "0", kIni));
    // A new key goes after the section's last non-blank line, so the blank line before [Other]
    // still separates the two.
    EXPECT_TRUE(WritePrivateProfileString("GENERAL", "New", "v", kIni));
    // A new section goes to the end of the file after a blank line, with the file's CRLF line
    // ends.
    EXPECT_TRUE(WritePrivateProfileString("Third", "B", "2", kIni));
    EXPECT_EQ(read(kIni),
              "; settings\r\n"
              "[General]\r\n"
              "prompt for disk=0\r\n"
              "junk line\r\n"
              "New=v\r\n"
              "\r\n"
              "[Other]\r\n"
              "A=1\r\n"
              "\r\n"
              "[Third]\r\n"
              "B=2\r\n");
}

TEST_F(PrivateProfileTest, WriteCreatesTheFileInTheWindowsFolder)
{
    EXPECT_EQ(windowsDirectory(), dir.path());
    EXPECT_TRUE(WritePrivateProfileString("Calculator Position", "Left", "1200", "Pelrik99.ini"));
    EXPECT_TRUE(WritePrivateProfileString("Calculator Position", "Top", "-60", "Pelrik99.ini"));
    // A file made from nothing gets plain LF line ends.
    EXPECT_EQ(read("Pelrik99.ini"), "[Calculator Position]\nLeft=1200\nTop=-60\n");
    EXPECT_EQ(GetPrivateProfileInt("calculator position", "top", 0, path("Pelrik99.ini")), -60);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Pelrik99.ini"});
}

TEST_F(PrivateProfileTest, WritersInTwoProcessesLoseNothing)
{
    constexpr int count = 150;
    QProcess first, second;
    // Both helpers are started before either is waited for, so that their writes can overlap. Each
    // adds keys under its own prefix to the same section, and a writer that saved over the other's
    // update would show as a missing key.
    first.start(QStringLiteral(PROFILE_WRITER_HELPER), {path(kIni), "A", QString::number(count)});
    second.start(QStringLiteral(PROFILE_WRITER_HELPER), {path(kIni), "B", QString::number(count)});
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(second.exitCode(), 0);
    // The lost keys are collected first, so that one failure message names them together.
    QStringList missing;
    for (const char *prefix : {"A", "B"})
        for (int i = 1; i <= count; ++i)
            if (GetPrivateProfileString("Keys", prefix + QString::number(i), "", path(kIni)) != "x")
                missing << prefix + QString::number(i);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{kIni});
}

TEST_F(PrivateProfileTest, FailedWriteKeepsTheFileAsItWas)
{
    const QByteArray before = "[Options]\nKeep=1\n";
    write(kIni, before);
    {
        // The old content is 17 bytes and fits under the limit; with a value of 100 characters the
        // new content cannot. The inner scope lifts the limit before the file is checked.
        FileSizeLimit full(20);
        EXPECT_FALSE(WritePrivateProfileString("Options", "Long", QString(100, 'x'), path(kIni)));
    }
    EXPECT_EQ(read(kIni), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{kIni});
}

TEST_F(PrivateProfileTest, WriteRefusesWhatCannotBeReadBack)
{
    write(kIni, "[S]\nK=1\n");
    // Each row would come back as something else: a line break ends the value early, an = in the
    // key moves the split, a ] ends the header, and a leading [ or ; turns the line into a header
    // or a comment. Empty keys and sections are refused as well.
    const struct {
        const char *section, *key, *value;
    } rows[] = {
        {"S", "K", "two\nlines"}, {"S", "K", "cr\r"}, {"S", "A=B", "1"}, {"S", "", "1"},
        {"S]x", "K", "1"}, {"", "K", "1"}, {"S", "[K", "1"}, {"S", ";K", "1"},
    };
    for (const auto &row : rows)
        EXPECT_FALSE(WritePrivateProfileString(row.section, row.key, row.value, kIni)) << row.key;
    EXPECT_EQ(read(kIni), "[S]\nK=1\n");
}

TEST_F(PrivateProfileTest, BytesOfANonUtf8FileAreKept)
{
    // The byte fc is "ü" in Latin-1 and cannot occur in UTF-8, so the file is read as Latin-1.
    write(kIni, "[S]\nName=M\xfcller\nK=1\n");
    EXPECT_EQ(GetPrivateProfileString("S", "Name", "", kIni), QString::fromLatin1("M\xfcller"));
    EXPECT_TRUE(WritePrivateProfileString("S", "K", "2", kIni));
    // The write of K must leave the fc byte of the other line as it is, not turn it into UTF-8.
    EXPECT_EQ(read(kIni), "[S]\nName=M\xfcller\nK=2\n");

    // Its text reads back the same once the write has replaced the one byte
    // that made it non-UTF-8 ("\xc3\xa9" alone would read as UTF-8).
    write(kIni, "[S]\nA=\xc3\xa9\nName=M\xfcller\n");
    EXPECT_TRUE(WritePrivateProfileString("S", "Name", "Meier", kIni));
    // Compared through a read and not by bytes, since the write may store the text in another
    // encoding.
    EXPECT_EQ(GetPrivateProfileString("S", "A", "", kIni), QString::fromLatin1("\xc3\xa9"));
}

TEST_F(PrivateProfileTest, WindowsFolderFallsBackToHomeConfig)
{
    const QByteArray home = qgetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", dir.path().toUtf8());
    EXPECT_EQ(windowsDirectory(), dir.path() + "/.config");
    // An empty XDG_CONFIG_HOME counts as unset.
    qputenv("XDG_CONFIG_HOME", "");
    EXPECT_EQ(windowsDirectory(), dir.path() + "/.config");
    // TearDown restores XDG_CONFIG_HOME but not HOME, so the test puts that back itself.
    qputenv("HOME", home);
}

} // namespace
