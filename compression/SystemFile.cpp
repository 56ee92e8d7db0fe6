#include "compression/SystemFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace compression {
namespace {

constexpr std::int32_t kFileNotFound = 2;
constexpr std::int32_t kPathNotFound = 3;
constexpr std::int32_t kTooManyOpenFiles = 4;
constexpr std::int32_t kAccessDenied = 5;
constexpr std::int32_t kNotEnoughMemory = 8;
constexpr std::int32_t kWriteProtect = 19;
constexpr std::int32_t kGeneralFailure = 31;
constexpr std::int32_t kSharingViolation = 32;
constexpr std::int32_t kFileExists = 80;
constexpr std::int32_t kInvalidParameter = 87;
constexpr std::int32_t kDiskFull = 112;
constexpr std::int32_t kFileNameTooLong = 206;
constexpr std::int32_t kFileTooLarge = 223;

bool parentFolderExists(const char *path) {
    std::string folder(path);
    std::size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos)
        return true;
    folder.resize(slash == 0 ? 1 : slash);
    struct stat info;
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}   // namespace

std::int32_t systemErrorCode(int error, const char *path) {
    switch (error) {
    case 0: return 0;
    case ENOENT: return path && !parentFolderExists(path) ? kPathNotFound : kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ELOOP: return kAccessDenied;
    case EROFS: return kWriteProtect;
    case EWOULDBLOCK:
    case EBUSY:
    case ETXTBSY: return kSharingViolation;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case EFBIG: return kFileTooLarge;
    case ENAMETOOLONG: return kFileNameTooLong;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case ENOMEM: return kNotEnoughMemory;
    case EEXIST: return kFileExists;
    case EINVAL:
    case EFAULT: return kInvalidParameter;
    default: return kGeneralFailure;
    }
}

SystemFile::~SystemFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::int32_t SystemFile::open(const char *path, Mode mode) {
    if (!path || !*path)
        return kPathNotFound;
    int flags = O_CLOEXEC;
    if (mode == Mode::ReadExisting)
        flags |= O_RDONLY;
    else
        flags |= O_WRONLY | O_CREAT | (mode == Mode::CreateInFolder ? O_NOFOLLOW : 0);
    int fd;
    do
        fd = ::open(path, flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return systemErrorCode(errno, path);

    int error = 0;
    struct stat info;
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (mode == Mode::ReadExisting && S_ISDIR(info.st_mode))
        error = EISDIR;
    else if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        error = errno;
    // Emptied only once the lock is held, so a locked file is left as it is.
    else if (mode != Mode::ReadExisting && S_ISREG(info.st_mode) && ::ftruncate(fd, 0) != 0)
        error = errno;
    if (error) {
        ::close(fd);
        return systemErrorCode(error, path);
    }
    m_fd = fd;
    m_replaced = mode != Mode::ReadExisting && S_ISREG(info.st_mode);
    m_path = path;
    return 0;
}

std::int32_t SystemFile::close() {
    if (m_fd < 0)
        return 0;
    int rc = ::close(m_fd);
    m_fd = -1;
    // A close interrupted by a signal has still closed the file.
    return rc != 0 && errno != EINTR ? systemErrorCode(errno) : 0;
}

void SystemFile::discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_replaced)
        ::unlink(m_path.c_str());
    m_replaced = false;
}

long SystemFile::readFully(void *buffer, std::size_t size) {
    auto *p = static_cast<char *>(buffer);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(m_fd, p + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

int SystemFile::writeAll(const void *buffer, std::size_t size) {
    const auto *p = static_cast<const char *>(buffer);
    while (size > 0) {
        ssize_t n = ::write(m_fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

}   // namespace compression
