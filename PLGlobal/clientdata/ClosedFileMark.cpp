#include "PLGlobal/clientdata/ClosedFileMark.h"

#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/utilities/LibraryState.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace ClosedFileMark {

bool SetFileMark(const QString &fileName, bool closing)
{
    if (fileName.isEmpty() || !QFile::exists(fileName) || FileUtilities::FileIsLocked(fileName))
        return false;
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    char first = 0;
    bool done = ::pread(fd, &first, 1, 0) == 1;
    char wanted = first;
    if (!closing)
        wanted = Open;
    else if (!LibraryState::DebugMode())
        wanted = Closed;
    if (done && wanted != first)
        done = ::pwrite(fd, &wanted, 1, 0) == 1 && ::fsync(fd) == 0;
    // A failed close may mean the byte never reached the disk.
    return ::close(fd) == 0 && done;
}

bool IsMarked(const QString &fileName)
{
    QFile file(fileName);
    char first = 0;
    return file.open(QIODevice::ReadOnly) && file.getChar(&first) && first == Closed;
}

} // namespace ClosedFileMark
