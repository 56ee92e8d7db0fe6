/*
 * Copies, moves, deletes, finds, compares and probes files by name, turning failures into results,
 * error values or message boxes. The three operations that can offer a retry share one loop, which
 * is handed a function making a single attempt; each attempt refuses a target that FileIsLocked
 * reports before it touches that target. Copied bytes go into a ReplacingFile and reach the
 * target's name only at its commit. Source files are read through OpenRegularFile, so a pipe,
 * device or folder ends in an error instead of a wait. The lock probe goes through it too, but
 * asks first whether this process's own engine has the file.
 */
#include "PLGlobal/clientdata/FileUtilities.h"

#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CompressionLibrary.h"
#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/clientdata/WorkingFolder.h"
#include "platform/dao/DBEngine.h"
#include "platform/files/ReplacingFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileUtilities {

namespace {

// CheckFileAccess picks its wording by this number 70, so the two must change together.
const VbError kInUse{70, QStringLiteral("Permission denied")};

QString UpperName(const QString &fileName)
{
    return StringUtilities::FileNameFromPath(fileName).toUpper();
}

// Shows a box with the arrow pointer, as the busy cursor's save and restore do.
int ShowMessage(const QString &prompt, int flags)
{
    Utility::BusyCursor(3);
    const int answer = MsgBox(prompt, flags);
    Utility::BusyCursor(2);
    return answer;
}

// Opens source for a copy; False, the error set, when it cannot be read.
bool OpenSource(QFile &in, const QString &source, VbError &error)
{
    if (OpenRegularFile(in, source))
        return true;
    // The errno of the open is not passed on; the error is chosen by whether the name exists. A
    // folder or pipe that is there gives EACCES, a missing file or a dangling link ENOENT.
    error = FileError(QFileInfo::exists(source) ? EACCES : ENOENT);
    return false;
}

// Writes what in holds to out; False, the error set, when a read or write failed.
bool CopyBytes(QFile &in, platform::files::ReplacingFile &out, VbError &error)
{
    char buffer[64 * 1024];
    for (;;) {
        // A count below zero is a read error and zero the end of the file. A file of 150,000 bytes
        // comes as blocks of 65,536, 65,536 and 18,928 bytes, then 0.
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            // QFile gives no errno for a failed read, so each such failure is reported as EIO.
            error = FileError(EIO);
            return false;
        }
        if (n == 0)
            return true;
        if (const int failed = out.Write(buffer, static_cast<std::size_t>(n))) {
            error = FileError(failed);
            return false;
        }
    }
}

// Makes one attempt at a copy. The source is opened before the target is tested, so a missing
// source is reported even while the target is in use.
bool CopyOnce(const QString &source, const QString &target, VbError &error)
{
    QFile in;
    if (!OpenSource(in, source, error))
        return false;
    if (FileIsLocked(target)) {
        error = kInUse;
        return false;
    }
    platform::files::ReplacingFile out;
    if (const int failed = out.Open(QFile::encodeName(target).toStdString())) {
        error = FileError(failed);
        return false;
    }
    if (!CopyBytes(in, out, error))
        return false;
    // Only this step gives the new bytes the target's name. Each failure above returns without it,
    // so a source that breaks off halfway cannot replace a good target.
    if (const int failed = out.Commit()) {
        error = FileError(failed);
        return false;
    }
    return true;
}

} // namespace

// unlink removes a symbolic link itself, not the file it names. False also covers a file that was
// already gone.
bool DeleteFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    return ::unlink(QFile::encodeName(fileName).constData()) == 0;
}

namespace {

// Only the target is tested for a lock; a source that is still open somewhere is not noticed here.
bool PutOnce(const QString &source, const QString &target, VbError &error)
{
    if (FileIsLocked(target)) {
        error = kInUse;
        return false;
    }
    if (const int failed = platform::files::PutInPlace(QFile::encodeName(source).toStdString(),
                                                       QFile::encodeName(target).toStdString())) {
        error = FileError(failed);
        return false;
    }
    return true;
}

// rename replaces the target in one step, but only within one file system. Across two it fails
// with EXDEV and no copy is tried instead; PutFileInPlace is the call for files that may lie
// apart.
bool MoveOnce(const QString &source, const QString &target, VbError &error)
{
    if (FileIsLocked(target)) {
        error = kInUse;
        return false;
    }
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0) {
        error = FileError(errno);
        return false;
    }
    return true;
}

// Runs a copy or move; with showError the user may retry a failure.
bool Transfer(bool (*once)(const QString &, const QString &, VbError &), const QString &sourceFile,
              const QString &targetFile, bool showError)
{
    // Each round repeats the whole attempt, lock test included, so a retry can succeed once the
    // other program lets go of the target. The rounds have no limit: success, showError being
    // False or an answer other than Retry ends them.
    for (;;) {
        // Set afresh for each round, so the box tells of the latest attempt.
        VbError error = FileError(0);
        if (once(sourceFile, targetFile, error))
            return true;
        if (!showError)
            return false;
        const QString prompt =
            QStringLiteral("The following error occurred while copying file ") + sourceFile +
            QStringLiteral(" to ") + targetFile + QStringLiteral(".\n\nError ") +
            QString::number(error.number()) + QStringLiteral(", ") + error.description() +
            QStringLiteral("\n\nDo you want to retry copying the file?");
        if (MsgBox(prompt, vbRetryCancel | vbExclamation) != vbRetry)
            return false;
    }
}

} // namespace

bool CopyFile(const QString &sourceFile, const QString &targetFile, bool showError)
{
    return Transfer(CopyOnce, sourceFile, targetFile, showError);
}

bool MoveFileOver(const QString &sourceFile, const QString &targetFile, bool showError)
{
    return Transfer(MoveOnce, sourceFile, targetFile, showError);
}

bool PutFileInPlace(const QString &finishedFile, const QString &targetFile, bool showError)
{
    return Transfer(PutOnce, finishedFile, targetFile, showError);
}

// Only the last part of the name is tested for being a link; a plain file below a linked folder
// keeps its name. canonicalFilePath follows a chain of links to its end and is empty when nothing
// is there, which is how a dangling link gets its own name back.
QString ResolvedFile(const QString &fileName)
{
    const QFileInfo file(fileName);
    if (!file.isSymLink())
        return fileName;
    const QString target = file.canonicalFilePath();
    return target.isEmpty() ? fileName : target;
}

bool SameBytes(const QString &first, const QString &second)
{
    QFile one;
    QFile other;
    // Comparing the sizes first settles files of different length without reading them.
    if (!OpenRegularFile(one, first) || !OpenRegularFile(other, second) || one.size() != other.size())
        return false;
    while (!one.atEnd()) {
        const QByteArray block = one.read(64 * 1024);
        // An empty block before the end is a failed read and counts as a difference. The second
        // file is asked for just as many bytes as the first gave, which keeps the blocks aligned.
        if (block.isEmpty() || other.read(block.size()) != block)
            return false;
    }
    // Catches a second file that has grown since the sizes were compared.
    return other.atEnd();
}

std::optional<VbError> CopyToNewFile(const QString &sourceFile, const QString &targetFile)
{
    VbError error = FileError(0);
    QFile in;
    if (!OpenSource(in, sourceFile, error))
        return error;
    platform::files::ReplacingFile out;
    // A folder of that name is reported like a file of that name: the name is taken.
    if (const int failed = out.Open(QFile::encodeName(targetFile).toStdString()))
        return FileError(failed == EISDIR ? EEXIST : failed);
    if (!CopyBytes(in, out, error))
        return error;
    // Nothing tests beforehand whether the name is free, since another process could take it in
    // between. The refusal has to come from the commit itself.
    if (const int failed = out.CommitIfAbsent())
        return FileError(failed);
    return std::nullopt;
}

std::optional<VbError> CopyFileError(const QString &sourceFile, const QString &targetFile)
{
    VbError error = FileError(0);
    if (CopyOnce(sourceFile, targetFile, error))
        return std::nullopt;
    return error;
}

QString TempFileName(const QString &folder)
{
    // A temporary folder that is not there has no path: no file is made
    // in the root folder instead. The working files go into the process's
    // own folder there, which no other user can read or write.
    const QString in = folder.isEmpty() ? WorkingFolder::Path() : QDir(folder).absolutePath();
    if (in.isEmpty())
        return {};
    QTemporaryFile file(in + QStringLiteral("/plqXXXXXX.tmp"));
    // Without this the file would vanish when the object goes out of scope. The caller gets the
    // name of a closed file and has to delete it when done.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

QString TempFolderFault()
{
    const QString named = qEnvironmentVariable("TMPDIR");
    const QString folder = named.isEmpty() ? QDir::tempPath() : named;
    const QFileInfo info(folder);
    QString why;
    if (!info.exists()) {
        why = QStringLiteral("it does not exist");
    } else if (!info.isDir()) {
        why = QStringLiteral("it is not a folder");
    } else {
        // Making a file is the real test, as it also fails on a read-only file system. The probe
        // keeps its automatic removal and is gone at the end of this block.
        QTemporaryFile probe(folder + QStringLiteral("/plqXXXXXX.tmp"));
        if (!probe.open())
            why = QStringLiteral("no file can be made in it (") + probe.errorString() + QLatin1Char(')');
    }
    if (why.isEmpty())
        return {};
    return QStringLiteral("The temporary folder '") + folder + QStringLiteral("' cannot be used: ") + why +
           QStringLiteral(". Set TMPDIR to a folder that can be written to.");
}

QString FindFileNoCase(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    // An exact spelling wins over names that differ only in case.
    if (dir.exists(fileName))
        return dir.filePath(fileName);
    // The matches may include folders and dangling links; isFile follows links and passes over
    // both.
    for (const QString &match : FindEntriesNoCase(folder, fileName))
        if (QFileInfo(match).isFile())
            return match;
    return {};
}

// QDir lists dangling links only with System, and names that begin with a dot only with Hidden.
// Several entries can match where the file system tells case apart, such as "A.dat" and "a.DAT".
QStringList FindEntriesNoCase(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    // Joined by hand: a name beginning with ':' is a file of the folder, not
    // one of the program's resources.
    const QString base = dir.path().endsWith(QLatin1Char('/')) ? dir.path() : dir.path() + QLatin1Char('/');
    QStringList found;
    // (no name filter: a name may hold a wildcard's characters)
    for (const QString &match : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (match.compare(fileName, Qt::CaseInsensitive) == 0)
            found << base + match;
    return found;
}

bool FileIsLocked(const QString &fileName)
{
    // A file this process's engine holds is not opened here: closing the
    // descriptor would drop the engine's locks on it.
    if (DBEngine::IsFileOpenInProcess(fileName))
        return true;
    // A file that cannot be opened counts as not locked, so a target that does not exist yet does
    // not stop a copy. Callers that care about missing or unreadable files must test for them
    // separately.
    const int fd = OpenRegularFile(fileName);
    if (fd < 0)
        return false;
    // Describes a write lock on the whole file, length 0 meaning up to its end, because a write
    // lock conflicts with read and write locks alike. The braces also clear l_pid, which the F_OFD
    // commands require to be 0.
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;
    // F_OFD_GETLK takes no lock. It sets the type to F_UNLCK when nothing conflicts and otherwise
    // describes a lock that does.
    const bool locked = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

int OpenRegularFile(const QString &fileName)
{
    // Not blocking: a named pipe opens at once instead of waiting for a
    // writer, and is then refused.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    // The type is read from the open descriptor, not from the name, so the file tested is the file
    // that will be read. Cleared first, so a failed fstat ends as ENXIO.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : ENXIO;
        ::close(fd);
        // close may change errno, so the reason is set again after it; CheckFileAccess reads it
        // there.
        errno = error;
        return -1;
    }
    return fd;
}

bool OpenRegularFile(QFile &file, const QString &fileName)
{
    const int fd = OpenRegularFile(fileName);
    if (fd < 0)
        return false;
    // From a successful open on, file owns the descriptor and closes it. After a failed one it
    // must be closed here.
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

int CheckFileAccess(const QString &fileName, bool reportProblem)
{
    VbError error = FileError(0);
    int result = 0;
    // The order matters. FileIsLocked says False for what it cannot open, so missing files and
    // folders are sorted out first. The trial open comes last, because opening and closing a file
    // that this process's engine holds would drop the engine's locks.
    if (!QFileInfo::exists(fileName)) {
        error = FileError(ENOENT);
        result = 2;
    } else if (QFileInfo(fileName).isDir()) {
        error = FileError(EISDIR); // a folder opens for reading but holds no file
        result = 2;
    } else if (FileIsLocked(fileName)) {
        error = kInUse;
        result = 1;
    } else {
        const int fd = OpenRegularFile(fileName);
        if (fd < 0) {
            error = FileError(errno);
            result = 2;
        } else {
            ::close(fd);
        }
    }
    if (result == 0 || !reportProblem)
        return result;

    const QString name = UpperName(fileName);
    QString prompt;
    // Worded by the error's number and not by result, since 2 stands for a missing file and an
    // unreadable one alike.
    if (error.number() == 70)
        prompt = QStringLiteral("The file ") + name + QStringLiteral(" has already been opened by another user.");
    else if (error.number() == 53)
        prompt = QStringLiteral("The file ") + name + QStringLiteral(" has been deleted.");
    else
        prompt = QStringLiteral("An error occurred attempting to open the file ") + name +
                 QStringLiteral(".\n\nError ") + QString::number(error.number()) +
                 QStringLiteral(", ") + error.description();
    ShowMessage(prompt, vbInformation);
    return result;
}

QString OpenImage(const QString &imageFileName, ClientHeaderRecord &header, bool useTempFile, const QString &about)
{
    // AppPath() and the file name are joined with nothing between them, so the path must bring its
    // own trailing separator.
    const QString target = useTempFile
        ? TempFileName()
        : LibraryState::AppPath() +
              StringUtilities::ChangeExtension(StringUtilities::FileNameFromPath(imageFileName),
                                               QStringLiteral("img"));
    QString description;
    const int result = CompressionLibrary::ExplodeImage(imageFileName, target, header, description);
    if (result == 0)
        return target;
    // DeleteFile refuses the empty name that TempFileName gives when it could make no file. A text
    // in the program folder is not removed after a failure.
    if (useTempFile)
        DeleteFile(target); // a temporary text is nobody's to keep
    ShowMessage((about.isEmpty() ? QString() : about + QStringLiteral("\n\n")) +
                    QStringLiteral("An error occurred attempting to open the file ") + imageFileName +
                    QStringLiteral(".\n\nError ") +
                    QString::number(result) + QStringLiteral(", ") + description,
                vbInformation);
    return {};
}

} // namespace FileUtilities
