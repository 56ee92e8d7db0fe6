#include "PLGlobal/clientdata/ClosedFileMark.h"

#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/LibraryState.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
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
    QFile file;
    if (!FileUtilities::OpenRegularFile(file, fileName))
        return {};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    file.close();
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
    // The journal of a change the program holding the file left half done
    // (one killed): beside the copy, so that the engine reads the copy as
    // the file was last stored.
    QFile journal;
    if (FileUtilities::OpenRegularFile(journal, fileName + QStringLiteral("-journal")) && journal.size() > 0) {
        const QByteArray logged = journal.readAll();
        const int fd = ::open(QFile::encodeName(copy + QStringLiteral("-journal")).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        QFile copied;
        const bool written = journal.error() == QFileDevice::NoError && fd >= 0 &&
                             copied.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) &&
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
