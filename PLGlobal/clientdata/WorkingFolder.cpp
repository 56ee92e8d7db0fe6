#include "PLGlobal/clientdata/WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// The folder this process holds, and the temporary folder it lies in.
struct Held {
    QString temp;
    QString path;
    int fd = -1;
    std::vector<int> kept; // earlier folders that still hold files


    ~Held()
    {
        Release();
        for (const int k : kept)
            ::close(k);
    }
    Held() = default;
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;

    bool Usable(const QString &currentTemp) const
    {
        struct stat info {};
        return fd >= 0 && temp == currentTemp && ::fstat(fd, &info) == 0 && info.st_nlink > 0;
    }

    // An empty folder goes; one that still holds a file stays, locked for
    // this process's life, so that no other start clears what it holds.
    void Release()
    {
        if (fd < 0)
            return;
        if (::rmdir(QFile::encodeName(path).constData()) == 0)
            ::close(fd);
        else
            kept.push_back(fd);
        fd = -1;
        path.clear();
        temp.clear();
    }
};

Held &held()
{
    static Held folder;
    return folder;
}

const QString FolderPattern = QStringLiteral("plq-??????");

enum class Lock { Taken, Held, Refused };

// The folder at name, open, and the lock this process took on it: Held
// when a running process holds it or the folder has gone, Refused where
// the file system takes no lock (a network one). -1 when it is not a
// folder of this user's.
int OpenFolder(const QByteArray &name, Lock &lock)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        lock = (errno == EWOULDBLOCK || errno == EINTR) ? Lock::Held : Lock::Refused;
    else
        lock = (::fstat(fd, &info) == 0 && info.st_nlink > 0) ? Lock::Taken : Lock::Held;
    return fd;
}

// Removes what the locked folder holds, then the folder.
void RemoveFolder(int fd, const QByteArray &name)
{
    if (DIR *entries = ::fdopendir(::dup(fd))) {
        while (const dirent *entry = ::readdir(entries)) {
            if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                ::unlinkat(fd, entry->d_name, entry->d_type == DT_DIR ? AT_REMOVEDIR : 0);
        }
        ::closedir(entries);
    }
    ::rmdir(name.constData());
}

} // namespace

namespace WorkingFolder {

QString Path()
{
    const QString temp = QDir::tempPath();
    Held &h = held();
    if (h.Usable(temp))
        return h.path;
    h.Release();
    if (temp.isEmpty())
        return {};
    // A folder another start clears in the moment between its making and
    // its lock is made again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = QFile::encodeName(temp + QStringLiteral("/plq-XXXXXX"));
        // mkdtemp makes the folder with mode 0700 whatever the umask.
        if (!::mkdtemp(name.data()))
            return {};
        Lock lock = Lock::Held;
        const int fd = OpenFolder(name, lock);
        if (fd < 0)
            continue;
        // Where no lock can be taken, the folder is used without one: no
        // other start clears it, nor does this one clear another's.
        if (lock == Lock::Held) {
            ::close(fd);
            continue;
        }
        h.temp = temp;
        h.path = QFile::decodeName(name);
        h.fd = fd;
        return h.path;
    }
    return {};
}

void ClearAbandoned()
{
    const QDir temp(QDir::tempPath());
    for (const QString &folder : temp.entryList({FolderPattern}, QDir::Dirs | QDir::Hidden | QDir::System)) {
        const QByteArray name = QFile::encodeName(temp.filePath(folder));
        Lock lock = Lock::Held;
        const int fd = OpenFolder(name, lock);
        if (fd < 0)
            continue;
        if (lock == Lock::Taken)
            RemoveFolder(fd, name);
        ::close(fd);
    }
}

QString KeepOutside(const QString &fileName)
{
    // A new empty file of the user's own, made exclusively, is the place:
    // the rename only replaces that.
    QTemporaryFile place(QDir::tempPath() + QStringLiteral("/plqXXXXXX.tmp"));
    place.setAutoRemove(false);
    if (!place.open())
        return fileName;
    const QString kept = place.fileName();
    place.close();
    if (::rename(QFile::encodeName(fileName).constData(), QFile::encodeName(kept).constData()) != 0) {
        QFile::remove(kept);
        return fileName;
    }
    return kept;
}

} // namespace WorkingFolder
