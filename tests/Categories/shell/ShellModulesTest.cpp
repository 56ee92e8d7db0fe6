/*
 * Checks the shell's small helpers one at a time: cutting and replacing text, reading a list file
 * line by line, the regional check, turning a typed address into a page to open, and the
 * permission test on a library file. Most cases are plain calls with literal values. Parse and
 * ReadLine carry state from call to call, in the caller's string and inside ShellUtility, so the
 * order of the expectations in those tests matters. The file tests work in temporary folders that
 * go away with the test.
 */
#include "Categories/shell/modules/ShellStrings.h"
#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/shell/startup/RegionalCheck.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ShellStrings, ParseCutsAtTheFirstDelimiterWithoutCase)
{
    // Parse shortens the string it is given: after the first call text holds only "second", and
    // with no delimiter left the next call returns that and empties it.
    QString text = QStringLiteral("first second");
    EXPECT_EQ(ShellStrings::Parse(text, QStringLiteral(" ")).toString(), QStringLiteral("first"));
    EXPECT_EQ(text, QStringLiteral("second"));
    EXPECT_EQ(ShellStrings::Parse(text, QStringLiteral(" ")).toString(), QStringLiteral("second"));
    EXPECT_TRUE(text.isEmpty());
    // The lower-case delimiter cuts at either case: "AxBXc" gives "A" and leaves "BXc", then gives
    // "B".
    text = QStringLiteral("AxBXc");
    EXPECT_EQ(ShellStrings::Parse(text, QStringLiteral("x")).toString(), QStringLiteral("A"));
    EXPECT_EQ(ShellStrings::Parse(text, QStringLiteral("x")).toString(), QStringLiteral("B"));
    // With the third argument true, the empty piece before the comma comes back null, yet text
    // still moves past the delimiter.
    text = QStringLiteral(",rest");
    EXPECT_TRUE(ShellStrings::Parse(text, QStringLiteral(","), true).isNull());
    EXPECT_EQ(text, QStringLiteral("rest"));
}

TEST(ShellStrings, GetDirectoryAndReplaceAll)
{
    EXPECT_EQ(ShellStrings::GetDirectory(QStringLiteral("/home/client/smith.pl1")), QStringLiteral("/home/client/"));
    EXPECT_EQ(ShellStrings::GetDirectory(QStringLiteral(R"(C:\Data\Client\x.pl1)")), QStringLiteral(R"(C:\Data\Client\)"));
    // QString() compares equal to any empty string, so this accepts null or empty.
    EXPECT_EQ(ShellStrings::GetDirectory(QStringLiteral("smith.pl1")), QString());
    // The replacement contains the text sought, so a scan that went over its own output would not
    // end.
    const QString amp = QStringLiteral("&&");
    EXPECT_EQ(ShellStrings::ReplaceAll(QStringLiteral("Smith & Jones"), QStringLiteral("&"), amp),
              QStringLiteral("Smith && Jones"));
    // A match at the very end is replaced too.
    EXPECT_EQ(ShellStrings::ReplaceAll(QStringLiteral("Smith &"), QStringLiteral("&"), amp), QStringLiteral("Smith &&"));
    EXPECT_EQ(ShellStrings::ReplaceAll(QStringLiteral("aXbx"), QStringLiteral("x"), QStringLiteral("-")),
              QStringLiteral("a-b-"));
    EXPECT_EQ(ShellStrings::ReplaceAll(QStringLiteral("abc"), QString(), amp), QStringLiteral("abc"));
}

TEST(ShellUtility, ReadLineWalksAFileAndStopsAtItsEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.rsp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("one.pl1\r\ntwo.pl1\r\nlast.pl1");
    // Closing flushes the buffered bytes, so ReadLine finds the whole file on disk.
    file.close();
    // A path starts a new file; calls without one go on from there. The last line has no line
    // break and must still be returned.
    EXPECT_EQ(ShellUtility::ReadLine(path), QStringLiteral("one.pl1"));
    EXPECT_EQ(ShellUtility::ReadLine(), QStringLiteral("two.pl1"));
    EXPECT_EQ(ShellUtility::ReadLine(), QStringLiteral("last.pl1"));
    EXPECT_EQ(ShellUtility::ReadLine(), QString());
    EXPECT_EQ(ShellUtility::ReadLine(), QString());
    // A file that cannot be opened gives an empty line, and so does the call after it.
    EXPECT_EQ(ShellUtility::ReadLine(dir.filePath(QStringLiteral("missing.rsp"))), QString());
    EXPECT_EQ(ShellUtility::ReadLine(), QString());
}

TEST(RegionalCheck, HoldsUnderAnyLocale)
{
    for (const QLocale &locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(locale);
        EXPECT_TRUE(RegionalSettingsValid()) << locale.name().toStdString();
    }
    // The default locale is process-wide, so later tests would otherwise run under the last one
    // set.
    QLocale::setDefault(QLocale::c());
}

} // namespace

#include "Categories/shell/modules/WebAddress.h"

namespace {

TEST(WebAddress, OnlyHttpPagesOpen)
{
    struct Case {
        const char *address, *url;
    };
    for (const Case &c : {Case{"www.smithcpa.com", "http://www.smithcpa.com"},
                          Case{"https://smithcpa.com/clients", "https://smithcpa.com/clients"},
                          Case{" HTTP://smithcpa.com ", "http://smithcpa.com"},
                          Case{"file:///etc/passwd", ""}, Case{"javascript:alert(1)", ""},
                          Case{"ftp://smithcpa.com", ""}, Case{"", ""}}) {
        const QUrl url = FirmWebPage(QString::fromLatin1(c.address));
        // An invalid URL is turned into an empty string, so an empty url in the table means the
        // address is refused.
        EXPECT_EQ(url.isValid() ? url.toString() : QString(), QString::fromLatin1(c.url)) << c.address;
    }
}

} // namespace

#include "Categories/shell/window/CheckOutLibrary.h"

namespace {

TEST(CheckOutLibrary, OnlyAFileOthersCannotWriteIsTrusted)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Plchk32.so"));
    EXPECT_FALSE(CheckOutLibrary::IsTrusted(file)); // missing
    QFile library(file);
    ASSERT_TRUE(library.open(QIODevice::WriteOnly));
    // The file stays empty, so the acceptance below rests on no library content.
    library.close();
    library.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    EXPECT_TRUE(CheckOutLibrary::IsTrusted(file));
    library.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::WriteOther);
    EXPECT_FALSE(CheckOutLibrary::IsTrusted(file));
}

} // namespace
