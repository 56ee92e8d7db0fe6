#include "tests/PLGlobal/clientdata/ClientDataFixture.h"
#include "tests/support/FilePermissionsApply.h"
#include "tests/support/FileSizeLimit.h"

#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/WorkingFolder.h"
#include "PLGlobal/clientdata/LibraryVersion.h"
#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "tests/PLGlobal/clientdata/LockHolder.h"
#include "tests/PLGlobal/clientdata/RefusedFileLocks.h"
#include "platform/dao/Database.h"

#include <QDate>
#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>

#include <tuple>
#include <utility>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The permission bits of a file or folder, a link not followed.
unsigned FileModeBits(const QString &name)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(name).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

void Touch(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

// Another process holding a client file open through its own store.
class HolderProcess {
public:
    HolderProcess(const QString &appPath, const QString &file)
    {
        // Its backups go to a temporary folder of its own.
        const QString temp = appPath + QStringLiteral("holder-tmp");
        QDir().mkpath(temp);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), temp);
        m_process.setProcessEnvironment(env);
        m_process.setProgram(QStringLiteral(CLIENT_HOLDER));
        m_process.setArguments({appPath, file});
        m_process.start();
        m_started = m_process.waitForStarted() && ReadLine() == "open";
    }
    ~HolderProcess()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    bool Started() const { return m_started; }
    bool Command(const QByteArray &command)
    {
        m_process.write(command + '\n');
        return ReadLine() == "done";
    }
    void Kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QByteArray ReadLine()
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(10000))
                return {};
        return m_process.readLine().trimmed();
    }

    QProcess m_process;
    bool m_started = false;
};

} // namespace

TEST_F(ClientDataTest, FileNewTakesTheNextNumber)
{
    struct Case {
        QStringList existing;
        const char *expected;
    } cases[] = {
        {{}, "pl000001.pl1"},
        {{"pl000007.pl1", "pl000041.pl1"}, "pl000042.pl1"},
        {{"plabcdef.pl1", "pl000003.pl1", "pl000009.d1i"}, "pl000004.pl1"},
        // An image waiting under the next number keeps it.
        {{"pl000003.pl1", "pl000004.c1i", "PL000005.STA"}, "pl000006.pl1"},
    };
    for (const Case &c : cases) {
        for (const QString &name : c.existing)
            Touch(DatabasePath() + name);
        store->FileNew();
        EXPECT_EQ(store->FileName(), DatabasePath() + c.expected);
        EXPECT_TRUE(QFileInfo::exists(store->FileName()));
        store->FileClose(false); // a new file never saved goes again
        EXPECT_FALSE(QFileInfo::exists(DatabasePath() + c.expected));
        for (const QString &name : c.existing)
            QFile::remove(DatabasePath() + name);
    }
}

TEST_F(ClientDataTest, FileNewStampsVersionAndDate)
{
    store->FileNew();
    EXPECT_EQ(store->GetOptionsEntry("PL Version").toString(), LibraryVersionText());
    EXPECT_EQ(store->GetOptionsEntry("File Date Time").toString(),
              QDate::currentDate().toString("MM/dd/yy"));
    EXPECT_EQ(LibraryVersionText(2, 15), "2.015");
    EXPECT_EQ(LibraryVersionText(1, 7), "1.007");
}

TEST_F(ClientDataTest, FileNewRefusesWhenNoNumberIsLeft)
{
    Touch(DatabasePath() + "pl999999.pl1");
    script.answer(vbOK);
    store->FileNew();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "Unable to create a new file.");
    EXPECT_EQ(script.shown()[0].icon, vbCritical);
    EXPECT_TRUE(store->FileName().isEmpty());
    EXPECT_EQ(QDir(DatabasePath()).entryList(QDir::Files).size(), 2);
}

TEST_F(ClientDataTest, StateChecksOfTheLifeCycle)
{
    script.answer(vbOK).answer(vbOK).answer(vbOK).answer(vbOK);
    store->FileClose(true);
    EXPECT_FALSE(store->FileSave());
    store->FileNew();
    const QString open = store->FileName();
    EXPECT_FALSE(store->FileOpen(MasterTemplate()));
    store->FileNew();
    EXPECT_EQ(store->FileName(), open);

    ASSERT_EQ(script.shown().size(), 4);
    EXPECT_EQ(script.shown()[0].text, "No file open!");
    EXPECT_EQ(script.shown()[0].title, "Error:  ClientData/FileClose");
    EXPECT_EQ(script.shown()[1].text, "No file open!");
    EXPECT_EQ(script.shown()[1].title, "Error:  ClientData/FileSave");
    for (int i : {2, 3}) {
        EXPECT_EQ(script.shown()[i].text, "Previous file not yet closed!");
        EXPECT_EQ(script.shown()[i].title, "Error:  ClientData/FileOpen");
        EXPECT_EQ(script.shown()[i].icon, vbCritical);
    }
}

TEST_F(ClientDataTest, CloseWithAndWithoutKeepingChanges)
{
    store->FileNew();
    const QString file = store->FileName();
    store->SetMiscEntry("Saved", Variant(1));
    const std::shared_ptr<Database> open = store->GetDatabase();
    ASSERT_TRUE(store->FileSave());
    // The database stays open; its copy is the backup, marked closed.
    EXPECT_EQ(store->GetDatabase(), open);
    EXPECT_TRUE(ClosedFileMark::IsMarked(store->WorkingFileName()));
    store->SetMiscEntry("Unsaved", Variant(2));
    store->FileClose(false); // back to the state of the save
    EXPECT_TRUE(ClosedFileMark::IsMarked(file));

    ASSERT_TRUE(store->FileOpen(file));
    EXPECT_EQ(store->GetMiscEntry("Saved"), Variant("1"));
    EXPECT_TRUE(store->GetMiscEntry("Unsaved").isEmpty());
    store->SetMiscEntry("Kept", Variant(3));
    store->FileClose(true);
    EXPECT_TRUE(ClosedFileMark::IsMarked(file));

    ASSERT_TRUE(store->FileOpen(file));
    store->SetMiscEntry("Dropped", Variant(4));
    store->FileClose(false); // back to the state of the open
    ASSERT_TRUE(store->FileOpen(file));
    EXPECT_EQ(store->GetMiscEntry("Kept"), Variant("3"));
    EXPECT_TRUE(store->GetMiscEntry("Dropped").isEmpty());
    store->FileClose(true);
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(' ').toStdString();
}

TEST_F(ClientDataTest, EditModeKeepsABackupAndClearsTheMarkWhileOpen)
{
    store->FileNew();
    const QString file = store->FileName();
    store->FileClose(true);
    const QByteArray closed = Bytes(file);
    ASSERT_EQ(closed.at(0), ClosedFileMark::Closed);

    ASSERT_TRUE(store->FileOpen(file));
    EXPECT_EQ(store->DatabaseName(), file);
    EXPECT_EQ(Bytes(store->WorkingFileName()), closed);
    EXPECT_EQ(Bytes(file).at(0), 'S');
    store->FileClose(true);
    EXPECT_EQ(Bytes(file).at(0), ClosedFileMark::Closed);
    EXPECT_TRUE(TempFiles().isEmpty());
}

// The backup and the working copy hold the client's data in a temporary
// folder others may read: each is its owner's alone, whatever the umask,
// after the open and after a save, in a folder of the process's own that
// no other user can read or put a name into.
TEST_F(ClientDataTest, WorkingFilesAreTheOwnersAloneWhateverTheUmask)
{
    store->FileNew();
    const QString file = store->FileName();
    store->FileClose(true);
    const mode_t mask = ::umask(022);
    struct Restore {
        mode_t mask;
        ~Restore() { ::umask(mask); }
    } restore{mask};
    auto expectPrivate = [&](const QString &name, const char *when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(FileModeBits(name), 0600u) << name.toStdString();
        const QString folder = QFileInfo(name).absolutePath();
        EXPECT_EQ(QFileInfo(folder).absoluteDir().absolutePath(), QFileInfo(TempFolder()).absoluteFilePath());
        EXPECT_EQ(FileModeBits(folder), 0700u);
        EXPECT_EQ(QFileInfo(folder).ownerId(), ::geteuid());
    };
    for (const bool editMode : {true, false}) {
        SCOPED_TRACE(editMode ? "edit mode" : "view mode");
        ASSERT_TRUE(store->FileOpen(file, editMode));
        if (editMode)
            expectPrivate(store->WorkingFileName(), "backup after the open");
        else
            expectPrivate(store->DatabaseName(), "working copy after the open");
        store->SetMiscEntry("Saved", Variant(1));
        ASSERT_TRUE(store->FileSave());
        expectPrivate(store->WorkingFileName(), "backup after a save");
        ASSERT_TRUE(store->FileSave());
        expectPrivate(store->WorkingFileName(), "backup after a second save");
        store->FileClose(editMode);
    }
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(' ').toStdString();
}

// A process killed (SIGKILL) leaves its working files in the temporary
// folder; the next start clears them, and leaves those of a process that
// still runs as they are.
TEST_F(ClientDataTest, TheWorkingFilesOfAKilledProcessGoAtTheNextStart)
{
    QStringList files;
    for (int i = 0; i < 2; ++i) {
        store->FileNew();
        files << store->FileName();
        store->FileClose(true);
    }
    const QString temp = appPath + QStringLiteral("holder-tmp");
    const auto below = [&temp] {
        QStringList names;
        QDirIterator it(temp, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            names << it.next();
        names.sort();
        return names;
    };
    HolderProcess running(appPath, files[0]);
    ASSERT_TRUE(running.Started());
    const QStringList kept = below();
    ASSERT_EQ(kept.size(), 2) << kept.join(' ').toStdString(); // its folder and its backup
    {
        HolderProcess killed(appPath, files[1]);
        ASSERT_TRUE(killed.Started());
        ASSERT_EQ(below().size(), 4) << below().join(' ').toStdString();
        killed.Kill();
    }
    ASSERT_EQ(below().size(), 4) << "nothing of the killed process was left to clear";

    qputenv("TMPDIR", QFile::encodeName(temp));
    CClientData next;
    next.Initialize();
    qputenv("TMPDIR", QFile::encodeName(TempFolder()));
    EXPECT_EQ(below(), kept);
    ASSERT_TRUE(running.Command("close"));
}

// A working folder left for another temporary folder while it still holds
// a working file stays this process's: a start clearing the folders of
// processes gone leaves it and the file.
TEST_F(ClientDataTest, AWorkingFolderLeftWhileItHoldsFilesIsNotCleared)
{
    const QString folder = WorkingFolder::Path();
    ASSERT_FALSE(folder.isEmpty());
    QFile working(folder + QStringLiteral("/plq000001.tmp"));
    ASSERT_TRUE(working.open(QIODevice::WriteOnly));
    working.close();
    const QStringList held{QStringLiteral("plq000001.tmp")};
    const QString other = appPath + QStringLiteral("other-tmp");
    ASSERT_TRUE(QDir().mkpath(other));
    qputenv("TMPDIR", QFile::encodeName(other));
    EXPECT_TRUE(WorkingFolder::Path().startsWith(other));
    qputenv("TMPDIR", QFile::encodeName(TempFolder()));
    WorkingFolder::ClearAbandoned();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), held);
    QFile::remove(working.fileName());
}

// Where the temporary folder's file system takes no lock (a network one),
// a process works in one folder of its own without it, and clears no
// other: a folder a killed process left there stays with what it holds.
TEST_F(ClientDataTest, WhereNoLockCanBeTakenOneFolderServesAndNoneIsCleared)
{
    const QString temp = appPath + QStringLiteral("nolock-tmp");
    const QString left = temp + QStringLiteral("/plq-abcdef/plq000009.tmp");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(left).path()));
    Touch(left);
    qputenv("TMPDIR", QFile::encodeName(temp));
    {
        RefusedFileLocks refused;
        CClientData client;
        client.Initialize();
        client.FileNew();
        EXPECT_FALSE(client.FileName().isEmpty());
        EXPECT_TRUE(client.FileSave());
        client.FileClose(true);
    }
    QStringList folders = QDir(temp).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_EQ(folders.size(), 2) << folders.join(' ').toStdString();
    EXPECT_TRUE(folders.removeOne(QStringLiteral("plq-abcdef")));
    EXPECT_TRUE(QFileInfo::exists(left));
    qputenv("TMPDIR", QFile::encodeName(TempFolder()));
}

TEST_F(ClientDataTest, ViewModeLeavesTheClientFileAsItWas)
{
    store->FileNew();
    const QString file = store->FileName();
    store->FileClose(true);
    const QByteArray before = Bytes(file);

    ASSERT_TRUE(store->FileOpen(file, false));
    EXPECT_NE(store->DatabaseName(), file);
    EXPECT_TRUE(store->WorkingFileName().isEmpty());
    store->SetMiscEntry("Edited", Variant("yes"));
    ASSERT_TRUE(store->FileSave());
    store->FileClose(true);
    EXPECT_EQ(Bytes(file), before);
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(ClientDataTest, TeamModeNeverSetsTheMark)
{
    UseTeamMode();
    store->FileNew();
    const QString file = store->FileName();
    store->FileClose(true);
    EXPECT_EQ(Bytes(file).at(0), 'S');
}

TEST_F(ClientDataTest, StatusRecordBesideTheFile)
{
    store->FileNew();
    const QString file = store->FileName();
    store->SetTpName("Ann", "Smith");
    store->SetTpSSN("123-45-6789");
    store->FileClose(true);

    const QByteArray bytes = Bytes(DatabasePath() + QFileInfo(file).completeBaseName() + ".sta");
    ASSERT_EQ(bytes.size(), ClientHeaderRecord::Size);
    const ClientHeaderRecord record = ClientHeaderRecord::FromBytes(bytes);
    EXPECT_EQ(record.FirstName, "Ann");
    EXPECT_EQ(record.LastName, "Smith");
    EXPECT_EQ(record.SsnText(), "123-45-6789");
    EXPECT_EQ(record.FileDate.value_or(""), QFileInfo(file).lastModified().date().toString("MM/dd/yy"));
    EXPECT_EQ(bytes.mid(21 + 8, 3), QByteArray("   "));

    // A record that cannot be written whole leaves the old one as it was.
    const QString status = DatabasePath() + QFileInfo(file).completeBaseName() + ".sta";
    Write(status, "older record");
    {
        FileSizeLimit full(100);
        store->WriteStatusFile(file, "Smith", "Ann", "123-45-6789", "C-1", Variant("01/02/01"));
    }
    EXPECT_EQ(Bytes(status), "older record");
    EXPECT_EQ(QDir(DatabasePath()).entryList({"*.sta*"}, QDir::Files), QStringList{QFileInfo(status).fileName()});

    // The accountant's modes leave status records alone.
    QFile::remove(DatabasePath() + QFileInfo(file).completeBaseName() + ".sta");
    store->FileMode = fmEdit;
    ASSERT_TRUE(store->FileOpen(file));
    store->FileClose(true);
    EXPECT_FALSE(QFileInfo::exists(DatabasePath() + QFileInfo(file).completeBaseName() + ".sta"));
}

TEST_F(ClientDataTest, AnotherProcessHoldingTheFileChangesNothing)
{
    store->FileNew();
    const QString file = store->FileName();
    store->FileClose(true);

    HolderProcess holder(appPath, file);
    ASSERT_TRUE(holder.Started());
    const QByteArray held = Bytes(file);
    const QStringList folder = QDir(DatabasePath()).entryList(QDir::Files);

    script.answer(vbOK);
    EXPECT_FALSE(store->FileOpen(file));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              "The file " + QFileInfo(file).fileName().toUpper() + " has already been opened by another user.");
    EXPECT_EQ(script.shown()[0].icon, vbInformation);
    EXPECT_TRUE(store->FileName().isEmpty());
    EXPECT_EQ(Bytes(file), held);
    EXPECT_EQ(QDir(DatabasePath()).entryList(QDir::Files), folder);
    EXPECT_TRUE(TempFiles().isEmpty());

    // A summary of the held file is refused without a message.
    QString last = "x", first, ssn, date, id;
    EXPECT_EQ(store->GetDatabaseClientInfo(file, last, first, ssn, date, id), "");
    EXPECT_EQ(last, "x");
}

TEST_F(ClientDataTest, TestsOfTheOpenFileKeepItsLocks)
{
    store->FileNew();
    const QString file = store->FileName();
    store->FileClose(true);
    ASSERT_TRUE(store->FileOpen(file));
    EXPECT_EQ(FileUtilities::CheckFileAccess(file, false), 1);
    // Neither the test nor the mark opens the file while the engine holds it
    // (any descriptor closed in this process would drop the engine's locks).
    ClosedFileMark::SetFileMark(file, true);
    HolderProcess other(appPath, file);
    EXPECT_FALSE(other.Started());
    store->FileClose(true);
}

TEST_F(ClientDataTest, AKilledProcessLeavesAFileThatOpens)
{
    store->FileNew();
    const QString file = store->FileName();
    store->FileClose(true);
    {
        HolderProcess holder(appPath, file);
        ASSERT_TRUE(holder.Started());
        ASSERT_TRUE(holder.Command("misc Saved yes"));
        ASSERT_TRUE(holder.Command("save"));
        ASSERT_TRUE(holder.Command("misc Later yes"));
        holder.Kill();
    }
    ASSERT_TRUE(store->FileOpen(file));
    EXPECT_EQ(store->GetMiscEntry("Saved"), Variant("yes"));
    store->FileClose(true);
    EXPECT_TRUE(ClosedFileMark::IsMarked(file));
}

// A household's client file the firm's organizer left open, killed while it
// worked on it (its journal beside it): the household's next return goes
// into that file, taken up as it was last stored, never into a second
// client file beside it; a change the killed program left half done is
// rolled back, never played into the file the return is imported into.
TEST_F(ClientDataTest, AReturnOverAFileAKilledProgramLeftOpenTakesItUp)
{
    store->FileNew();
    const QString file = store->FileName();
    store->GetDatabase()->Execute("UPDATE [Form 101] SET [First Name] = 'Ann', [Last Name] = 'Lee', [SSN] = '123-45-6789' "
                                  "WHERE [Group Name] = 'Taxpayer'");
    store->SetTpName("Ann", "Lee");
    store->SetTpSSN("123-45-6789");
    // The household's two returns, the second the newer.
    QStringList returns;
    for (const QString which : {"first", "second"}) {
        const QString inbox = appPath + which + "/";
        QDir().mkpath(inbox);
        store->SetMiscEntry("Return", Variant(which));
        ASSERT_TRUE(store->FileSave()); // returned as Return to Accountant returns: saved first
        ASSERT_TRUE(store->SaveAsDataImage(inbox, "d1i"));
        returns << inbox + "pl000001.d1i";
    }
    QFile older(returns.first());
    ASSERT_TRUE(older.open(QIODevice::ReadWrite));
    ASSERT_TRUE(older.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    older.close();
    store->SetMiscEntry("Return", Variant("the household's own"));
    store->FileClose(true);
    {
        HolderProcess firm(appPath, file);
        ASSERT_TRUE(firm.Started());
        ASSERT_TRUE(firm.Command("misc Typed yes"));
        firm.Kill();
    }
    ASSERT_TRUE(QFileInfo(file + "-journal").size() > 0) << "the killed program left no journal";
    ASSERT_FALSE(ClosedFileMark::IsMarked(file));

    ASSERT_TRUE(store->FileOpen(returns.first()));
    EXPECT_EQ(store->FileName(), file);
    EXPECT_TRUE(store->ImportNote().isEmpty()) << store->ImportNote().toStdString();
    EXPECT_EQ(store->GetMiscEntry("Return"), Variant("first"));
    store->FileClose(true);
    EXPECT_EQ(QDir(DatabasePath()).entryList({"*.pl1"}, QDir::Files), QStringList{QFileInfo(file).fileName()});
    EXPECT_FALSE(QFileInfo::exists(file + "-journal"));

    // Killed in the middle of a change: its journal hot, the file half
    // written (the change spilled into it).
    ASSERT_TRUE(ClosedFileMark::SetFileMark(file, false));
    {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, "PRAGMA cache_size=1; BEGIN; UPDATE Miscellaneous SET Value = 'half' "
                                    "WHERE Keyword = 'Return'; CREATE TABLE Spill (Text); "
                                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                    "INSERT INTO Spill SELECT printf('%.500d', i) FROM n;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        ASSERT_GT(QFileInfo(file + "-journal").size(), 0);
        ASSERT_TRUE(QFile::copy(file, file + ".killed"));
        ASSERT_TRUE(QFile::copy(file + "-journal", file + ".killed-journal"));
        sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(file + ".killed", file));
    ASSERT_TRUE(QFile::rename(file + ".killed-journal", file + "-journal"));
    ASSERT_TRUE(store->FileOpen(returns.last()));
    EXPECT_EQ(store->FileName(), file);
    EXPECT_EQ(store->GetMiscEntry("Return"), Variant("second"));
    store->FileClose(true);
    EXPECT_FALSE(QFileInfo::exists(file + "-journal"));
    ASSERT_TRUE(store->FileOpen(file));
    EXPECT_EQ(store->GetMiscEntry("Return"), Variant("second"));
    EXPECT_TRUE(store->GetDatabase()->OpenRecordset("SELECT Count(*) FROM [Miscellaneous]", dbOpenSnapshot)->value(0).toLong() > 0);
    store->FileClose(false);
    EXPECT_EQ(script.shown().size(), 0) << script.shown().value(0).text.toStdString();
}

TEST_F(ClientDataTest, ADamagedFileIsRepaired)
{
    store->FileNew();
    const QString file = store->FileName();
    store->SetMiscEntry("Kept", Variant("yes"));
    store->FileClose(true);

    // Break the free-list count in the header: the engine reports the file
    // as damaged, while every table can still be read.
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(36);
        f.write(QByteArray("\x7f\xff\xff\xff", 4));
    }
    ASSERT_TRUE(store->FileOpen(file));
    EXPECT_EQ(store->GetMiscEntry("Kept"), Variant("yes"));
    store->FileClose(true);
    EXPECT_FALSE(QFileInfo::exists(appPath + "compact.tmp"));
    EXPECT_TRUE(script.shown().isEmpty());
}

// Rows that break a unique index of a damaged file stay in the repaired
// file, apart, and the user is told where they are and where the damaged
// file is kept.
TEST_F(ClientDataTest, ARepairSetsAsideRowsThatRepeatAKey)
{
    store->FileNew();
    const QString file = store->FileName();
    store->SetMiscEntry("Color", Variant("red"));
    store->GetDatabase()->Execute("INSERT INTO [Miscellaneous] ([Keyword],[Value]) VALUES ('COLOR','blue')");
    store->GetDatabase()->Execute("CREATE INDEX ByKeyword ON [Miscellaneous] ([Keyword])");
    store->FileClose(true);

    // The damage: the index made unique over the two rows, and a broken
    // free-list count in the header.
    ClosedFileMark::SetFileMark(file, false);
    {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = "
                                    "'CREATE UNIQUE INDEX ByKeyword ON [Miscellaneous] ([Keyword])' "
                                    "WHERE name = 'ByKeyword'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(36);
        f.write(QByteArray("\x7f\xff\xff\xff", 4));
    }
    ClosedFileMark::SetFileMark(file, true);

    script.answer(vbOK);
    ASSERT_TRUE(store->FileOpen(file));
    ASSERT_EQ(script.shown().size(), 1);
    const QString text = script.shown().first().text;
    EXPECT_TRUE(text.startsWith("The file " + QFileInfo(file).fileName().toUpper() + " was damaged and has been repaired."))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Miscellaneous: 1 row, in the table MSysSetAside Miscellaneous")) << text.toStdString();
    const QString kept = text.section("The damaged file is kept as ", 1).chopped(1);
    EXPECT_TRUE(QFileInfo::exists(kept)) << text.toStdString();
    EXPECT_EQ(script.shown().first().icon, vbInformation);
    EXPECT_EQ(QueryValue("SELECT [Value] FROM [MSysSetAside Miscellaneous]"), Variant("blue"));
    EXPECT_EQ(store->GetMiscEntry("Color"), Variant("red"));
    store->FileClose(true);
}

// A file that is no client database, opened from the command line in place
// or as a working copy: the messages name it, and not one byte changes.
TEST_F(ClientDataTest, AFileThatIsNoDatabaseIsNamedAndLeftUntouched)
{
    const QString file = DatabasePath() + "junk.pl1";
    const QByteArray junk("\x9c\x01 random bytes that no database engine would take for a database file");
    for (const bool editMode : {true, false}) {
        SCOPED_TRACE(editMode);
        Write(file, junk);
        DialogScript boxes;
        boxes.answer(vbOK);
        EXPECT_FALSE(store->FileOpen(file, editMode));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().text, QStringLiteral("The file JUNK.PL1 was corrupt and could not be repaired."));
        EXPECT_EQ(Bytes(file), junk);
        EXPECT_TRUE(store->FileName().isEmpty());
    }
}

TEST_F(ClientDataTest, AFailedOpenClosesAndLeavesTheFileAsItWas)
{
    store->FileNew();
    const QString file = store->FileName();
    store->GetDatabase()->Execute("DELETE * FROM [Options]");
    store->FileClose(true);
    const QByteArray before = Bytes(file);

    script.answer(vbOK);
    EXPECT_FALSE(store->FileOpen(file));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith(
        "An error occurred attempting to open the file " + QFileInfo(file).fileName().toUpper() + "."));
    EXPECT_TRUE(store->FileName().isEmpty());
    EXPECT_EQ(Bytes(file), before);
    EXPECT_TRUE(TempFiles().isEmpty());

    store->FileNew(); // the store is usable again
    EXPECT_FALSE(store->FileName().isEmpty());
}

// A look at a file that may be anyone's (the taxpayer list, the start-up
// cover, Return to Accountant's list ask whose a file is) changes not a
// byte of it and not its time, so that a backup that goes by times does
// not copy it again and a stop in the middle leaves it as it was: a client
// file, and databases of another program, one of them keeping a
// write-ahead log.
TEST_F(ClientDataTest, ALookChangesNeitherTheBytesNorTheTimeOfAFile)
{
    store->FileNew();
    const QString client = store->FileName();
    store->SetTpName("Ann", "Lee");
    store->FileClose(true);
    const QStringList others{DatabasePath() + "pl000007.pl1", DatabasePath() + "pl000008.pl1"};
    for (const QString &other : others) {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(other).constData(), &db), SQLITE_OK);
        const char *mode = other.endsWith("8.pl1") ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE";
        EXPECT_EQ(sqlite3_exec(db, mode, nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE Recipes (Name TEXT); INSERT INTO Recipes VALUES ('Bread')", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const QStringList folder = QDir(DatabasePath()).entryList(QDir::Files | QDir::Hidden);
    const QStringList files = QStringList(others) << client;
    for (const QString &file : files) {
        for (const bool quietly : {true, false}) { // a scan, and the look before a login
            SCOPED_TRACE(file.toStdString() + (quietly ? " quietly" : ""));
            MakeOld(file);
            const QByteArray before = Bytes(file);
            QString last, first, ssn, date, id;
            store->GetDatabaseClientInfo(file, last, first, ssn, date, id, quietly);
            const ClientIdentity identity = store->DatabaseClientIdentity(file);
            if (file == client) {
                EXPECT_EQ(last, "Lee");
                EXPECT_EQ(identity.FirstName, "Ann");
            }
            EXPECT_EQ(Bytes(file), before);
            EXPECT_EQ(QFileInfo(file).lastModified(), OldFileTime());
        }
    }
    EXPECT_EQ(QDir(DatabasePath()).entryList(QDir::Files | QDir::Hidden), folder);
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(ClientDataTest, StatusLetterCycle)
{
    store->FileNew();
    const QString file = store->FileName();
    store->GetDatabase()->Execute("UPDATE [Options] SET [Status] = 'P'");
    store->FileClose(true);

    auto letterAfterOpen = [&](FileModeEnums mode) {
        store->FileMode = mode;
        EXPECT_TRUE(store->FileOpen(file));
        store->FileClose(true);
        QString last, first, ssn, date, id;
        return store->GetDatabaseClientInfo(file, last, first, ssn, date, id);
    };
    EXPECT_EQ(letterAfterOpen(fmNormal), "B");
    EXPECT_EQ(letterAfterOpen(fmNormal), "T");
    EXPECT_EQ(letterAfterOpen(fmEdit), "P");
    EXPECT_TRUE(ClosedFileMark::IsMarked(file));
}

TEST_F(ClientDataTest, ClientSummaryOfANewFile)
{
    store->FileNew();
    const QString file = store->FileName();
    store->FileClose(true);
    QString last = "x", first = "x", ssn = "x", date, id = "x";
    EXPECT_EQ(store->GetDatabaseClientInfo(file, last, first, ssn, date, id), "T");
    EXPECT_EQ(last, "");
    EXPECT_EQ(first, "");
    EXPECT_EQ(ssn, "");
    EXPECT_EQ(id, "");
    EXPECT_EQ(date, QDate::currentDate().toString("MM/dd/yy"));
    EXPECT_TRUE(ClosedFileMark::IsMarked(file));
}

TEST_F(ClientDataTest, AFailedBackupRefreshFailsTheSaveAndKeepsTheLastState)
{
    store->FileNew();
    const QString file = store->FileName();
    store->SetMiscEntry("State", Variant("first"));
    store->FileClose(true);
    ASSERT_TRUE(store->FileOpen(file));
    const QByteArray backup = Bytes(store->WorkingFileName());
    store->SetMiscEntry("State", Variant("second"));
    {
        LockHolder holder(store->WorkingFileName());
        script.answer(vbCancel);
        EXPECT_FALSE(store->FileSave());
    }
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith("The following error occurred while copying file "));
    EXPECT_EQ(Bytes(store->WorkingFileName()), backup);
    EXPECT_EQ(store->GetMiscEntry("State"), Variant("second")); // still open

    store->FileClose(false);
    ASSERT_TRUE(store->FileOpen(file));
    EXPECT_EQ(store->GetMiscEntry("State"), Variant("first"));
    store->FileClose(false);
}

TEST_F(ClientDataTest, AFailedRestoreKeepsTheBackupAndSaysWhere)
{
    store->FileNew();
    const QString file = store->FileName();
    store->FileClose(true);
    ASSERT_TRUE(store->FileOpen(file));
    const QString backup = store->WorkingFileName();
    const QByteArray saved = Bytes(backup);
    store->SetMiscEntry("State", Variant("changed"));

    LockHolder holder(file);
    script.answer(vbCancel).answer(vbOK);
    store->FileClose(false);
    ASSERT_EQ(script.shown().size(), 2);
    // Kept in the temporary folder itself, out of the working folder that
    // goes with the process, and still its owner's alone.
    const QStringList kept = QDir(TempFolder()).entryList({"plq*.tmp"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << TempFiles().join(' ').toStdString();
    const QString keptFile = QDir(TempFolder()).filePath(kept[0]);
    EXPECT_EQ(script.shown()[1].text, "The file " + QFileInfo(file).fileName().toUpper() +
                                          " could not be returned to its saved state. The saved copy is kept as " +
                                          keptFile + ".");
    EXPECT_EQ(Bytes(keptFile), saved);
    EXPECT_EQ(FileModeBits(keptFile), 0600u);
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_TRUE(store->FileName().isEmpty());
}

TEST_F(ClientDataTest, AnImageThatCannotBeUnpackedOpensNothing)
{
    const QString image = DatabasePath() + "smith.d1i";
    {
        QFile f(image);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(300, '\x55'));
    }
    script.answer(vbOK);
    EXPECT_FALSE(store->FileOpen(image));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith("An error occurred attempting to open the file " + image + "."));
    EXPECT_TRUE(store->FileName().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(image));
    EXPECT_FALSE(QFileInfo::exists(DatabasePath() + "smith.pl1"));
    EXPECT_TRUE(TempFiles().isEmpty());
}

// A good client file that may not be written, or in a folder that may not
// be: the brief read of the taxpayer list says nothing, the open one message
// that says which, and the file stays as it was.
TEST_F(ClientDataTest, AFileThatCannotBeWrittenIsNotCalledCorrupt)
{
    store->FileNew();
    store->SetMiscEntry("Kept", Variant("yes"));
    store->FileClose(true);
    const QString folderPath = appPath + "locked";
    ASSERT_TRUE(QDir().mkpath(folderPath));
    const QString file = folderPath + "/pl000001.pl1";
    ASSERT_TRUE(QFile::rename(DatabasePath() + "pl000001.pl1", file));
    const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const struct {
        bool folderWritable, fileWritable;
        QString says;
    } cases[] = {
        {false, true, "The folder " + folderPath + " cannot be written to."},
        {true, false, "The file PL000001.PL1 cannot be written to."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.says.toStdString());
        QFile(file).setPermissions(c.fileWritable ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  : QFileDevice::ReadOwner);
        QFile(folderPath).setPermissions(c.folderWritable ? all : QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const QByteArray before = Bytes(file);
        DialogScript boxes;
        boxes.answer(vbOK);
        {
            FilePermissionsApply permissions;
            QString last, first, ssn, date, id;
            store->GetDatabaseClientInfo(file, last, first, ssn, date, id);
            EXPECT_FALSE(store->FileOpen(file));
        }
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, "Error 3027\n" + c.says);
        EXPECT_EQ(boxes.shown()[0].title, "Error occurred while attempting to open database");
        EXPECT_EQ(Bytes(file), before);
        EXPECT_TRUE(store->FileName().isEmpty());
        QFile(folderPath).setPermissions(all);
    }
}

// A temporary folder that cannot hold the working copies is named with why,
// not taken for a missing client file; the client file stays as it was.
TEST_F(ClientDataTest, ATemporaryFolderThatCannotBeUsedIsNamed)
{
    store->FileNew();
    const QString file = store->FileName();
    store->FileClose(true);
    const QByteArray before = Bytes(file);
    const QString aFile = appPath + "tmp-file";
    Write(aFile, "x");
    const QString readOnly = appPath + "tmp-read-only";
    ASSERT_TRUE(QDir().mkpath(readOnly));
    QFile(readOnly).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString missing = appPath + "tmp-missing";
    const struct {
        QString folder, why;
    } cases[] = {
        {aFile, "it is not a folder"},
        {readOnly, "no file can be made in it ("},
        {missing, "it does not exist"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        qputenv("TMPDIR", QFile::encodeName(c.folder));
        DialogScript boxes;
        boxes.answer(vbOK);
        {
            FilePermissionsApply permissions;
            EXPECT_FALSE(store->FileOpen(file));
        }
        qputenv("TMPDIR", QFile::encodeName(TempFolder()));
        ASSERT_EQ(boxes.shown().size(), 1);
        const QString text = boxes.shown()[0].text;
        EXPECT_TRUE(text.startsWith("The temporary folder '" + c.folder + "' cannot be used: " + c.why))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(". Set TMPDIR to a folder that can be written to.")) << text.toStdString();
        EXPECT_TRUE(store->FileName().isEmpty());
        EXPECT_EQ(Bytes(file), before);
    }
    QFile(readOnly).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(QDir(missing).exists() == false);
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(' ').toStdString();
}

// A returned image opened for editing from a folder that may not be written:
// it is imported, and the user is told it could not be removed. Opened
// again (after the firm changed the client file made of it), it replaces
// that file only when the user says so (No, the default, opens the kept
// file); a run without a person refuses it, named.
TEST_F(ClientDataTest, AnImageOpenedAgainNeverUndoesTheFirmsWorkWithoutAWord)
{
    const QString inbox = appPath + "inbox";
    ASSERT_TRUE(QDir().mkpath(inbox));
    store->FileNew();
    const QString client = store->FileName();
    store->CurrentDatabase().Execute("UPDATE [Form 101] SET [First Name] = 'Ann', [Last Name] = 'Lee', "
                                     "[SSN] = '123-45-6789' WHERE [Group Name] = 'Taxpayer'");
    store->SetMiscEntry("Occupation", Variant("Teacher"));
    ASSERT_TRUE(store->SaveAsDataImage(inbox));
    store->FileClose(true);
    ASSERT_TRUE(QFile::remove(client));
    const QString image = inbox + "/pl000001.d1i";
    const QByteArray imageBytes = Bytes(image);
    const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QFile(inbox).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString notRemoved = "The file '" + image +
                               "' was imported as PL000001.PL1 but could not be removed: the folder '" + inbox +
                               "' cannot be written to.";
    // Opened for editing, the boxes answered in turn: whether it opened,
    // and the boxes shown.
    const auto openImage = [&](const QList<int> &answers, bool unattended = false) {
        DialogScript boxes;
        for (const int answer : answers)
            boxes.answer(answer);
        Dialogs::setUnattended(unattended);
        bool opened = false;
        {
            FilePermissionsApply permissions;
            opened = store->FileOpen(image);
        }
        Dialogs::setUnattended(false);
        return std::pair{opened, boxes.shown()};
    };
    auto [opened, shown] = openImage({vbOK});
    ASSERT_TRUE(opened);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, notRemoved);
    EXPECT_EQ(store->FileName(), client);
    EXPECT_EQ(Bytes(image), imageBytes);
    store->SetMiscEntry("Occupation", Variant("Principal"));
    store->FileClose(true);
    const QByteArray firms = Bytes(client);

    std::tie(opened, shown) = openImage({vbNo});
    ASSERT_TRUE(opened);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, "The client file PL000001.PL1 was made from PL000001.D1I before: importing it again "
                             "replaces the client file, and what was changed in it since is lost.\n\nDo you want to "
                             "replace PL000001.PL1 with PL000001.D1I?");
    EXPECT_EQ(shown[0].defaultButton, 2);
    EXPECT_EQ(store->FileName(), client);
    EXPECT_EQ(store->GetMiscEntry("Occupation"), Variant("Principal"));
    store->FileClose(false);
    EXPECT_EQ(Bytes(client), firms);

    std::tie(opened, shown) = openImage({vbOK}, true);
    EXPECT_FALSE(opened);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, "The client file PL000001.PL1 was made from PL000001.D1I before: '" + image +
                                 "' was not imported again, and PL000001.PL1 is kept as it is.");
    EXPECT_TRUE(store->FileName().isEmpty());
    EXPECT_EQ(Bytes(client), firms);
    EXPECT_EQ(Bytes(image), imageBytes);

    std::tie(opened, shown) = openImage({vbYes, vbOK});
    ASSERT_TRUE(opened);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].text, notRemoved);
    EXPECT_EQ(store->GetMiscEntry("Occupation"), Variant("Teacher"));
    store->FileClose(false);
    QFile(inbox).setPermissions(all);
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(' ').toStdString();
}
