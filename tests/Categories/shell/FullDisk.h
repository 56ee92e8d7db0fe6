#pragma once

// A full data disk for a test in process (full_disk_preload, linked ahead
// of the C library), and the words a failed save is told in.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

namespace FullDisk {

// The folder where the file system holding path is mounted, found by
// walking up while the device stays the same.
inline QString MountPointOf(const QString &path)
{
    QDir dir(path);
    struct stat here {};
    ::stat(QFile::encodeName(dir.absolutePath()).constData(), &here);
    while (!dir.isRoot()) {
        QDir up = dir;
        up.cdUp();
        struct stat above {};
        if (::stat(QFile::encodeName(up.absolutePath()).constData(), &above) != 0 || above.st_dev != here.st_dev)
            break;
        dir = up;
    }
    return dir.absolutePath();
}

// A failed save of the file on a full disk, as told, up to its procedure.
inline QString SaveFailure(const QString &fileName)
{
    return QStringLiteral("An error occurred attempting to save the file ") + QFileInfo(fileName).fileName().toUpper() +
           QStringLiteral(".\nThe disk ") + MountPointOf(QFileInfo(fileName).absolutePath()) +
           QStringLiteral(" is full. Please free some disk space and try again.\n\nError: \t\t3026, "
                          "Not enough space on disk.");
}

// The disk of folder full while it lives, or until Free; with overwrites,
// a disk that still writes a file's present bytes in place.
class Full {
public:
    explicit Full(const QString &folder, bool overwrites = false)
    {
        qputenv("PELORY_FULL_FOLDER", QFile::encodeName(QFileInfo(folder).absoluteFilePath()));
        if (overwrites)
            qputenv("PELORY_FULL_OVERWRITES", "1");
    }
    ~Full() { Free(); }
    Full(const Full &) = delete;
    Full &operator=(const Full &) = delete;
    void Free()
    {
        qunsetenv("PELORY_FULL_FOLDER");
        qunsetenv("PELORY_FULL_OVERWRITES");
    }
};

} // namespace FullDisk
