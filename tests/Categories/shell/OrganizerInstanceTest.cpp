// The interactive organizer as processes meet it: one per program folder,
// whatever the temporary folder, home or switches of a later start; a killed
// one does not block the next; one told to stop by the system (a session
// that logs out) closes its file as a batch run does.

#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/shell/startup/SingleInstance.h"
#include "Categories/shell/startup/StartupMessages.h"
#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/registry/Registry.h"
#include "tests/Categories/shell/ProgramFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/XvfbRun.h"

#include <QDirIterator>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include <csignal>

#include <sys/file.h>

namespace {

class OrganizerInstanceTest : public ProgramTest {
protected:
    // The program's environment with a temporary folder and a home of its
    // own, named by tag.
    QProcessEnvironment Own(const QString &tag) const
    {
        QProcessEnvironment env = Environment();
        for (const QString &name : {QStringLiteral("TMPDIR"), QStringLiteral("HOME")}) {
            const QString folder = path(tag + QLatin1Char('-') + name.toLower());
            QDir().mkpath(folder);
            env.insert(name, folder);
        }
        return env;
    }

    // True while an organizer of the program folder answers on its socket.
    static bool Answers()
    {
        QLocalSocket probe;
        probe.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        probe.connectToServer(SingleInstance::ServerName(QStringLiteral(PELORY_PROGRAM_FOLDER)));
        return probe.waitForConnected(100);
    }

    // An organizer started and answering.
    QProcess *StartOrganizer(const QStringList &arguments, const QProcessEnvironment &env)
    {
        QProcess *process = Start(arguments, env);
        EXPECT_TRUE(process->waitForStarted());
        EXPECT_TRUE(QTest::qWaitFor([] { return Answers(); }, 120000)) << "the organizer did not start";
        return process;
    }

    QStringList Journals() const { return QDir(dir.path()).entryList({QStringLiteral("*-journal")}, QDir::Files); }

    static inline const QString Refused = QStringLiteral("Pelory: Pelory already runs from the program folder '");

    // A real display (Xvfb), on which a box waits for a person.
    static bool CanShowBoxes() { return !XvfbRun().isEmpty() && !XWinInfo().isEmpty(); }
    static QString XvfbRun() { return XvfbRunOwn(); }
    static QString XWinInfo() { return QStandardPaths::findExecutable(QStringLiteral("xwininfo")); }

    struct StoppedWithItsBox {
        int exitCode = -1;
        QString errors;
    };
    // Starts the program (a folder and home of its own named by tag) on a
    // display of its own, sends SIGTERM once a window titled title stands
    // there, and waits for the end; a failure fails the test.
    StoppedWithItsBox StopOnceItsBoxStands(const QString &tag, const QStringList &arguments, const QByteArray &title)
    {
        StoppedWithItsBox result;
        QProcessEnvironment env = Own(tag);
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("PELORY_UNATTENDED"));
        const QString pidFile = path(tag + QStringLiteral(".pid"));
        const QString displayFile = path(tag + QStringLiteral(".display"));
        QProcess run;
        run.setProcessEnvironment(env);
        run.start(XvfbRun(), QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                         QStringLiteral("printf '%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" > \"$1\"; "
                                                        "echo $$ > \"$0\"; shift; exec \"$@\""),
                                         pidFile, displayFile, QStringLiteral(PELRIK01_PROGRAM)} +
                                 arguments);
        EXPECT_TRUE(run.waitForStarted());
        const auto boxShown = [&] {
            const QStringList display = QString::fromLocal8Bit(Bytes(displayFile)).split(QLatin1Char('\n'));
            if (display.value(0).isEmpty())
                return false;
            QProcess windows;
            QProcessEnvironment xenv = QProcessEnvironment::systemEnvironment();
            xenv.insert(QStringLiteral("XAUTHORITY"), display.value(1));
            windows.setProcessEnvironment(xenv);
            windows.start(XWinInfo(), {QStringLiteral("-display"), display.value(0), QStringLiteral("-root"),
                                       QStringLiteral("-tree")});
            windows.waitForFinished(10000);
            return windows.readAllStandardOutput().contains('"' + title + '"');
        };
        const bool shown = QTest::qWaitFor(boxShown, 120000);
        const pid_t pid = pid_t(Bytes(pidFile).trimmed().toLongLong());
        if (pid > 0)
            ::kill(pid, SIGTERM);
        const bool ended = run.waitForFinished(60000);
        if (!ended && pid > 0) {
            ::kill(pid, SIGKILL);
            run.waitForFinished(10000);
        }
        EXPECT_TRUE(shown) << "the box did not show";
        EXPECT_TRUE(ended) << "the program waited for its box";
        result.exitCode = run.exitCode();
        result.errors = QString::fromUtf8(run.readAllStandardError());
        return result;
    }

    // The start ended with 128 + SIGTERM, its box's text written once, then
    // the stop once.
    static void ExpectItsBoxThenTheStop(const StoppedWithItsBox &run, const QString &boxText)
    {
        EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.errors.toStdString();
        const QString box = QStringLiteral("Pelory: ") + boxText.section(QLatin1Char('\n'), 0, 0);
        const QString stopped = QStringLiteral("Pelory: The run was stopped by signal %1.\n").arg(SIGTERM);
        EXPECT_EQ(run.errors.count(box), 1) << run.errors.toStdString();
        EXPECT_EQ(run.errors.count(stopped), 1) << run.errors.toStdString();
        EXPECT_LT(run.errors.indexOf(box), run.errors.indexOf(stopped)) << run.errors.toStdString();
    }
};

TEST_F(OrganizerInstanceTest, ALaterStartIsRefusedWhateverItsFoldersAndSwitches)
{
    ASSERT_FALSE(Answers()) << "an organizer of this program folder already runs";
    QProcess *first = StartOrganizer({}, Own(QStringLiteral("first")));
    WriteText(QStringLiteral("smith.r1i"), "a recall file the refused start must not take");
    const QByteArray recall = Bytes(path(QStringLiteral("smith.r1i")));

    struct Case {
        QStringList arguments;
        bool startedByBrandel;
        QString message; // the box shown before the refusal, if any
    };
    const QList<Case> cases{
        {{}, false, QString()},
        {{QStringLiteral("/preproforma"), path(QStringLiteral("smith.r1i"))}, false, QString()},
        {{}, true, QStringLiteral("Pelory: Pelory is currently performing an operation for Pelory Brandel.")},
        {{QStringLiteral("/preparer"), QStringLiteral("/edit"), path(QStringLiteral("smith.pl1"))}, true,
         QStringLiteral("Pelory: Pelory is currently running.")},
    };
    int n = 0;
    for (const Case &c : cases) {
        Registry::writeNumber(HKEY_LOCAL_MACHINE, ShellUtility::ProductKey(), QStringLiteral("Started by Brandel"),
                              c.startedByBrandel ? 1 : 0);
        const Result result = Run(c.arguments, Own(QStringLiteral("later%1").arg(++n)));
        const std::string label = c.arguments.join(' ').toStdString();
        EXPECT_EQ(result.exitCode, 1) << label;
        EXPECT_TRUE(result.errors.contains(Refused)) << label << "\n" << result.errors.toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(result.errors.contains(c.message)) << label << "\n" << result.errors.toStdString();
        }
    }
    // The refused start took nothing: its input is as it was.
    EXPECT_EQ(Bytes(path(QStringLiteral("smith.r1i"))), recall);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("smith.pl1"))));
    EXPECT_EQ(Journals(), QStringList());
    EXPECT_EQ(first->state(), QProcess::Running);
}

// Two program folders sharing one data folder: a start from the second
// while the first one's organizer runs is refused naming the running
// folder, not its own.
TEST_F(OrganizerInstanceTest, AStartFromAnotherProgramFolderOfTheDataFolderNamesTheRunningOne)
{
    ASSERT_FALSE(Answers()) << "an organizer of this program folder already runs";
    QProcess *first = StartOrganizer({}, Own(QStringLiteral("first")));
    const QDir built(QStringLiteral(PELORY_PROGRAM_FOLDER));
    const QString other = path(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(other));
    for (const QFileInfo &file : built.entryInfoList(QDir::Files)) {
        const QString target = other + QLatin1Char('/') + file.fileName();
        if (::link(QFile::encodeName(file.absoluteFilePath()).constData(), QFile::encodeName(target).constData()) != 0) {
            ASSERT_TRUE(QFile::copy(file.absoluteFilePath(), target));
        }
    }
    ASSERT_TRUE(QFile::link(built.filePath(QStringLiteral("database")), other + QStringLiteral("/database")));
    program = other + QLatin1Char('/') + QFileInfo(QStringLiteral(PELRIK01_PROGRAM)).fileName();
    const Result result = Run({}, Own(QStringLiteral("other")));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.errors.contains(Refused + built.canonicalPath() + QStringLiteral("': this start was refused")))
        << result.errors.toStdString();
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(OrganizerInstanceTest, AKilledOrganizerDoesNotBlockTheNextStart)
{
    QProcess *first = StartOrganizer({}, Own(QStringLiteral("first")));
    first->kill();
    ASSERT_TRUE(first->waitForFinished(30000));
    QProcess *next = StartOrganizer({}, Own(QStringLiteral("next")));
    EXPECT_EQ(next->state(), QProcess::Running);
    EXPECT_FALSE(QString::fromUtf8(next->readAllStandardError()).contains(Refused));
}

// Told to stop (a time-out, a session that logs out or its terminal that
// closes), the organizer closes its file without a question: the changes
// since it was last saved rolled back, the file marked closed, no journal or
// backup left; it says so and ends with 128 + the signal. A client file
// that is a link is the file it names throughout: that file is returned to
// its state, and the link stays a link.
TEST_F(OrganizerInstanceTest, AnOrganizerToldToStopClosesItsFileAsABatchRunDoes)
{
    for (const auto &[signal, linked] : {std::pair{SIGTERM, false}, std::pair{SIGHUP, false}, std::pair{SIGTERM, true}}) {
        QDir().mkpath(path(QStringLiteral("share")));
        const QString named = ClientFile((linked ? QStringLiteral("share/") : QString()) + QStringLiteral("jones%1.pl1").arg(signal));
        QString client = named;
        if (linked) {
            client = path(QStringLiteral("jones-link.pl1"));
            ASSERT_TRUE(QFile::link(named, client));
        }
        const QByteArray before = Bytes(client);
        const QProcessEnvironment env = Own(QStringLiteral("stop%1").arg(signal));
        QProcess *run = StartOrganizer({QStringLiteral("/edit"), client}, env);
        // Open: its backup lies in the temporary folder, in the run's own
        // folder there (Qt's runtime folder there is no file of the run).
        const QString temp = env.value(QStringLiteral("TMPDIR"));
        const auto below = [&temp](QDir::Filters kinds) {
            QStringList names;
            QDirIterator it(temp, kinds | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                if (const QString name = it.next(); !name.mid(temp.size() + 1).startsWith(QStringLiteral("runtime-")))
                    names << name;
            return names;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return !below(QDir::Files).isEmpty(); }, 120000)) << signal;
        ::kill(pid_t(run->processId()), signal);
        ASSERT_TRUE(run->waitForFinished(120000)) << "the organizer did not end: " << signal;
        const QString errors = QString::fromUtf8(run->readAllStandardError());
        EXPECT_EQ(run->exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(run->exitCode(), 128 + signal) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("Pelory: The run was stopped by signal %1.").arg(signal)))
            << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("The file '") + client +
                                    QStringLiteral("' was closed without saving")))
            << errors.toStdString();
        const QByteArray after = Bytes(client);
        ASSERT_FALSE(after.isEmpty()) << signal;
        EXPECT_EQ(after.at(0), '\x01') << signal; // the closed-file mark
        EXPECT_EQ(after.mid(1), before.mid(1)) << signal;
        EXPECT_EQ(QFileInfo(client).isSymLink(), linked) << signal;
        EXPECT_EQ(Bytes(named), after) << signal;
        EXPECT_EQ(Journals(), QStringList()) << signal;
        EXPECT_EQ(below(QDir::AllEntries), QStringList()) << signal;
    }
}

// A refused start of the accountant's system, stopped while its box stands:
// the box gives way and writes its text, the start says it was stopped and
// ends with 128 + the signal; the running organizer goes on.
TEST_F(OrganizerInstanceTest, ARefusedStartStoppedWhileItsBoxStandsSaysSo)
{
    if (!CanShowBoxes())
        GTEST_SKIP() << "Xvfb or xwininfo is not installed";
    QProcess *first = StartOrganizer({}, Own(QStringLiteral("first")));
    const StoppedWithItsBox run = StopOnceItsBoxStands(
        QStringLiteral("refused"), {QStringLiteral("/preparer"), QStringLiteral("/edit"), path(QStringLiteral("x.d1i"))},
        "Pelory");
    ExpectItsBoxThenTheStop(run, StartupMessages::RunningForBrandel);
    EXPECT_EQ(first->state(), QProcess::Running);
}

// A start refused by its own check of the command line, stopped while its
// box stands, does the same.
TEST_F(OrganizerInstanceTest, AStartRefusedByItsOwnCheckStoppedWhileItsBoxStandsSaysSo)
{
    if (!CanShowBoxes())
        GTEST_SKIP() << "Xvfb or xwininfo is not installed";
    struct Case {
        QStringList arguments;
        QString box;
    };
    const QList<Case> cases{
        {{QStringLiteral("/view"), path(QStringLiteral("x.pl1"))}, StartupMessages::ViewFormat},
        {{QStringLiteral("/preproforma"), path(QStringLiteral("x.pl1"))}, StartupMessages::PreProformaFormat},
        {{QStringLiteral("/edit")}, StartupMessages::FileRequired},
        {{QStringLiteral("/welcome")}, StartupMessages::FileRequired},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        ExpectItsBoxThenTheStop(StopOnceItsBoxStands(QStringLiteral("check%1").arg(++n), c.arguments, "Pelory"), c.box);
    }
}

// A start stopped at the login of the client file it was given ends as
// stopped, and the client file keeps its bytes and its time: nothing was
// opened, so nothing is written.
TEST_F(OrganizerInstanceTest, AStartStoppedAtItsLoginLeavesTheClientFileAsItWas)
{
    if (!CanShowBoxes())
        GTEST_SKIP() << "Xvfb or xwininfo is not installed";
    const QString client = ClientFile(QStringLiteral("delaney.pl1"));
    ClosedFileMark::SetFileMark(client, false);
    {
        auto db = DBEngine::Default().Workspaces(0).OpenDatabase(client, true, false);
        db->Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name], [Group ID], [First Name], [Last Name], [SSN]) "
                                   "VALUES ('Taxpayer', 1, 'Ruth', 'Delaney', '123-45-6789')"));
        db->Execute(QStringLiteral("UPDATE [Options] SET [Status] = 'T'"));
        db->Close();
    }
    ClosedFileMark::SetFileMark(client, true);
    MakeOld(client);
    const QByteArray before = Bytes(client);
    const StoppedWithItsBox run =
        StopOnceItsBoxStands(QStringLiteral("login"), {client}, "Social Security Number Verification");
    EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.errors.toStdString();
    EXPECT_EQ(run.errors.count(QStringLiteral("Pelory: The run was stopped by signal %1.\n").arg(SIGTERM)), 1)
        << run.errors.toStdString();
    EXPECT_EQ(Bytes(client), before);
    EXPECT_EQ(QFileInfo(client).lastModified(), OldFileTime());
    EXPECT_EQ(Journals(), QStringList());
}

// A stop asked while the window loads does not wait for the box in front
// (here the error of the command line's missing file): the box gives way,
// the one after it is answered without a person, each writes its text once,
// and the start ends with 128 + the signal.
TEST_F(OrganizerInstanceTest, AStopWhileTheWindowLoadsDoesNotWaitForItsBox)
{
    if (!CanShowBoxes())
        GTEST_SKIP() << "Xvfb or xwininfo is not installed";
    const QString missing = path(QStringLiteral("missing.pl1"));
    const StoppedWithItsBox run =
        StopOnceItsBoxStands(QStringLiteral("box"), {missing}, "Error occurred while attempting to open database");
    EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.errors.toStdString();
    for (const QString &line :
         {QStringLiteral("Pelory: Error 3024\n"),
          QStringLiteral("Pelory: The file '") + missing +
              QStringLiteral("' was specified by the command line but does not exist.\n"),
          QStringLiteral("Pelory: The run was stopped by signal %1.\n").arg(SIGTERM)})
        EXPECT_EQ(run.errors.count(line), 1) << line.toStdString() << run.errors.toStdString();
}

// A link planted at the instance lock (dangling, or to another's file) is
// never followed: no file is made where it points, none there is locked,
// and the start goes on as where the folder takes no lock.
TEST(SingleInstanceLock, ALinkAtTheLockFileIsNotFollowed)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("database"))));
    const QString lock = SingleInstance::LockFile(folder.path());
    const QString target = folder.filePath(QStringLiteral("made-through-the-link"));
    ASSERT_TRUE(QFile::link(target, lock));
    {
        SingleInstance instance(folder.path());
        EXPECT_TRUE(instance.Lock());
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_TRUE(QFileInfo(lock).isSymLink());
    }
    ASSERT_TRUE(QFile::remove(lock));
    const QString theirs = folder.filePath(QStringLiteral("theirs"));
    ASSERT_TRUE(QFile::link(theirs, lock));
    {
        QFile file(theirs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone's file");
    }
    SingleInstance instance(folder.path());
    EXPECT_TRUE(instance.Lock());
    QFile held(theirs);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    EXPECT_EQ(::flock(held.handle(), LOCK_EX | LOCK_NB), 0) << "the link's target was locked";
}

} // namespace
