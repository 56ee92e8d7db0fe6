/*
 * Wraps a POSIX descriptor with whole-file locking and complete reads and writes, and translates
 * errno values into Windows error numbers. Opening and closing return translated codes, while
 * readFully and writeAll hand back raw errno values that the caller translates. The locks belong
 * to the open file and not to the process, so two opens within one process can conflict too.
 */
#include "compression/SystemFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace compression {
namespace {

constexpr std::int32_t kFileNotFound = 2;
constexpr std::int32_t kTooManyOpenFiles = 4;
constexpr std::int32_t kNotEnoughMemory = 8;
constexpr std::int32_t kWriteProtect = 19;
constexpr std::int32_t kGeneralFailure = 31;
constexpr std::int32_t kFileExists = 80;
constexpr std::int32_t kInvalidParameter = 87;
constexpr std::int32_t kDiskFull = 112;
constexpr std::int32_t kFileNameTooLong = 206;
constexpr std::int32_t kFileTooLarge = 223;

// A bare name lies in the current folder, which is taken to exist. "a/b" checks "a", and "/b"
// keeps the slash and checks the root.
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
    // For "a/b.txt" this gives 3 when folder "a" is missing and 2 when only the file is. Without a
    // path the answer is 2.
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

bool heldByAnother(const char *path, short lockType) {
    // O_NONBLOCK keeps the open from waiting on a pipe with no writer, and O_NOFOLLOW makes a
    // symbolic link fail to open, which counts as not held.
    int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    // Zeroed fields matter: length 0 means up to the end of the file, and these lock commands
    // require a process id of 0.
    struct flock probe {};
    probe.l_type = lockType;
    probe.l_whence = SEEK_SET;
    // The query takes no lock; it overwrites probe with a conflicting lock, or sets F_UNLCK when
    // there is none.
    bool held = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

SystemFile::~SystemFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::int32_t SystemFile::openForReading(const char *path) {
    if (!path || !*path)
        return kPathNotFound;
    int fd;
    do
        fd = ::open(path, O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return systemErrorCode(errno, path);

    std::int32_t error = 0;
    struct stat info;
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    if (::fstat(fd, &info) != 0)
        error = systemErrorCode(errno, path);
    else if (S_ISDIR(info.st_mode))
        error = kAccessDenied;
    else if (S_ISREG(info.st_mode) && ::fcntl(fd, F_OFD_SETLK, &lock) != 0)
        error = errno == EAGAIN || errno == EACCES ? kSharingViolation : systemErrorCode(errno, path);
    if (error) {
        ::close(fd);
        return error;
    }
    m_fd = fd;
    return 0;
}

std::int32_t SystemFile::close() {
    if (m_fd < 0)
        return 0;
    int rc = ::close(m_fd);
    // Cleared whatever close returned, so the descriptor number, which may be reused at once, is
    // not closed twice.
    m_fd = -1;
    // A close interrupted by a signal has still closed the file.
    return rc != 0 && errno != EINTR ? systemErrorCode(errno) : 0;
}

// A read may deliver less than asked before the end, so it is repeated; a count below size
// therefore means the end was reached. After an error, the bytes already read are not reported.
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

// Continues after partial writes; when it fails, part of the buffer may already be in the file.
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
