// Preloaded into a program under test (LD_PRELOAD) to make one folder
// behave as if its disk were full: every write to a file below the folder
// named by PELORY_FULL_FOLDER fails with ENOSPC. Files are still made,
// read and removed there, as on a full disk, unless PELORY_FULL_NO_NEW_FILES
// is set: then making a file there (mkostemp, the writer's way) fails with
// ENOSPC too, as where no block is left for the folder's new entry. With
// PELORY_FULL_OVERWRITES set, writes within a file's present size pass: a
// full disk that still overwrites bytes in place, as most file systems do
// (a copy-on-write one refuses those too). With PELORY_FULL_FREE_BYTES=N
// the disk is not quite full: it has N bytes free from the moment that
// value is set (a new value starts afresh); a write within a file's present
// size passes, one that makes a file longer takes the growth from what is
// free and is refused once it would not fit; a file removed, or cut
// shorter, gives its bytes back.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

bool OnFullDisk(int fd)
{
    const char *folder = std::getenv("PELORY_FULL_FOLDER");
    if (!folder || !*folder)
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    target[n] = '\0';
    const size_t length = std::strlen(folder);
    return std::strncmp(target, folder, length) == 0 && (target[length] == '/' || target[length] == '\0');
}

bool UnderFolder(const char *path)
{
    const char *folder = std::getenv("PELORY_FULL_FOLDER");
    if (!folder || !*folder || !path)
        return false;
    const size_t length = std::strlen(folder);
    return std::strncmp(path, folder, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

bool UnderFullFolder(const char *path) { return std::getenv("PELORY_FULL_NO_NEW_FILES") && UnderFolder(path); }

// The bytes still free on a disk that is not quite full; null when the
// disk is full.
long long *FreeBytes()
{
    static std::string seen;
    static long long left = 0;
    const char *value = std::getenv("PELORY_FULL_FREE_BYTES");
    if (!value || !*value)
        return nullptr;
    if (seen != value) {
        seen = value;
        left = std::atoll(value);
    }
    return &left;
}

// How many bytes a write of count bytes at offset (at the descriptor's own
// offset when negative) adds to its file.
long long Growth(int fd, size_t count, off64_t offset)
{
    struct stat file {};
    if (::fstat(fd, &file) != 0)
        return 0;
    if (offset < 0)
        offset = (::fcntl(fd, F_GETFL) & O_APPEND) ? file.st_size : ::lseek64(fd, 0, SEEK_CUR);
    const long long end = offset + off64_t(count);
    return end > file.st_size ? end - file.st_size : 0;
}

// Whether the full disk refuses a write of count bytes at offset (at the
// descriptor's own offset when negative), errno set when it does: every
// one below the folder, or with overwrites passing, one that needs room
// past the file's end, or on a disk with bytes free, one whose growth
// does not fit.
bool Refused(int fd, size_t count, off64_t offset)
{
    if (count == 0 || !OnFullDisk(fd))
        return false;
    if (long long *left = FreeBytes()) {
        const long long growth = Growth(fd, count, offset);
        if (growth <= *left) {
            *left -= growth;
            return false;
        }
        errno = ENOSPC;
        return true;
    }
    const char *overwrites = std::getenv("PELORY_FULL_OVERWRITES");
    if (overwrites && *overwrites) {
        struct stat file {};
        if (::fstat(fd, &file) == 0 && !(offset < 0 && (::fcntl(fd, F_GETFL) & O_APPEND))) {
            if (offset < 0)
                offset = ::lseek64(fd, 0, SEEK_CUR);
            if (offset >= 0 && offset + off64_t(count) <= file.st_size)
                return false;
        }
    }
    errno = ENOSPC;
    return true;
}

template <typename Function>
Function Next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

ssize_t write(int fd, const void *buffer, size_t count)
{
    static const auto next = Next<ssize_t (*)(int, const void *, size_t)>("write");
    if (Refused(fd, count, -1))
        return -1;
    return next(fd, buffer, count);
}

ssize_t pwrite(int fd, const void *buffer, size_t count, off_t offset)
{
    static const auto next = Next<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    if (Refused(fd, count, offset))
        return -1;
    return next(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void *buffer, size_t count, off64_t offset)
{
    static const auto next = Next<ssize_t (*)(int, const void *, size_t, off64_t)>("pwrite64");
    if (Refused(fd, count, offset))
        return -1;
    return next(fd, buffer, count, offset);
}

ssize_t writev(int fd, const struct iovec *vector, int count)
{
    static const auto next = Next<ssize_t (*)(int, const struct iovec *, int)>("writev");
    size_t bytes = 0;
    for (int i = 0; i < count; ++i)
        bytes += vector[i].iov_len;
    if (Refused(fd, bytes, -1))
        return -1;
    return next(fd, vector, count);
}

int unlink(const char *path)
{
    static const auto next = Next<int (*)(const char *)>("unlink");
    struct stat file {};
    long long *left = FreeBytes();
    const bool counted = left && UnderFolder(path) && ::stat(path, &file) == 0;
    const int result = next(path);
    if (result == 0 && counted)
        *left += file.st_size;
    return result;
}

int ftruncate(int fd, off_t length)
{
    static const auto next = Next<int (*)(int, off_t)>("ftruncate");
    struct stat file {};
    long long *left = FreeBytes();
    if (!left || !OnFullDisk(fd) || ::fstat(fd, &file) != 0)
        return next(fd, length);
    if (length > file.st_size && length - file.st_size > *left) {
        errno = ENOSPC;
        return -1;
    }
    const int result = next(fd, length);
    if (result == 0)
        *left += file.st_size - length;
    return result;
}

int ftruncate64(int fd, off64_t length) { return ftruncate(fd, off_t(length)); }

int mkostemp(char *pattern, int flags)
{
    static const auto next = Next<int (*)(char *, int)>("mkostemp");
    if (UnderFullFolder(pattern)) {
        errno = ENOSPC;
        return -1;
    }
    return next(pattern, flags);
}

} // extern "C"
