#pragma once

#include "platform/values/FileErrors.h"
#include "platform/values/VbError.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>

struct ClientHeaderRecord;

// File services of the library. They hide the errors of file operations from
// their callers and turn them into results and, where asked, messages.
namespace FileUtilities {

// The file errors the user is told about (platform/values/FileErrors.h).
using ::FileError;
using ::FileWriteError;
constexpr int DiskFullError = 61;

// Deletes one file (the name is taken literally, never as a pattern); True
// when it was deleted.
bool DeleteFile(const QString &fileName);

// Copies source over target. The target is replaced only once the whole copy
// is written, so a failed copy leaves it as it was. A target that another
// process holds is refused. With showError the user may retry a failure.
bool CopyFile(const QString &sourceFile, const QString &targetFile, bool showError = false);
// The same copy without a message: empty when it worked, else the error.
std::optional<VbError> CopyFileError(const QString &sourceFile, const QString &targetFile);

// True when both files can be read and hold the same bytes.
bool SameBytes(const QString &first, const QString &second);

// Copies source to a new file target, never replacing one: written under
// a temporary name in target's folder and put in place in one step that is
// refused when a file of that name is there (one another process made a
// moment ago included). Empty when it worked, else the error: 58 (file
// already exists) when the name was taken. The new file gets the mode of a
// file the program newly writes.
std::optional<VbError> CopyToNewFile(const QString &sourceFile, const QString &targetFile);

// Puts a finished file (one a database engine wrote and closed: an
// imported client file) in target's place through the one writer, wherever
// the two lie: target keeps its mode, owner and group (a new one gets what a
// made file gets), a link at target is replaced, a file the user could not
// write is not; the finished file goes once it is in place. A target that
// another process holds is refused; on any failure both files stay as they
// were. With showError the user may retry a failure.
bool PutFileInPlace(const QString &finishedFile, const QString &targetFile, bool showError = false);

// The file a client file's name stands for: the file a symbolic link names
// (resolved once, as a file is opened, so that every write, restore and
// import goes to that one file); the name itself otherwise, a dangling link
// included.
QString ResolvedFile(const QString &fileName);

// Puts source in target's place in one step, replacing it. A target that
// another process holds is refused; on any failure both files stay as they
// were. With showError the user may retry a failure.
bool MoveFileOver(const QString &sourceFile, const QString &targetFile, bool showError = false);

// The full name of a new, empty file "plq..." in the process's own folder
// of the system's temporary folder (WorkingFolder), or in folder when one is
// given. Made exclusively; only its owner may read it.
QString TempFileName(const QString &folder = QString());
// Why the system's temporary folder (TMPDIR) cannot hold working copies,
// naming it, as a message; empty when it can.
QString TempFolderFault();

// 0 when the file can be opened, 1 when another user (any database engine,
// in this process or another) holds it, 2 when it is missing, unreadable, a
// folder or no regular file (a named pipe, a device).
// With reportProblem the user is told why.
int CheckFileAccess(const QString &fileName, bool reportProblem);

// The path of the file of that name in a folder, its name matched without
// regard to case (as names from the accountant are); empty when none.
QString FindFileNoCase(const QString &folder, const QString &fileName);
// Every entry of a folder (file, folder or link, a dangling one too) whose
// name equals fileName without regard to case.
QStringList FindEntriesNoCase(const QString &folder, const QString &fileName);

// True when any process holds a lock on the file, or a database engine of
// this process has it open.
bool FileIsLocked(const QString &fileName);

// Opens a file for reading only when it is a regular file, without ever
// waiting: a named pipe, a device or a folder is refused, never opened so
// as to wait for a writer. The descriptor, or -1 with errno set (EISDIR for
// a folder, ENXIO for anything else that is no regular file).
int OpenRegularFile(const QString &fileName);
// The same into file, open for reading; False when refused or failed.
bool OpenRegularFile(QFile &file, const QString &fileName);

// Unpacks a data image into a text file (a new temporary file, or the
// image's name with the extension "img" in the program folder) and fills
// header from its front. Returns the text file's name, or empty after
// telling the user (about, when given, first: what the image is to the
// user, as the firm's customization image).
QString OpenImage(const QString &imageFileName, ClientHeaderRecord &header, bool useTempFile = false,
                  const QString &about = QString());

} // namespace FileUtilities
