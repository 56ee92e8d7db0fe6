#include "PLGlobal/clientdata/WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder this process holds, and the temporary folder it lies in.
struct Held {
    QString temp;
    QString path;
    int fd = -1;

    ~Held() { Release(); }
    Held() = default;
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;

    bool Usable(const QString &currentTemp) const
    {
        struct stat info {};
        return fd >= 0 && temp == currentTemp && ::fstat(fd, &info) == 0 && info.st_nlink > 0;
    }

    // An empty folder goes; one that still holds a file stays.
    void Release()
    {
        if (fd < 0)
            return;
        ::rmdir(QFile::encodeName(path).constData());
        ::close(fd);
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
    QByteArray name = QFile::encodeName(temp + QStringLiteral("/plq-XXXXXX"));
    // mkdtemp makes the folder with mode 0700 whatever the umask.
    if (!::mkdtemp(name.data()))
        return {};
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        ::rmdir(name.constData());
        return {};
    }
    h.temp = temp;
    h.path = QFile::decodeName(name);
    h.fd = fd;
    return h.path;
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
