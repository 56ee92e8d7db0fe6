/*
 * Gives callers a file to write while the destination keeps its old content. For a regular file, a
 * link or a free name, open starts a ReplacingFile and m_file writes through a duplicate of its
 * descriptor; other kinds, such as devices and pipes, are opened directly and m_output stays
 * closed. Whether m_output is open later tells commit and keepIfAbsent if there is anything to put
 * in place.
 */
#include "compression/OutputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace compression {

std::int32_t OutputFile::open(const char *destination, Links links) {
    // Drops what an earlier open left, so the object can be reused.
    discard();
    if (!destination || !*destination)
        return kPathNotFound;
    m_destination = destination;
    struct stat info;
    if (::lstat(destination, &info) == 0) {
        if (S_ISLNK(info.st_mode) && links == Links::Refuse)
            return kAccessDenied;
        if (S_ISDIR(info.st_mode))
            return kAccessDenied;
        if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
            int fd = ::open(destination, O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0)
                return systemErrorCode(errno, destination);
            m_file.adopt(fd);
            return 0;
        }
        if (S_ISREG(info.st_mode) && heldByAnother(destination, F_WRLCK))
            return kSharingViolation;
    } else if (errno != ENOENT) {
        return systemErrorCode(errno, destination);
    }
    if (int error = m_output.Open(m_destination))
        return systemErrorCode(error == EISDIR ? EACCES : error, destination);
    // m_file closes the descriptor it holds, so it gets its own and m_output keeps the other.
    int fd = ::dup(m_output.Handle());
    if (fd < 0) {
        int error = errno;
        m_output.Discard();
        return systemErrorCode(error, destination);
    }
    m_file.adopt(fd);
    return 0;
}

std::int32_t OutputFile::closeFile() {
    if (!m_file.isOpen())
        return 0;
    return m_file.close();
}

std::int32_t OutputFile::commit() {
    // Some write errors show up only at close, so the file is closed before it may replace the
    // destination.
    if (std::int32_t error = closeFile()) {
        discard();
        return error;
    }
    if (!m_output.IsOpen())
        return 0;
    // Someone may have taken the destination while the output was written.
    if (heldByAnother(m_destination.c_str(), F_WRLCK)) {
        discard();
        return kSharingViolation;
    }
    if (int error = m_output.Commit())
        return systemErrorCode(error, m_destination.c_str());
    return 0;
}

void OutputFile::keepIfAbsent() {
    if (closeFile() == 0 && m_output.IsOpen())
        m_output.CommitIfAbsent();
    discard();
}

void OutputFile::discard() {
    m_file.close();
    m_output.Discard();
}

}   // namespace compression
