#include "PLGlobal/clientdata/ClosedFileMark.h"

#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/LibraryState.h"

#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ClosedFileMark {

namespace {

// The database engine's file header, NUL included.
constexpr char kHeader[] = "SQLite format 3";
// The header's write and read format versions: 1 for a rollback journal, 2
// for a write-ahead log.
constexpr int kWriteVersion = 18;
constexpr int kReadVersion = 19;
constexpr char kRollbackJournal = 1;
constexpr char kWriteAheadLog = 2;
// The header's change counter, which every commit moves on, and the page
// count after it.
constexpr qint64 kChangeCounter = 24;
constexpr qint64 kCounterBytes = 8;
// How often, and how far apart, a file another program writes meanwhile
// is read again before a copy is given up.
constexpr int kReadAttempts = 100;
constexpr int kReadPauseMs = 20;

// What a commit changes: the file's size and the header's counters.
QByteArray CommitStamp(const QFile &file)
{
    struct stat info {};
    char counters[kCounterBytes] = {};
    if (::fstat(file.handle(), &info) != 0 || ::pread(file.handle(), counters, kCounterBytes, kChangeCounter) < 0)
        return {};
    return QByteArray::number(qint64(info.st_size)) + ':' + QByteArray(counters, kCounterBytes);
}

} // namespace

bool SetFileMark(const QString &fileName, bool closing, bool *full)
{
    if (fileName.isEmpty() || !QFile::exists(fileName) || FileUtilities::FileIsLocked(fileName))
        return false;
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Only a client database's header is ever changed: the engine's magic
    // text, its first byte the mark or the engine's own.
    char header[sizeof kHeader] = {};
    if (::pread(fd, header, sizeof header, 0) != ssize_t(sizeof header) ||
        (header[0] != Open && header[0] != Closed) || std::memcmp(header + 1, kHeader + 1, sizeof header - 1) != 0) {
        ::close(fd);
        return false;
    }
    const char first = header[0];
    char wanted = first;
    if (!closing)
        wanted = Open;
    else if (!LibraryState::DebugMode())
        wanted = Closed;
    bool done = true;
    if (wanted != first) {
        done = ::pwrite(fd, &wanted, 1, 0) == 1 && ::fsync(fd) == 0;
        if (!done && full)
            *full = errno == ENOSPC || errno == EDQUOT;
    }
    // A failed close may mean the byte never reached the disk.
    return ::close(fd) == 0 && done;
}

bool IsMarked(const QString &fileName)
{
    QFile file;
    char first = 0;
    return FileUtilities::OpenRegularFile(file, fileName) && file.getChar(&first) && first == Closed;
}

QString ReadOnlyCopy(const QString &fileName)
{
    // Read again until a read saw no commit of another program (which
    // moves the header's change counter on) from its first byte to its
    // last; a change in hand is rolled back with the journal read after it.
    QByteArray bytes;
    QByteArray logged;
    bool steady = false;
    for (int attempt = 0; attempt < kReadAttempts && !steady; ++attempt) {
        if (attempt > 0)
            QThread::msleep(kReadPauseMs);
        QFile file;
        if (!FileUtilities::OpenRegularFile(file, fileName))
            return {};
        const QByteArray before = CommitStamp(file);
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return {};
        // The journal of a change the program holding the file left half
        // done (one killed, or one writing now): beside the copy, so that
        // the engine reads the copy as the file was last stored.
        logged.clear();
        QFile journal;
        if (FileUtilities::OpenRegularFile(journal, fileName + QStringLiteral("-journal")) && journal.size() > 0) {
            logged = journal.readAll();
            if (journal.error() != QFileDevice::NoError)
                return {};
        }
        steady = !before.isEmpty() && CommitStamp(file) == before;
    }
    if (!steady)
        return {};
    if (!bytes.isEmpty() && bytes.at(0) == Closed)
        bytes[0] = Open;
    if (bytes.size() > kReadVersion && bytes.at(kWriteVersion) == kWriteAheadLog &&
        bytes.at(kReadVersion) == kWriteAheadLog)
        bytes[kWriteVersion] = bytes[kReadVersion] = kRollbackJournal;
    // No working folder (a start refused before it was made): no copy, and
    // nothing to remove.
    const QString copy = FileUtilities::TempFileName();
    if (copy.isEmpty())
        return {};
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
        out.close();
        QFile::remove(copy);
        return {};
    }
    out.close();
    if (!logged.isEmpty()) {
        const int fd = ::open(QFile::encodeName(copy + QStringLiteral("-journal")).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        QFile copied;
        const bool written = fd >= 0 && copied.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) &&
                             copied.write(logged) == logged.size() && copied.flush();
        if (fd >= 0 && !copied.isOpen())
            ::close(fd);
        copied.close();
        if (!written) {
            RemoveCopy(copy);
            return {};
        }
    }
    return copy;
}

void RemoveCopy(const QString &copy)
{
    if (copy.isEmpty())
        return;
    QFile::remove(copy + QStringLiteral("-journal"));
    QFile::remove(copy);
}

} // namespace ClosedFileMark
