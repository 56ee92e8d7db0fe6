#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <ftw.h>
#include <signal.h>
#include <unistd.h>

// The process's own scratch folder, made its temporary folder (TMPDIR), so
// that everything a run writes to temp lies in one tree that goes with the
// process: removed at a normal exit and when the run is interrupted (SIGINT,
// SIGTERM). Trees that a killed or crashed run left behind are removed when
// the next run makes its own. It lies in shared memory where there is one,
// so the files the code under test makes and a database commit cost no
// disk flush.
class FuzzScratchRoot {
public:
    static QString Path()
    {
        static FuzzScratchRoot root;
        return root.m_dir.path();
    }

private:
    static constexpr char kPrefix[] = "pelory-fuzz-";

    FuzzScratchRoot()
        : m_dir(Base() + QLatin1Char('/') + QLatin1String(kPrefix) + QString::number(::getpid()) +
                QStringLiteral("-XXXXXX"))
    {
        RemoveLeftOvers(Base());
        if (!m_dir.isValid())
            return;
        const QByteArray path = QFile::encodeName(m_dir.path());
        if (size_t(path.size()) >= sizeof(SignalPath()))
            return;
        std::memcpy(SignalPath(), path.constData(), size_t(path.size()) + 1);
        qputenv("TMPDIR", path);
        CatchSignal(SIGINT, 0);
        CatchSignal(SIGTERM, 1);
    }

    static QString Base()
    {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    }

    // Trees of processes that are gone.
    static void RemoveLeftOvers(const QString &base)
    {
        const QDir dir(base);
        const QString prefix = QLatin1String(kPrefix);
        for (const QString &name : dir.entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool number = false;
            const qint64 pid = name.mid(prefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&number);
            if (number && pid > 0 && pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
                QDir(dir.filePath(name)).removeRecursively();
        }
    }

    static char (&SignalPath())[4096]
    {
        static char path[4096] = {};
        return path;
    }
    static struct sigaction *Previous() // SIGINT, SIGTERM
    {
        static struct sigaction previous[2] = {};
        return previous;
    }

    static void CatchSignal(int signal, int slot)
    {
        struct sigaction action = {};
        action.sa_sigaction = OnSignal;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        if (::sigaction(signal, nullptr, &Previous()[slot]) != 0 || Previous()[slot].sa_handler == SIG_IGN)
            return;
        ::sigaction(signal, &action, nullptr);
    }

    // Removes the tree, then lets the handler that was there before (the
    // fuzzer's, which prints its statistics and exits) or the default end
    // the process.
    static void OnSignal(int signal, siginfo_t *info, void *context)
    {
        ::nftw(SignalPath(), [](const char *path, const struct stat *, int, FTW *) { return std::remove(path); }, 16,
               FTW_DEPTH | FTW_PHYS);
        const struct sigaction &previous = Previous()[signal == SIGINT ? 0 : 1];
        if (previous.sa_flags & SA_SIGINFO)
            previous.sa_sigaction(signal, info, context);
        else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN)
            previous.sa_handler(signal);
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }

    QTemporaryDir m_dir;
};

// A fuzz target's own folder for the files its reader opens and the
// databases it writes, inside the process's scratch folder.
class FuzzScratch {
public:
    FuzzScratch() : m_dir(FuzzScratchRoot::Path() + QStringLiteral("/scratch-XXXXXX")) {}

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Writes a fuzz input into the file the reader under test opens; False
// when the file cannot be written. Unbuffered: one write, and no write
// buffer allocated for every input.
inline bool WriteFuzzInput(const QString &path, const std::uint8_t *data, std::size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    return file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}

// The offscreen application that code showing pointers, boxes or documents
// needs, made on first use and kept for the run.
inline void FuzzGuiApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    (void)offscreen;
}
