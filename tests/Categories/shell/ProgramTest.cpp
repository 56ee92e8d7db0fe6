// The organizer run as a process: command-line cases, batch runs and the
// single-instance rule.

#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/shell/startup/SingleInstance.h"
#include "platform/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

namespace {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config()));
        QDir().mkpath(config());
    }
    void TearDown() override
    {
        for (QProcess *process : m_started) {
            process->kill();
            process->waitForFinished(5000);
            delete process;
        }
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
    }

    QString config() const { return dir.filePath(QStringLiteral("config")); }
    QString path(const QString &name) const { return dir.filePath(name); }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("PELORY_UNATTENDED"), QStringLiteral("1"));
        return env;
    }

    struct Result {
        int exitCode = -1;
        QString errors;
    };

    // Runs the program to its end with the arguments.
    Result Run(const QStringList &arguments)
    {
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(PELRIK01_PROGRAM), arguments);
        Result result;
        if (!process.waitForFinished(60000)) {
            process.kill();
            ADD_FAILURE() << "the program did not end";
            return result;
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.errors = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    // Starts the program and leaves it running (ended by TearDown).
    QProcess *Start(const QStringList &arguments)
    {
        auto *process = new QProcess;
        m_started.append(process);
        process->setProcessEnvironment(Environment());
        process->setWorkingDirectory(dir.path());
        process->start(QStringLiteral(PELRIK01_PROGRAM), arguments);
        return process;
    }

    // A client file made from the built master template.
    QString ClientFile(const QString &name)
    {
        const QString file = path(name);
        QFile::copy(QStringLiteral(PELORY_PROGRAM_FOLDER) + QStringLiteral("/database/pelrik01.mst"), file);
        QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return file;
    }

    void WriteText(const QString &name, const QByteArray &text)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir dir;

private:
    QByteArray m_savedConfig;
    QList<QProcess *> m_started;
};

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
    // The messages name the files as the list gives them.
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
    EXPECT_FALSE(result.errors.contains(QStringLiteral("completed processing")));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("smith.t1i")))); // the run went on after the skipped file
}

TEST_F(ProgramTest, AnEmptyBatchRunReportsCompletionWhenAsked)
{
    Registry::writeNumber(HKEY_LOCAL_MACHINE, ShellUtility::DebugOptionsKey(), QStringLiteral("Show Command"), 1);
    const Result result = Run({QStringLiteral("/process"), path(QStringLiteral("missing.rsp"))});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: Pelory completed processing.")))
        << result.errors.toStdString();
}

TEST_F(ProgramTest, ASecondInstanceIsRefusedWithTheRightMessage)
{
    QProcess *first = Start({});
    ASSERT_TRUE(first->waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            QLocalSocket probe;
            probe.connectToServer(SingleInstance::ServerName());
            return probe.waitForConnected(100);
        },
        30000));

    Result result = Run({});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_FALSE(result.errors.contains(QStringLiteral("Pelory:"))) << result.errors.toStdString();

    Registry::writeNumber(HKEY_LOCAL_MACHINE, ShellUtility::ProductKey(), QStringLiteral("Started by Brandel"), 1);
    result = Run({});
    EXPECT_TRUE(result.errors.contains(
        QStringLiteral("Pelory: Pelory is currently performing an operation for Pelory Brandel.")))
        << result.errors.toStdString();

    result = Run({QStringLiteral("/preparer"), QStringLiteral("/edit"), path(QStringLiteral("smith.pl1"))});
    EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: Pelory is currently running.")))
        << result.errors.toStdString();
    EXPECT_EQ(first->state(), QProcess::Running);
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

TEST_F(ProgramTest, ACommandLineFileThatCannotBeOpenedEndsTheProgram)
{
    const QString missing = path(QStringLiteral("nobody.pl1"));
    const Result result = Run({missing});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.errors.contains(QStringLiteral("Pelory: The file '") + missing +
                                       QStringLiteral("' was specified by the command line but could not be opened.")))
        << result.errors.toStdString();
}

} // namespace
