// The organizer run as a process: command-line cases and batch runs.

#include "Categories/shell/modules/ShellUtility.h"
#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/clientdata/CompressionLibrary.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/registry/Registry.h"
#include "tests/Categories/shell/FullDisk.h"
#include "tests/Categories/shell/ProgramFixture.h"
#include "tests/support/FileBytes.h"

#include <QElapsedTimer>
#include <QThread>

#include <csignal>
#include <utility>

#include <sys/stat.h>

namespace {

TEST_F(ProgramTest, CommandLineChecksEndTheProgramWithTheirMessage)
{
    struct Case {
        QStringList arguments;
        QString message;
    };
    const QString required = QStringLiteral("File required by the command line parameter(s) was not specified.");
    const QList<Case> cases{
        {{"/edit"}, required},
        {{"/welcome"}, required},
        {{"/print"}, required},
        {{"/view", "smith.pl1"}, "Invalid file format specified with /VIEW command switch."},
        {{"/preproforma", "smith.z1i"}, "Invalid file format specified with /PREPROFORMA command switch."},
    };
    for (const Case &c : cases) {
        const Result result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: ") + c.message)) << result.errors.toStdString();
    }
}

// Whatever the command line holds that the run leaves aside is named; a
// batch run that left a file aside has not done all it was given.
TEST_F(ProgramTest, IgnoredArgumentsAndUnknownSwitchesAreNamed)
{
    const QString first = ClientFile(QStringLiteral("first.pl1"));
    const QString second = ClientFile(QStringLiteral("second.pl1"));
    Result result = Run({QStringLiteral("/process"), first, second});
    EXPECT_EQ(result.exitCode, 1) << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The file name '") + first +
                                       QStringLiteral("' was ignored: only the last file name, '") + second +
                                       QStringLiteral("', is used.")))
        << result.errors.toStdString();
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("second.t1i"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("first.t1i"))));

    // A mistyped switch: named, and the run goes on as the rest asks (here
    // an organizer for a file that is not there).
    const QString missing = path(QStringLiteral("nobody.pl1"));
    result = Run({QStringLiteral("/proces"), missing});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The switch '/proces' is not known and was ignored.")))
        << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains(QStringLiteral("' was specified by the command line but does not exist.")))
        << result.errors.toStdString();

    // Without a display the organizer's window cannot open: said in our
    // words, status 1, no abort.
    QProcessEnvironment env = Environment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    result = Run({QStringLiteral("/proces"), missing}, env);
    EXPECT_EQ(result.exitCode, 1) << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The switch '/proces' is not known and was ignored.")))
        << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The organizer's window cannot be opened: no display "
                                                      "could be reached (DISPLAY is not set).")))
        << result.errors.toStdString();
}

TEST_F(ProgramTest, TheWelcomeModeShowsTheLetterAndEnds)
{
    WriteText(QStringLiteral("letter.rtf"), "{\\rtf1 Dear client,\\par welcome.}");
    Result result = Run({QStringLiteral("/welcome"), path(QStringLiteral("letter.rtf"))});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_FALSE(result.errors.contains(QStringLiteral("Pelory:"))) << result.errors.toStdString();
    result = Run({QStringLiteral("/welcome"), path(QStringLiteral("none.rtf"))});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.errors.contains(QStringLiteral("Can't find the welcome letter file (") +
                                       path(QStringLiteral("none.rtf")) + QStringLiteral(").")));
    // A named pipe is named and never read: before, the start waited on it,
    // before any window, until a signal ended it.
    const QString pipe = path(QStringLiteral("pipe.rtf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    result = Run({QStringLiteral("/welcome"), pipe});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The welcome letter file (") + pipe +
                                       QStringLiteral(") is not a regular file and was not read.")))
        << result.errors.toStdString();
}

TEST_F(ProgramTest, AResponseFileStopsAtItsFirstEmptyLineAndReportsFilesItSkipped)
{
    const QString client = ClientFile(QStringLiteral("smith.pl1"));
    const QByteArray junk("\x9c\x01 not a client file at all, only bytes");
    WriteText(QStringLiteral("broken.pl1"), junk);
    WriteText(QStringLiteral("run.rsp"), (path("gone.pl1") + "\r\n" + path("broken.pl1") + "\r\n" + client +
                                          "\r\n\r\n" + path("after.pl1") + "\r\n").toUtf8());
    const Result result = Run({QStringLiteral("/process"), path(QStringLiteral("run.rsp"))});
    EXPECT_NE(result.exitCode, 0);
    // The messages name the files by their full names.
    EXPECT_TRUE(result.errors.contains(QStringLiteral("The file '") + path("gone.pl1") +
                                       QStringLiteral("' was not found and was skipped.")))
        << result.errors.toStdString();
    EXPECT_FALSE(result.errors.contains(QStringLiteral("deleted"))) << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains(QStringLiteral("The file BROKEN.PL1 was corrupt and could not be repaired.")))
        << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains(QStringLiteral("The file '") + path("broken.pl1") +
                                       QStringLiteral("' could not be opened and was skipped.")))
        << result.errors.toStdString();
    EXPECT_FALSE(result.errors.contains(QStringLiteral(".TMP"), Qt::CaseInsensitive)) << result.errors.toStdString();
    QFile broken(path(QStringLiteral("broken.pl1")));
    ASSERT_TRUE(broken.open(QIODevice::ReadOnly));
    EXPECT_EQ(broken.readAll(), junk);
    EXPECT_FALSE(result.errors.contains(QStringLiteral("after.pl1")));
    EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The list of the response file '") +
                                       path(QStringLiteral("run.rsp")) +
                                       QStringLiteral("' ends at its blank line 4; line 5 after it was not read.")))
        << result.errors.toStdString();
    EXPECT_FALSE(result.errors.contains(QStringLiteral("completed processing")));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("smith.t1i")))); // the run went on after the skipped file
}

// An empty list is done; a list that cannot be read is a failure, not done.
TEST_F(ProgramTest, AnEmptyBatchRunReportsCompletionWhenAskedAMissingListFails)
{
    Registry::writeNumber(HKEY_LOCAL_MACHINE, ShellUtility::DebugOptionsKey(), QStringLiteral("Show Command"), 1);
    WriteText(QStringLiteral("empty.rsp"), "\r\n");
    Result result = Run({QStringLiteral("/process"), path(QStringLiteral("empty.rsp"))});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: Pelory completed processing.")))
        << result.errors.toStdString();

    // A list that is missing, or a folder.
    QDir().mkpath(path(QStringLiteral("folder.rsp")));
    for (const auto &[list, told] : {std::pair{QStringLiteral("missing.rsp"), QStringLiteral("' was not found and was skipped.")},
                                     std::pair{QStringLiteral("folder.rsp"), QStringLiteral("' is a folder and was skipped.")}}) {
        result = Run({QStringLiteral("/process"), path(list)});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The file '") + path(list) + told))
            << result.errors.toStdString();
        EXPECT_FALSE(result.errors.contains(QStringLiteral("completed processing"))) << result.errors.toStdString();
    }
}

} // namespace

namespace {

TEST_F(ProgramTest, AProcessRunWritesTheRecallFileBesideAnUnchangedClientFile)
{
    const QString client = ClientFile(QStringLiteral("jones.pl1"));
    QFile before(client);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    const Result result = Run({QStringLiteral("/process"), client});
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("jones.t1i"))));
    QFile after(client);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
}

} // namespace

namespace {

// A client file cut short, opened in the window, is told once, by its
// cause: before, "was corrupt and could not be repaired" was followed by
// "does not hold a client's organizer" and "was specified by the command
// line but could not be opened". The file stays as it was.
TEST_F(ProgramTest, ATruncatedClientFileIsToldOnce)
{
    const QString file = path(QStringLiteral("damaged.pl1"));
    ClientFile(QStringLiteral("damaged.pl1"));
    ASSERT_TRUE(QFile::resize(file, QFileInfo(file).size() / 2));
    const QByteArray before = Bytes(file);
    const Result result = Run({file});
    EXPECT_EQ(result.exitCode, 1);
    QStringList own = OwnLines(result.errors).split(QLatin1Char('\n'));
    own.removeIf([](const QString &line) { return !line.startsWith(QLatin1String("Pelory: ")); });
    EXPECT_EQ(own, QStringList{QStringLiteral("Pelory: The file DAMAGED.PL1 was corrupt and could not be repaired.")})
        << result.errors.toStdString();
    EXPECT_EQ(Bytes(file), before);
}

TEST_F(ProgramTest, ACommandLineFileThatDoesNotExistEndsTheProgramAndSaysSo)
{
    for (const QStringList &arguments : {QStringList{path(QStringLiteral("nobody.pl1"))},
                                         QStringList{QStringLiteral("/preproforma"), path(QStringLiteral("missing.r1i"))}}) {
        const Result result = Run(arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The file '") + arguments.last() +
                                           QStringLiteral("' was specified by the command line but does not exist.")))
            << result.errors.toStdString();
    }
}

} // namespace

namespace {

// A client file whose [Options] carry the status letter.
void GiveStatus(const QString &file, const QString &letter)
{
    ClosedFileMark::SetFileMark(file, false);
    {
        auto db = DBEngine::Default().Workspaces(0).OpenDatabase(file, true, false);
        db->Execute(QStringLiteral("UPDATE [Options] SET [Status] = '") + letter + QLatin1Char('\''));
        db->Close();
    }
    ClosedFileMark::SetFileMark(file, true);
}

// A client file opened from the command line that the organizer refuses
// says why, in the normal mode as with /edit: a folder it may not write
// (also for root, by a preloaded library), or a file still being prepared
// in the accountant's system.
TEST_F(ProgramTest, ACommandLineFileThatCannotBeOpenedSaysWhy)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("locked"))));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("open"))));
    const QString folder = QDir(path(QStringLiteral("locked"))).absolutePath();
    const QString cannotWrite = QStringLiteral("The folder ") + folder + QStringLiteral(" cannot be written to.");
    const QString prepared = QStringLiteral(" is still being prepared in the accountant's system and cannot be opened "
                                            "here until it is handed over.");
    struct Case {
        QString folder;
        QString letter;
        QStringList switches;
        QStringList told;
    };
    const QList<Case> cases{
        {QStringLiteral("locked"), QStringLiteral("T"), {}, {cannotWrite}},
        {QStringLiteral("locked"), QStringLiteral("P"), {}, {cannotWrite, QStringLiteral("LEDGER.PL1") + prepared}},
        {QStringLiteral("locked"), QStringLiteral("P"), {QStringLiteral("/edit")}, {cannotWrite}},
        {QStringLiteral("open"), QStringLiteral("P"), {}, {QStringLiteral("LEDGER.PL1") + prepared}},
        {QStringLiteral("open"), QString(), {}, {QStringLiteral("LEDGER.PL1 does not hold a client's organizer.")}},
    };
    for (const Case &c : cases) {
        const QString file = ClientFile(c.folder + QStringLiteral("/ledger.pl1"));
        GiveStatus(file, c.letter);
        MakeOld(file);
        const QByteArray before = Bytes(file);
        QProcessEnvironment env = Environment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(READ_ONLY_FOLDER_PRELOAD));
        env.insert(QStringLiteral("PELORY_READONLY_FOLDER"), folder);
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
        const Result result = Run(QStringList(c.switches) << file, env);
        const std::string label = (c.folder + QLatin1Char(' ') + c.letter + QLatin1Char(' ') + c.switches.join(' ')).toStdString();
        EXPECT_EQ(result.exitCode, 1) << label;
        for (const QString &told : c.told)
            EXPECT_TRUE(result.errors.contains(told)) << label << "\n" << result.errors.toStdString();
        EXPECT_TRUE(result.errors.contains(QStringLiteral("' was specified by the command line but could not be opened.")))
            << label << "\n" << result.errors.toStdString();
        // A refused open writes nothing, not even the file's time.
        EXPECT_EQ(Bytes(file), before) << label;
        EXPECT_EQ(QFileInfo(file).lastModified(), OldFileTime()) << label;
        QFile::remove(file);
    }
}

// A start with a client file and a temporary folder that cannot be used
// says so, in each mode, in its own lines alone: the file is not taken for
// another program's, and nothing of a copy never made is told (no
// library's complaint of an empty file name).
TEST_F(ProgramTest, AStartWhoseTemporaryFolderCannotBeUsedSaysSoAlone)
{
    const QString file = ClientFile(QStringLiteral("smith.pl1"));
    QProcessEnvironment env = Environment();
    const QString missing = path(QStringLiteral("missing"));
    env.insert(QStringLiteral("TMPDIR"), missing);
    const QList<QStringList> switches{{}, {QStringLiteral("/edit")}, {QStringLiteral("/preparer"), QStringLiteral("/edit")}};
    for (const QStringList &given : switches) {
        const std::string label = given.join(' ').toStdString();
        const Result result = Run(QStringList(given) << file, env);
        EXPECT_EQ(result.exitCode, 1) << label;
        EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The temporary folder '") + missing +
                                           QStringLiteral("' cannot be used: it does not exist.")))
            << label << "\n" << result.errors.toStdString();
        EXPECT_FALSE(result.errors.contains(QStringLiteral("QFile::"))) << label << "\n" << result.errors.toStdString();
        EXPECT_FALSE(result.errors.contains(QStringLiteral("does not hold a client's organizer")))
            << label << "\n" << result.errors.toStdString();
    }
}

// A client file named on the command line on a full data disk, one that
// refuses every write and one that still overwrites a file's bytes in
// place: the failed store is told once, as a failed save naming the disk,
// and the start ends with status 1 through the program's normal end (no
// sanitizer report on the way out), the file as it was, marked closed and
// without a journal. Once space is freed the same start opens it.
TEST_F(ProgramTest, ACommandLineFileOnAFullDiskIsToldOnceAndTheStartEndsLeavingItAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("full"))));
    const QString file = ClientFile(QStringLiteral("full/smith.pl1"));
    GiveStatus(file, QStringLiteral("T"));
    const QByteArray before = Bytes(file);
    for (const bool overwrites : {false, true}) {
        SCOPED_TRACE(overwrites ? "a disk that still overwrites in place" : "a disk that refuses every write");
        QProcessEnvironment env = Environment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FULL_DISK_PRELOAD));
        env.insert(QStringLiteral("PELORY_FULL_FOLDER"), QDir(path(QStringLiteral("full"))).absolutePath());
        if (overwrites)
            env.insert(QStringLiteral("PELORY_FULL_OVERWRITES"), QStringLiteral("1"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
        const Result result = Run({file}, env);
        EXPECT_EQ(result.exitCode, 1) << result.errors.toStdString();
        EXPECT_EQ(result.errors.count(QStringLiteral("Pelory: ")), 1) << result.errors.toStdString();
        EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: ") + FullDisk::SaveFailure(file) +
                                           QStringLiteral("\nProcedure: \tFileOpen")))
            << result.errors.toStdString();
        for (const char *report : {"AddressSanitizer", "LeakSanitizer", "runtime error", "Qt has caught"})
            EXPECT_FALSE(result.errors.contains(QLatin1String(report))) << result.errors.toStdString();
        EXPECT_EQ(Bytes(file), before);
        EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal")));
    }
    // Once space is freed: opened, then closed by a stop as it was.
    QProcess *run = Start({file});
    QElapsedTimer waited;
    waited.start();
    while (ClosedFileMark::IsMarked(file) && waited.elapsed() < 60000)
        QThread::msleep(50);
    EXPECT_FALSE(ClosedFileMark::IsMarked(file));
    ::kill(pid_t(run->processId()), SIGTERM);
    ASSERT_TRUE(run->waitForFinished(60000));
    EXPECT_EQ(run->exitCode(), 128 + SIGTERM) << run->readAllStandardError().toStdString();
    EXPECT_TRUE(ClosedFileMark::IsMarked(file));
}

// Another program's database named as a client file is refused without a
// byte written to it (its first byte was marked as a closed client file's),
// opened from the command line in each mode and by a batch run.
TEST_F(ProgramTest, AnotherProgramsDatabaseIsRefusedAndLeftAsItWas)
{
    const QString file = path(QStringLiteral("ledger.pl1"));
    {
        auto db = DBEngine::Default().Workspaces(0).CreateDatabase(file);
        db->Execute(QStringLiteral("CREATE TABLE [Ledger] ([Amount] INTEGER)"));
        db->Execute(QStringLiteral("INSERT INTO [Ledger] ([Amount]) VALUES (125)"));
        db->Close();
    }
    MakeOld(file);
    const QByteArray before = Bytes(file);
    ASSERT_TRUE(before.startsWith("SQLite format 3"));
    const QList<QStringList> switches{{},
                                      {QStringLiteral("/edit")},
                                      {QStringLiteral("/preparer"), QStringLiteral("/edit")},
                                      {QStringLiteral("/process")}};
    for (const QStringList &given : switches) {
        const std::string label = given.join(' ').toStdString();
        const Result result = Run(QStringList(given) << file);
        EXPECT_EQ(result.exitCode, 1) << label << "\n" << result.errors.toStdString();
        EXPECT_TRUE(result.errors.contains(QStringLiteral("LEDGER.PL1 does not hold a client's organizer.")))
            << label << "\n" << result.errors.toStdString();
        EXPECT_TRUE(Bytes(file) == before) << label;
        EXPECT_EQ(QFileInfo(file).lastModified(), OldFileTime()) << label;
    }
}

// A run without a person cannot type the client's Social Security Number:
// a file that asks for it is not opened, the run says why and ends 1, and
// it never waits at the login; with /edit and /preparer alike. The file
// keeps its bytes and its time.
TEST_F(ProgramTest, ARunWithoutAPersonNeverWaitsAtTheLogin)
{
    const QString file = ClientFile(QStringLiteral("delaney.pl1"));
    ClosedFileMark::SetFileMark(file, false);
    {
        auto db = DBEngine::Default().Workspaces(0).OpenDatabase(file, true, false);
        db->Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name], [Group ID], [First Name], [Last Name], [SSN]) "
                                   "VALUES ('Taxpayer', 1, 'Ruth', 'Delaney', '123-45-6789')"));
        db->Execute(QStringLiteral("UPDATE [Options] SET [Status] = 'T'"));
        db->Close();
    }
    ClosedFileMark::SetFileMark(file, true);
    MakeOld(file);
    const QByteArray before = Bytes(file);
    const QList<QStringList> switches{{}, {QStringLiteral("/edit")}, {QStringLiteral("/preparer"), QStringLiteral("/edit")}};
    for (const QStringList &given : switches) {
        const std::string label = given.join(' ').toStdString();
        const Result result = Run(QStringList(given) << file);
        EXPECT_EQ(result.exitCode, 1) << label << "\n" << result.errors.toStdString();
        EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The file '") + file +
                                           QStringLiteral("' asks for its client's Social Security Number, which a run "
                                                          "without a person cannot give: it was not opened.")))
            << label << "\n" << result.errors.toStdString();
        EXPECT_EQ(Bytes(file), before) << label;
        EXPECT_EQ(QFileInfo(file).lastModified(), OldFileTime()) << label;
    }
}

// The firm's customization image that cannot be loaded (a value its table
// cannot keep) is named as the firm's, not read as a client's W-2: once in
// an interactive start (the install at start-up does not tell it again), and
// in every batch run, whose entries are still done (status 0: they are
// done from their own files); the image is kept as it is.
TEST_F(ProgramTest, AFirmCustomizationImageThatCannotBeLoadedIsNamedOnceAStart)
{
    const QString folder = UseOwnProgramFolder();
    const QString text = path(QStringLiteral("customization.txt"));
    WriteText(QStringLiteral("customization.txt"),
              "/T Firm Info\r\n/R New Firm\r\n/T Form 352\r\n/R Wages\t3521\tS\tBeta Co\t\t\t\t5120.123456\r\n"
              "/T Notes\r\n");
    const QString image = folder + QStringLiteral("/default.c1i");
    LibraryState::SetGlobalParameters(QStringLiteral(PELORY_PROGRAM_FOLDER "/"), QStringLiteral("Pelory"), false, false);
    QString failure;
    ASSERT_EQ(CompressionLibrary::ImplodeImage(text, image, ClientHeaderRecord(), failure), 0) << failure.toStdString();
    const QByteArray packed = Bytes(image);
    const QString client = ClientFile(QStringLiteral("smith.pl1"));
    const QString told =
        QStringLiteral("Pelory: The firm's customization image '") + image +
        QStringLiteral("' could not be loaded: the organizer goes on without it, and the image is kept.\n\n"
                       "An error occurred attempting to process table Form 352.\n\nError: \t\t3349, Numeric field "
                       "overflow.\nField: \t\tTaxable Wages\nValue: \t\t5120.123456\nProcedure: \tLoadTableFromImage\n");

    Result result = Run({QStringLiteral("/process"), client});
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    EXPECT_EQ(OwnLines(result.errors), told) << result.errors.toStdString();
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("smith.t1i"))));

    const QString missing = path(QStringLiteral("nobody.pl1"));
    result = Run({missing});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.errors.contains(told)) << result.errors.toStdString();
    EXPECT_EQ(result.errors.count(QStringLiteral("customization image")), 1) << result.errors.toStdString();
    EXPECT_EQ(Bytes(image), packed);
}

} // namespace
