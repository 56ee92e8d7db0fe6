#include "compression/OutputFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace compression {
namespace {

std::string folderOf(const std::string &path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file of a name no other file has, in folder; -1 with errno set.
int createTemporary(const std::string &folder, std::string &name) {
    std::random_device seed;
    std::mt19937 generator(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(generator()));
        name = folder + "/.pelrik01-" + suffix + ".tmp";
        int fd;
        do
            fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        while (fd < 0 && errno == EINTR);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

}   // namespace

std::int32_t OutputFile::open(const char *destination, Links links) {
    if (!destination || !*destination)
        return kPathNotFound;
    m_destination = destination;
    struct stat info;
    if (::lstat(destination, &info) == 0 && S_ISLNK(info.st_mode)) {
        if (links == Links::Refuse)
            return kAccessDenied;
        char resolved[PATH_MAX];
        if (::realpath(destination, resolved))
            m_destination = resolved;
    }
    if (::stat(m_destination.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return kAccessDenied;
        if (!S_ISREG(info.st_mode)) {
            int fd = ::open(m_destination.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0)
                return systemErrorCode(errno, destination);
            m_file.adopt(fd);
            return 0;
        }
        if (heldByAnother(m_destination.c_str(), F_WRLCK))
            return kSharingViolation;
    } else if (errno != ENOENT) {
        return systemErrorCode(errno, destination);
    }
    int fd = createTemporary(folderOf(m_destination), m_temporary);
    if (fd < 0) {
        int error = errno;
        m_temporary.clear();
        return systemErrorCode(error, destination);
    }
    m_file.adopt(fd);
    return 0;
}

std::int32_t OutputFile::closeFile() {
    if (!m_file.isOpen())
        return 0;
    // On disk before it takes the destination's name.
    if (!m_temporary.empty() && ::fsync(m_file.handle()) != 0) {
        int error = errno;
        m_file.close();
        return systemErrorCode(error);
    }
    return m_file.close();
}

std::int32_t OutputFile::commit() {
    if (std::int32_t error = closeFile()) {
        discard();
        return error;
    }
    if (m_temporary.empty())
        return 0;
    // Someone may have taken the destination while the output was written.
    if (heldByAnother(m_destination.c_str(), F_WRLCK)) {
        discard();
        return kSharingViolation;
    }
    if (::rename(m_temporary.c_str(), m_destination.c_str()) != 0) {
        int error = errno;
        discard();
        return systemErrorCode(error, m_destination.c_str());
    }
    m_temporary.clear();
    return 0;
}

void OutputFile::keepIfAbsent() {
    if (closeFile() == 0 && !m_temporary.empty()
        && ::renameat2(AT_FDCWD, m_temporary.c_str(), AT_FDCWD, m_destination.c_str(), RENAME_NOREPLACE) == 0)
        m_temporary.clear();
    discard();
}

void OutputFile::discard() {
    m_file.close();
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

}   // namespace compression
