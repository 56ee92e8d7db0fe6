// Preloaded into a program under test (LD_PRELOAD) to make one folder
// behave as if its disk were full: every write to a file below the folder
// named by PELORY_FULL_FOLDER fails with ENOSPC. Files are still made,
// read and removed there, as on a full disk, unless PELORY_FULL_NO_NEW_FILES
// is set: then making a file there (mkostemp, the writer's way) fails with
// ENOSPC too, as where no block is left for the folder's new entry. With
// PELORY_FULL_OVERWRITES set, writes within a file's present size pass: a
// full disk that still overwrites bytes in place, as most file systems do
// (a copy-on-write one refuses those too).

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

bool UnderFullFolder(const char *path)
{
    const char *folder = std::getenv("PELORY_FULL_FOLDER");
    if (!folder || !*folder || !std::getenv("PELORY_FULL_NO_NEW_FILES"))
        return false;
    const size_t length = std::strlen(folder);
    return std::strncmp(path, folder, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

// Whether the full disk refuses a write of count bytes at offset (at the
// descriptor's own offset when negative), errno set when it does: every
// one below the folder, or with overwrites passing, one that needs room
// past the file's end.
bool Refused(int fd, size_t count, off64_t offset)
{
    if (count == 0 || !OnFullDisk(fd))
        return false;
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
