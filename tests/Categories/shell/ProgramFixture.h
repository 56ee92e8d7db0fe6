#pragma once

// The organizer run as a process of its own, in a folder of the test's own
// with a settings folder of its own.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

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

    // Runs the program to its end with the arguments; one that has not
    // ended after a generous time is killed and fails the test.
    Result Run(const QStringList &arguments) { return Run(arguments, Environment()); }
    // Whether `user` may run the program: not where the build lies in a
    // folder only its owner may enter (a checkout in a private temporary
    // folder).
    bool RunnableBy(int user) const
    {
        // (The program and the built one beside its libraries, which a
        // program folder of the test's own links.)
        const QByteArray path = QFile::encodeName(program);
        const QByteArray built = QFile::encodeName(QStringLiteral(PELRIK01_PROGRAM));
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(user)) != 0 || ::setuid(uid_t(user)) != 0)
                ::_exit(2);
            ::_exit(::access(path.constData(), X_OK) == 0 && ::access(built.constData(), X_OK) == 0 ? 0 : 1);
        }
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // A user id (as root) runs the program as that user, its group alike.
    Result Run(const QStringList &arguments, const QProcessEnvironment &env, int user = -1)
    {
        QProcess process;
        process.setProcessEnvironment(env);
        if (user >= 0)
            process.setChildProcessModifier([user] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(user)) != 0 || ::setuid(uid_t(user)) != 0)
                    ::_exit(126);
            });
        process.setWorkingDirectory(dir.path());
        process.start(program, arguments);
        Result result;
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished(5000);
            ADD_FAILURE() << "the program did not end";
            result.errors = QString::fromUtf8(process.readAllStandardError().left(4000));
            return result;
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.errors = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    // Starts the program and leaves it running (ended by TearDown).
    QProcess *Start(const QStringList &arguments) { return Start(arguments, Environment()); }
    QProcess *Start(const QStringList &arguments, const QProcessEnvironment &env)
    {
        auto *process = new QProcess;
        m_started.append(process);
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(dir.path());
        process->start(program, arguments);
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

    // A program folder of the test's own, where a test may put the firm's
    // files: the built program and its libraries linked into it, its
    // database folder copied. Runs and starts use that program from then on;
    // its folder.
    QString UseOwnProgramFolder()
    {
        const QDir built(QStringLiteral(PELORY_PROGRAM_FOLDER));
        const QString own = QDir(path(QStringLiteral("program"))).absolutePath();
        QDir().mkpath(own + QStringLiteral("/database"));
        QDir().mkpath(own + QStringLiteral("/temp"));
        for (const QFileInfo &file : built.entryInfoList(QDir::Files)) {
            const QString target = own + QLatin1Char('/') + file.fileName();
            if (::link(QFile::encodeName(file.absoluteFilePath()).constData(), QFile::encodeName(target).constData()) != 0)
                QFile::copy(file.absoluteFilePath(), target);
        }
        const QDir database(built.filePath(QStringLiteral("database")));
        for (const QString &name : database.entryList(QDir::Files))
            QFile::copy(database.filePath(name), own + QStringLiteral("/database/") + name);
        program = own + QLatin1Char('/') + QFileInfo(QStringLiteral(PELRIK01_PROGRAM)).fileName();
        return own;
    }

    // The lines the program wrote, without those the window system's
    // libraries write themselves.
    static QString OwnLines(const QString &errors)
    {
        QStringList lines = errors.split(QLatin1Char('\n'));
        lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("QStandardPaths: ")); });
        return lines.join(QLatin1Char('\n'));
    }

    QTemporaryDir dir;
    QString program = QStringLiteral(PELRIK01_PROGRAM);

private:
    QByteArray m_savedConfig;
    QList<QProcess *> m_started;
};
