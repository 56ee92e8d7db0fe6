#pragma once

#include "platform/values/VbError.h"

#include <QString>

// A system error number (errno) as the file error the user is told about:
// 53 file not found, 58 file already exists, 61 disk full, 70 permission
// denied (a write-protected medium), 75 path/file access error.
VbError FileError(int error);

// Why a file could not be written, one wording for each cause whatever the
// file: a full disk as FileError tells it; a folder that does not exist or
// cannot be written to, a file that may not be written and a folder in the
// file's place, each named ("Path/File access error (the folder /c cannot
// be written to)"); anything else as FileError tells it.
VbError FileWriteError(int error, const QString &fileName);
