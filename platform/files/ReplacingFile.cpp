#include "platform/files/ReplacingFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {
namespace {

constexpr char kPrefix[] = ".pelory-";
constexpr std::size_t kPrefixLength = sizeof kPrefix - 1;
constexpr std::size_t kRandomLength = 6;

std::string FolderOf(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool SameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The lock a writer holds on its temporary; where the file system has no
// such locks the file is written without one (and never removed as
// abandoned, whose lock cannot be taken either).
bool Lock(int fd, bool wait)
{
    int done;
    do
        done = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    while (done != 0 && errno == EINTR);
    return done == 0;
}

// The process's file mode mask as the system reports it; setting it to
// read it back would race with threads making files meanwhile, so that is
// done only where the system cannot report it, and once.
mode_t ProcessUmask()
{
    static const mode_t mask = [] {
        if (FILE *status = std::fopen("/proc/self/status", "re")) {
            char line[256];
            unsigned int value = 0;
            bool found = false;
            while (!found && std::fgets(line, sizeof line, status))
                found = std::sscanf(line, "Umask: %o", &value) == 1;
            std::fclose(status);
            if (found)
                return static_cast<mode_t>(value & 0777);
        }
        const mode_t set = ::umask(022);
        ::umask(set);
        return set;
    }();
    return mask;
}

mode_t NewFileMode() { return 0666 & ~ProcessUmask(); }

// False for a file at path that the user could not write (its mode,
// owner or group keep the user out): such a file is not replaced.
bool MayReplace(const std::string &path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return true;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0)
        return true;
    return errno != EACCES && errno != EPERM;
}

void SyncFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

int ReplaceRefusal(const std::string &destination)
{
    struct stat info;
    if (::lstat(destination.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return EISDIR;
    return MayReplace(destination) ? 0 : EACCES;
}

bool IsTemporaryName(const std::string &name)
{
    if (name.size() != kPrefixLength + kRandomLength || name.compare(0, kPrefixLength, kPrefix) != 0)
        return false;
    for (std::size_t i = kPrefixLength; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

int ReplacingFile::Open(const std::string &destination)
{
    Discard();
    if (destination.empty())
        return ENOENT;
    if (const int refused = ReplaceRefusal(destination))
        return refused;
    const std::string folder = FolderOf(destination);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = folder + '/' + kPrefix + std::string(kRandomLength, 'X');
        // 0600, made exclusively.
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return errno;
        // Locked, and still under its name: a sweep that found it before the
        // lock was taken may have removed it.
        struct stat held;
        struct stat named;
        const bool locked = Lock(fd, false) || errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL;
        if (locked && ::fstat(fd, &held) == 0 && ::lstat(name.c_str(), &named) == 0 && SameFile(held, named)) {
            m_fd = fd;
            m_destination = destination;
            m_temporary = std::move(name);
            return 0;
        }
        ::close(fd);
    }
    return EEXIST;
}

int ReplacingFile::Write(const void *data, std::size_t size)
{
    if (m_fd < 0)
        return EBADF;
    const char *bytes = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// The file on disk with its final mode, owner and group: 0, or the errno
// value.
int ReplacingFile::Finish()
{
    if (m_fd < 0)
        return EBADF;
    mode_t mode = NewFileMode();
    struct stat old;
    if (::lstat(m_destination.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        if (!MayReplace(m_destination))
            return EACCES;
        // The owner and group where the user may give them (root may, or
        // a user the group of a file of their own).
        if (::fchown(m_fd, old.st_uid, old.st_gid) != 0)
            (void)::fchown(m_fd, static_cast<uid_t>(-1), old.st_gid);
        mode = old.st_mode & 07777;
    }
    if (::fchmod(m_fd, mode) != 0 || ::fsync(m_fd) != 0)
        return errno;
    return 0;
}

int ReplacingFile::Commit()
{
    int error = Finish();
    if (error == 0 && ::rename(m_temporary.c_str(), m_destination.c_str()) != 0)
        error = errno;
    if (error != 0) {
        Discard();
        return error;
    }
    m_temporary.clear();
    SyncFolder(FolderOf(m_destination));
    Discard();
    return 0;
}

int ReplacingFile::CommitIfAbsent()
{
    int error = Finish();
    if (error == 0) {
        // One step that refuses a name already taken; where the file system
        // cannot rename so, a link does the same (the temporary name then
        // goes with the temporary file).
        int done = ::renameat2(AT_FDCWD, m_temporary.c_str(), AT_FDCWD, m_destination.c_str(), RENAME_NOREPLACE);
        if (done == 0)
            m_temporary.clear();
        else if (errno == EINVAL || errno == ENOSYS)
            done = ::link(m_temporary.c_str(), m_destination.c_str());
        if (done != 0)
            error = errno;
    }
    if (error == 0)
        SyncFolder(FolderOf(m_destination));
    Discard();
    return error;
}

void ReplacingFile::Discard()
{
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

int PutInPlace(const std::string &finished, const std::string &destination)
{
    const int in = ::open(finished.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return errno;
    struct stat info;
    int error = 0;
    if (::fstat(in, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = EINVAL;
    ReplacingFile out;
    if (error == 0)
        error = out.Open(destination);
    char buffer[64 * 1024];
    while (error == 0) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : 0;
            break;
        }
        error = out.Write(buffer, static_cast<std::size_t>(n));
    }
    ::close(in);
    if (error == 0)
        error = out.Commit();
    if (error == 0)
        ::unlink(finished.c_str());
    return error;
}

void RemoveAbandoned(const std::string &folder)
{
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return;
    DIR *dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    while (const dirent *entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name))
            continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held;
        struct stat named;
        // Only the user's own regular file, its writer gone, and the name
        // still that file's.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() && Lock(fd, false)
            && ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named))
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace platform::files
