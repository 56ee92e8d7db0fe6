#pragma once

#include <QString>

// INI file access with the Windows profile functions' rules. A file name
// without a folder names a file in windowsDirectory(); the system's own
// profile is "win.ini" there. Section and key names compare without regard
// to case.

// The value of the key, without surrounding blanks and without one pair of
// enclosing quotes; defaultValue (less trailing blanks) when the file, the
// section or the key is missing.
QString GetPrivateProfileString(const QString &section, const QString &key,
                                const QString &defaultValue, const QString &fileName);

// The whole number the key's value holds, read as a number a file writes
// (decimal digits with an optional sign: "-60"); defaultValue when the key
// is missing or its value empty or no such number ("0x10", "12.5", "12px"
// are never read as another number).
int GetPrivateProfileInt(const QString &section, const QString &key, int defaultValue,
                         const QString &fileName);

// Writes key=value into the section, creating the file and the section as
// needed. Returns false, writing nothing, when a name or the value cannot be
// written as one line, or the file cannot be written.
bool WritePrivateProfileString(const QString &section, const QString &key,
                               const QString &value, const QString &fileName);
