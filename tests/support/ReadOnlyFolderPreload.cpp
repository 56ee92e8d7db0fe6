// Preloaded into a program under test (LD_PRELOAD) to make one folder
// behave as a folder the user may not write, also for root (who passes
// over the folder's mode bits): no file is made, removed or renamed in the
// folder named by PELORY_READONLY_FOLDER (EACCES), and asking whether it
// may be written says no. Its files are read, and written where they
// already stand, as in such a folder.

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <string>
#include <unistd.h>

namespace {

template <typename Function>
Function Next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// The folder, resolved once; empty when none is named.
const std::string &Folder()
{
    static const std::string folder = [] {
        const char *named = std::getenv("PELORY_READONLY_FOLDER");
        char resolved[PATH_MAX];
        return named && *named && ::realpath(named, resolved) ? std::string(resolved) : std::string();
    }();
    return folder;
}

// The path as seen from the root: relative to dirfd (or the working folder).
std::string FromRoot(int dirfd, const char *path)
{
    if (path[0] == '/')
        return path;
    char base[PATH_MAX];
    if (dirfd == AT_FDCWD) {
        if (!::getcwd(base, sizeof base))
            return path;
    } else {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        const ssize_t n = ::readlink(link, base, sizeof base - 1);
        if (n <= 0)
            return path;
        base[n] = '\0';
    }
    return std::string(base) + "/" + path;
}

bool SameAsFolder(const std::string &path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) && Folder() == resolved;
}

// A name whose entry lies in the folder: its parent is the folder.
bool InFolder(int dirfd, const char *path)
{
    if (Folder().empty() || !path || !*path)
        return false;
    std::string full = FromRoot(dirfd, path);
    while (full.size() > 1 && full.back() == '/')
        full.pop_back();
    const std::string::size_type slash = full.rfind('/');
    return slash != std::string::npos && SameAsFolder(slash == 0 ? "/" : full.substr(0, slash));
}

bool Refused()
{
    errno = EACCES;
    return true;
}

// An open that would make a file in the folder; an existing one opens.
bool MakesFile(int dirfd, const char *path, int flags)
{
    if (!(flags & O_CREAT) && !(flags & O_TMPFILE & ~O_DIRECTORY))
        return false;
    if (!InFolder(dirfd, path) && !((flags & O_TMPFILE & ~O_DIRECTORY) && SameAsFolder(FromRoot(dirfd, path))))
        return false;
    if (!(flags & O_TMPFILE & ~O_DIRECTORY) && !(flags & O_EXCL) &&
        Next<int (*)(int, const char *, int, int)>("faccessat")(dirfd, path, F_OK, 0) == 0)
        return false;
    return Refused();
}

bool AsksToWrite(int dirfd, const char *path, int mode)
{
    return (mode & W_OK) && !Folder().empty() && SameAsFolder(FromRoot(dirfd, path)) && Refused();
}

// The open of name: with a folder descriptor (the "at" forms) or without.
int Open(const char *name, bool at, int dirfd, const char *path, int flags, mode_t mode)
{
    if (MakesFile(dirfd, path, flags))
        return -1;
    if (at)
        return Next<int (*)(int, const char *, int, ...)>(name)(dirfd, path, flags, mode);
    return Next<int (*)(const char *, int, ...)>(name)(path, flags, mode);
}

} // namespace

// The mode argument an open takes when it may make a file.
#define PELORY_OPEN_MODE(flags)                                                                                        \
    mode_t mode = 0;                                                                                                   \
    if (((flags) & O_CREAT) || ((flags) & O_TMPFILE & ~O_DIRECTORY)) {                                                 \
        va_list arguments;                                                                                             \
        va_start(arguments, flags);                                                                                    \
        mode = mode_t(va_arg(arguments, int));                                                                         \
        va_end(arguments);                                                                                             \
    }

extern "C" {

int open(const char *path, int flags, ...)
{
    PELORY_OPEN_MODE(flags)
    return Open("open", false, AT_FDCWD, path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    PELORY_OPEN_MODE(flags)
    return Open("open64", false, AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char *path, int flags, ...)
{
    PELORY_OPEN_MODE(flags)
    return Open("openat", true, dirfd, path, flags, mode);
}

int openat64(int dirfd, const char *path, int flags, ...)
{
    PELORY_OPEN_MODE(flags)
    return Open("openat64", true, dirfd, path, flags, mode);
}

int creat(const char *path, mode_t mode)
{
    if (MakesFile(AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC))
        return -1;
    return Next<int (*)(const char *, mode_t)>("creat")(path, mode);
}

int unlink(const char *path)
{
    if (InFolder(AT_FDCWD, path) && Refused())
        return -1;
    return Next<int (*)(const char *)>("unlink")(path);
}

int unlinkat(int dirfd, const char *path, int flags)
{
    if (InFolder(dirfd, path) && Refused())
        return -1;
    return Next<int (*)(int, const char *, int)>("unlinkat")(dirfd, path, flags);
}

int remove(const char *path)
{
    if (InFolder(AT_FDCWD, path) && Refused())
        return -1;
    return Next<int (*)(const char *)>("remove")(path);
}

int rmdir(const char *path)
{
    if (InFolder(AT_FDCWD, path) && Refused())
        return -1;
    return Next<int (*)(const char *)>("rmdir")(path);
}

int mkdir(const char *path, mode_t mode)
{
    if (InFolder(AT_FDCWD, path) && Refused())
        return -1;
    return Next<int (*)(const char *, mode_t)>("mkdir")(path, mode);
}

int rename(const char *from, const char *to)
{
    if ((InFolder(AT_FDCWD, from) || InFolder(AT_FDCWD, to)) && Refused())
        return -1;
    return Next<int (*)(const char *, const char *)>("rename")(from, to);
}

int renameat(int fromfd, const char *from, int tofd, const char *to)
{
    if ((InFolder(fromfd, from) || InFolder(tofd, to)) && Refused())
        return -1;
    return Next<int (*)(int, const char *, int, const char *)>("renameat")(fromfd, from, tofd, to);
}

int renameat2(int fromfd, const char *from, int tofd, const char *to, unsigned flags)
{
    if ((InFolder(fromfd, from) || InFolder(tofd, to)) && Refused())
        return -1;
    return Next<int (*)(int, const char *, int, const char *, unsigned)>("renameat2")(fromfd, from, tofd, to, flags);
}

int link(const char *from, const char *to)
{
    if (InFolder(AT_FDCWD, to) && Refused())
        return -1;
    return Next<int (*)(const char *, const char *)>("link")(from, to);
}

int linkat(int fromfd, const char *from, int tofd, const char *to, int flags)
{
    if (InFolder(tofd, to) && Refused())
        return -1;
    return Next<int (*)(int, const char *, int, const char *, int)>("linkat")(fromfd, from, tofd, to, flags);
}

// The C library makes a file of a template name without a call above.
int mkostemp(char *pattern, int flags)
{
    if (InFolder(AT_FDCWD, pattern) && Refused())
        return -1;
    return Next<int (*)(char *, int)>("mkostemp")(pattern, flags);
}

int mkostemp64(char *pattern, int flags)
{
    if (InFolder(AT_FDCWD, pattern) && Refused())
        return -1;
    return Next<int (*)(char *, int)>("mkostemp64")(pattern, flags);
}

int mkstemp(char *pattern)
{
    if (InFolder(AT_FDCWD, pattern) && Refused())
        return -1;
    return Next<int (*)(char *)>("mkstemp")(pattern);
}

int mkstemp64(char *pattern)
{
    if (InFolder(AT_FDCWD, pattern) && Refused())
        return -1;
    return Next<int (*)(char *)>("mkstemp64")(pattern);
}

int access(const char *path, int mode)
{
    if (AsksToWrite(AT_FDCWD, path, mode))
        return -1;
    return Next<int (*)(const char *, int)>("access")(path, mode);
}

int euidaccess(const char *path, int mode)
{
    if (AsksToWrite(AT_FDCWD, path, mode))
        return -1;
    return Next<int (*)(const char *, int)>("euidaccess")(path, mode);
}

int faccessat(int dirfd, const char *path, int mode, int flags)
{
    if (AsksToWrite(dirfd, path, mode))
        return -1;
    return Next<int (*)(int, const char *, int, int)>("faccessat")(dirfd, path, mode, flags);
}

} // extern "C"
