/*
 * Turns errno values into numbered VB errors, adding the path and the cause when a write has
 * failed. FileWriteError examines the disk after the failure: first a missing folder, then a
 * folder in the file's place, then missing write permission, and otherwise the plain wording of
 * FileError.
 */
#include "platform/values/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kFileAccessError = 75;

bool Writable(const QString &path)
{
    // AT_EACCESS tests the effective user and group, as opening a file does; plain access() would
    // test the real ones.
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

VbError AccessError(const QString &why)
{
    return {kFileAccessError, QStringLiteral("Path/File access error (") + why + QLatin1Char(')')};
}

} // namespace

VbError FileError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return {53, QStringLiteral("File not found")};
    case ENOSPC:
    case EFBIG:
        return {61, QStringLiteral("Disk full")};
    case EROFS:
        return {70, QStringLiteral("Permission denied")};
    case EEXIST:
        return {58, QStringLiteral("File already exists")};
    default:
        return {kFileAccessError, QStringLiteral("Path/File access error")};
    }
}

VbError FileWriteError(int error, const QString &fileName)
{
    // EDQUOT is folded in here because FileError alone would send it to its default, 75 instead of
    // 61.
    if (error == ENOSPC || error == EFBIG || error == EDQUOT)
        return FileError(ENOSPC);
    const QFileInfo file(fileName);
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    struct stat info {};
    // lstat does not follow links, so a dangling link still counts as existing.
    const bool exists = ::lstat(QFile::encodeName(fileName).constData(), &info) == 0;
    if ((error == ENOENT || error == ENOTDIR) && !QFileInfo(folder).isDir())
        return AccessError(QStringLiteral("the folder ") + folder + QStringLiteral(" does not exist"));
    if (error == EISDIR || (exists && S_ISDIR(info.st_mode)))
        return AccessError(QStringLiteral("the name ") + QDir::toNativeSeparators(file.absoluteFilePath()) +
                           QStringLiteral(" is a folder"));
    if (error == EACCES || error == EPERM || error == EROFS) {
        if (!Writable(folder))
            return AccessError(QStringLiteral("the folder ") + folder + QStringLiteral(" cannot be written to"));
        // Writable also fails for an absent file, so exists must hold before the file is blamed.
        if (exists && !Writable(fileName))
            return AccessError(QStringLiteral("the file ") + QDir::toNativeSeparators(file.absoluteFilePath()) +
                               QStringLiteral(" cannot be written to"));
    }
    return FileError(error);
}
