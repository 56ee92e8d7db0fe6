// The firm's batch runs side by side: twelve runs of one program folder at
// once, with and without its organizer open. Each reads the folder's master
// template through a copy of its own, so none meets it half written, none
// repairs it, and the template keeps its bytes and its time.

#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "PLGlobal/clientdata/CompressionLibrary.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "Categories/shell/startup/SingleInstance.h"
#include "tests/Categories/shell/ProgramFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Trials.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>
#include <QtCore/qtestsupport_core.h>

#include <sys/stat.h>

namespace {

class SideBySideRunsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        programFolder = UseOwnProgramFolder();
        for (const QString &folder : {QStringLiteral("in"), QStringLiteral("tmp"), QStringLiteral("runtime")})
            ASSERT_TRUE(QDir().mkpath(path(folder)));
        QFile(path(QStringLiteral("runtime"))).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                               QFileDevice::ExeOwner);
    }

    QString Template() const { return programFolder + QStringLiteral("/database/pelrik01.mst"); }

    // The runs' environment: a temporary folder of the test's own, and the
    // runtime folder Qt asks for, so that nothing is said of it.
    QProcessEnvironment RunEnvironment() const
    {
        QProcessEnvironment env = Environment();
        env.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
        return env;
    }

    // A returned data image holding one W-2.
    void Image(const QString &name)
    {
        const QString text = path(QStringLiteral("image.txt"));
        Write(text, "/T Form 352\r\n/R Wages\t3521\tT\tAcme Tools\t\t\t\t52000\r\n");
        LibraryState::SetGlobalParameters(programFolder + QLatin1Char('/'), QStringLiteral("Pelory"), false, false);
        QString failure;
        ASSERT_EQ(CompressionLibrary::ImplodeImage(text, path(name), ClientHeaderRecord(), failure), 0)
            << failure.toStdString();
        QFile::remove(text);
    }

    // True while the organizer of the test's program folder answers.
    bool OrganizerAnswers() const
    {
        QLocalSocket probe;
        probe.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        probe.connectToServer(SingleInstance::ServerName(programFolder));
        return probe.waitForConnected(100);
    }

    QString programFolder;
};

// The template's bytes and its time of change, to the nanosecond.
QByteArray TemplateState(const QString &file)
{
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0)
        return {};
    return Bytes(file) + QByteArray::number(qint64(info.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(info.st_mtim.tv_nsec));
}

// Twelve runs at once, /process, /print and both, of client files and
// returned images, round after round (every other round with the organizer
// open): each ends 0 and says nothing, and the template stays as it was,
// its time included. Before, every run cleared and set the template's
// closed-file mark in place, and now and then one met it marked and
// "repaired" it ("The file PELRIK01.MST was corrupt and could not be
// repaired.", status 0). PELORY_TEST_TRIALS=all runs fifty rounds each way.
TEST_F(SideBySideRunsTest, RunsOfOneProgramFolderAtOnceNeverTouchItsTemplate)
{
    const QStringList modes[] = {{QStringLiteral("/process")}, {QStringLiteral("/print")},
                                 {QStringLiteral("/process"), QStringLiteral("/print")}};
    QStringList entries;
    for (int i = 0; i < 12; ++i) {
        const QString name = QStringLiteral("in/e%1.%2").arg(i, 2, 10, QLatin1Char('0')).arg(i % 2 ? "d1i" : "pl1");
        if (i % 2)
            Image(name);
        else
            ClientFile(name);
        entries << path(name);
    }
    // One round in the suite (the template was written every round before
    // the mend), with the organizer open.
    const int rounds = Trials(200) / 2;
    for (int round = 0; round < rounds; ++round) {
        const bool organizerOpen = round % 2 == 0;
        SCOPED_TRACE("round " + std::to_string(round) + (organizerOpen ? ", the organizer open" : ""));
        QProcess *organizer = nullptr;
        if (organizerOpen) {
            organizer = Start({}, RunEnvironment());
            ASSERT_TRUE(QTest::qWaitFor([&] { return OrganizerAnswers(); }, 120000)) << "the organizer did not start";
            // Its start reads the template in place (a second without a
            // change tells it is done); open, it leaves it be.
            QElapsedTimer unchanged;
            unchanged.start();
            for (QByteArray seen = TemplateState(Template()); unchanged.elapsed() < 1000;) {
                QThread::msleep(100);
                if (const QByteArray now = TemplateState(Template()); now != seen) {
                    seen = now;
                    unchanged.restart();
                }
            }
        }
        const QByteArray before = TemplateState(Template());
        ASSERT_FALSE(before.isEmpty());
        QList<QProcess *> runs;
        for (int i = 0; i < entries.size(); ++i) {
            auto *run = new QProcess;
            run->setProcessEnvironment(RunEnvironment());
            run->start(program, modes[i % 3] + QStringList{entries.at(i)});
            runs << run;
        }
        for (int i = 0; i < runs.size(); ++i) {
            QProcess *run = runs.at(i);
            EXPECT_TRUE(run->waitForFinished(180000)) << entries.at(i).toStdString();
            EXPECT_EQ(run->exitStatus(), QProcess::NormalExit) << entries.at(i).toStdString();
            EXPECT_EQ(run->exitCode(), 0) << entries.at(i).toStdString();
            EXPECT_EQ(run->readAllStandardError().toStdString(), "") << entries.at(i).toStdString();
            delete run;
        }
        EXPECT_TRUE(TemplateState(Template()) == before) << "the template was written";
        for (int i = 0; i < entries.size(); ++i) {
            const QFileInfo entry(entries.at(i));
            for (const QString &mode : modes[i % 3])
                EXPECT_TRUE(QFileInfo::exists(entry.path() + QLatin1Char('/') + entry.completeBaseName() +
                                              (mode == QLatin1String("/print") ? QStringLiteral(".pdf")
                                                                               : QStringLiteral(".t1i"))))
                    << entries.at(i).toStdString() << " " << mode.toStdString();
        }
        if (organizer) {
            organizer->terminate();
            EXPECT_TRUE(organizer->waitForFinished(60000));
        }
        if (HasFailure())
            break;
    }
}

// A damaged template is named to a batch run and left as it is: only the
// organizer repairs it. An image's entry, which needs it, is not done.
TEST_F(SideBySideRunsTest, ADamagedTemplateIsNamedAndNeverRepairedByABatchRun)
{
    Image(QStringLiteral("in/e.d1i"));
    QByteArray damaged = Bytes(Template());
    ASSERT_GT(damaged.size(), 8192);
    damaged.replace(4096, 4096, QByteArray(4096, '\x5a'));
    Write(Template(), damaged);
    const QByteArray before = TemplateState(Template());
    QProcess run;
    run.setProcessEnvironment(RunEnvironment());
    run.start(program, {QStringLiteral("/process"), path(QStringLiteral("in/e.d1i"))});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 1);
    const QString errors = QString::fromUtf8(run.readAllStandardError());
    EXPECT_TRUE(errors.startsWith(QStringLiteral("Pelory: The master template '") + QFileInfo(Template()).canonicalFilePath() +
                                  QStringLiteral("' is damaged. A batch run does not repair it")))
        << errors.toStdString();
    EXPECT_TRUE(TemplateState(Template()) == before) << "the template was written";
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("in/e.t1i"))));
}

} // namespace
