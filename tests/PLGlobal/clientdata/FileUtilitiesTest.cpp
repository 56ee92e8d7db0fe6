/*
 * Checks the file helpers and the busy pointer by their results on real files, most of them in a
 * temporary folder made for each test. Where a helper may show a message box, a DialogScript holds
 * the answers, queued before the call, and records the boxes for later comparison. A LockHolder
 * stands in for another user of a file for as long as its block lasts, so the blocks decide which
 * calls meet a locked file.
 */
#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "tests/PLGlobal/clientdata/LockHolder.h"
#include "tests/support/DialogScriptGTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <latch>
#include <optional>
#include <thread>

using namespace FileUtilities;

namespace {

// Opening for writing empties an existing file, and the bytes are on disk when the QFile goes at
// the end. A failed ASSERT leaves only this helper: the calling test is marked failed but goes on.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so an empty result does not tell a missing file
// from an empty one.
QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FileUtilitiesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(FileUtilitiesTest, DeleteFileTakesTheNameLiterally)
{
    WriteFile(Path("a.pl1"), "x");
    // As a pattern this would match a.pl1, so both the result and the surviving file are checked.
    EXPECT_FALSE(DeleteFile(Path("*.pl1")));
    EXPECT_TRUE(QFileInfo::exists(Path("a.pl1")));
    EXPECT_TRUE(DeleteFile(Path("a.pl1")));
    EXPECT_FALSE(DeleteFile(Path("a.pl1")));
}

TEST_F(FileUtilitiesTest, CopyFileReplacesTheTarget)
{
    WriteFile(Path("src"), "new content");
    WriteFile(Path("dst"), "old");
    EXPECT_TRUE(CopyFile(Path("src"), Path("dst")));
    EXPECT_EQ(ReadFile(Path("dst")), "new content");
}

TEST_F(FileUtilitiesTest, FailedCopyKeepsTheTargetAndAsksToRetry)
{
    WriteFile(Path("dst"), "old");
    // A missing source must fail before the target is emptied. Without the third argument no box
    // is expected, and no script is set up yet.
    EXPECT_FALSE(CopyFile(Path("missing"), Path("dst")));
    EXPECT_EQ(ReadFile(Path("dst")), "old");

    WriteFile(Path("src"), "new");
    DialogScript script;
    // Retry runs the copy again while the lock still holds, which brings the second box; Cancel
    // then ends the call with false.
    script.answer(vbRetry).answer(vbCancel);
    {
        LockHolder holder(Path("dst"));
        EXPECT_FALSE(CopyFile(Path("src"), Path("dst"), true));
    }
    ASSERT_EQ(script.shown().size(), 2); // asked again after the retry failed
    EXPECT_EQ(script.shown()[0].text,
              "The following error occurred while copying file " + Path("src") + " to " +
                  Path("dst") + ".\n\nError 70, Permission denied\n\n"
                                "Do you want to retry copying the file?");
    EXPECT_EQ(script.shown()[0].buttons, vbRetryCancel);
    EXPECT_EQ(script.shown()[0].icon, vbExclamation);
    EXPECT_EQ(ReadFile(Path("dst")), "old");

    // The holder is gone and both answers are used up, so this copy has to succeed at once.
    EXPECT_TRUE(CopyFile(Path("src"), Path("dst"), true));
    EXPECT_EQ(ReadFile(Path("dst")), "new");
}

// Two copies to one new name started together, twenty times: one is put in
// place whole, the other is refused as a file that exists (58) and
// replaces nothing; no temporary file of either stays.
TEST_F(FileUtilitiesTest, ACopyToANewFileNeverReplacesOneMadeMeanwhile)
{
    WriteFile(Path("first"), QByteArray(200000, 'a'));
    WriteFile(Path("second"), QByteArray(200000, 'b'));
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const QString target = dir.filePath(QStringLiteral("image%1.d1i").arg(round));
        // An empty optional means the copy was made; a value is the error that refused it.
        std::optional<VbError> first, second;
        // Neither thread copies before both have arrived, so the two calls overlap as far as
        // possible.
        std::latch start(2);
        std::thread a([&] {
            start.arrive_and_wait();
            first = CopyToNewFile(Path("first"), target);
        });
        std::thread b([&] {
            start.arrive_and_wait();
            second = CopyToNewFile(Path("second"), target);
        });
        // The results are written by the threads and may be read only after both joins.
        a.join();
        b.join();
        ASSERT_NE(first.has_value(), second.has_value());
        // Dereferencing relies on the assertion above: exactly one of the two holds an error.
        EXPECT_EQ((first ? first : second)->number(), 58);
        EXPECT_EQ(ReadFile(target), ReadFile(first ? Path("second") : Path("first")));
    }
    // 2 sources and 20 targets make 22; hidden files are listed too, so a leftover with a leading
    // dot would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 22);
}

TEST_F(FileUtilitiesTest, TempFileNamesAreNewEmptyFiles)
{
    // The names are then made below the test's own folder, which the parent check further down
    // compares with.
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    const QString a = TempFileName();
    const QString b = TempFileName();
    qunsetenv("TMPDIR");
    EXPECT_NE(a, b);
    for (const QString &name : {a, b}) {
        QFileInfo info(name);
        EXPECT_TRUE(info.exists());
        EXPECT_EQ(info.size(), 0);
        EXPECT_TRUE(info.fileName().startsWith("plq"));
        // In the process's own folder of the temporary folder, which only
        // its owner may enter.
        const QFileInfo folder(info.absolutePath());
        EXPECT_EQ(folder.absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        // Qt reports the current user's rights beside the owner's, so mode 0700 appears as both
        // sets, and 0600 below likewise.
        EXPECT_EQ(folder.permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
        EXPECT_EQ(info.permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                          QFileDevice::WriteUser);
    }
}

// Results: 0 for a file that can be opened, 1 for one in use, 2 for one that is missing or fails
// to open. The second argument decides whether a box tells the user.
TEST_F(FileUtilitiesTest, CheckFileAccessOutcomes)
{
    WriteFile(Path("pl000001.pl1"), "data");
    EXPECT_EQ(CheckFileAccess(Path("pl000001.pl1"), false), 0);
    EXPECT_EQ(CheckFileAccess(Path("pl000009.pl1"), false), 2);
    {
        LockHolder holder(Path("pl000001.pl1"));
        EXPECT_EQ(CheckFileAccess(Path("pl000001.pl1"), false), 1);
    }

    // A folder opens for reading, but is no file to open.
    ASSERT_TRUE(QDir().mkdir(Path("pl000002.pl1")));

    DialogScript script;
    script.answer(vbOK).answer(vbOK).answer(vbOK);
    {
        LockHolder holder(Path("pl000001.pl1"));
        EXPECT_EQ(CheckFileAccess(Path("pl000001.pl1"), true), 1);
    }
    EXPECT_EQ(CheckFileAccess(Path("pl000009.pl1"), true), 2);
    EXPECT_EQ(CheckFileAccess(Path("pl000002.pl1"), true), 2);
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.shown()[0].text, "The file PL000001.PL1 has already been opened by another user.");
    EXPECT_EQ(script.shown()[0].icon, vbInformation);
    // This and the next case both return 2; only the text tells a missing file from one that fails
    // to open.
    EXPECT_EQ(script.shown()[1].text, "The file PL000009.PL1 has been deleted.");
    EXPECT_EQ(script.shown()[2].text,
              "An error occurred attempting to open the file PL000002.PL1.\n\nError 75, Path/File access error");
}

TEST(BusyCursor, CountsAndSavedPointer)
{
    using namespace Utility;
    // The count outlives a call, so it is cleared before anything is measured.
    BusyCursor(-1);
    BusyCursor(1);
    BusyCursor(1);
    // Two levels less one leave one, so the hourglass stays.
    BusyCursor(0);
    EXPECT_EQ(CurrentMousePointer(), vbHourglass);
    // 3 shows the default pointer while a level is still open, and 2 brings the hourglass back.
    BusyCursor(3);
    EXPECT_EQ(CurrentMousePointer(), vbDefault);
    BusyCursor(2);
    EXPECT_EQ(CurrentMousePointer(), vbHourglass);
    BusyCursor(0);
    EXPECT_EQ(CurrentMousePointer(), vbDefault);
    EXPECT_EQ(BusyCount(), 0);
    // One 0 too many must not take the count below zero, or the next 1 would not count as busy.
    BusyCursor(0);
    EXPECT_EQ(BusyCount(), 0);
    BusyCursor(1);
    BusyCursor(1);
    // Drops both open levels at once, where 0 would take off one.
    BusyCursor(-1);
    EXPECT_EQ(BusyCount(), 0);
    EXPECT_EQ(CurrentMousePointer(), vbDefault);
}
