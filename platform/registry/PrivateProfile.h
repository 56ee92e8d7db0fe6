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

// The whole number at the start of the key's value (optional sign, decimal
// or "0x" hex digits; 0 when the value has none); defaultValue when the
// key is missing or its value empty.
int GetPrivateProfileInt(const QString &section, const QString &key, int defaultValue,
                         const QString &fileName);

// Writes key=value into the section, creating the file and the section as
// needed. Returns false, writing nothing, when a name or the value cannot be
// written as one line, or the file cannot be written.
bool WritePrivateProfileString(const QString &section, const QString &key,
                               const QString &value, const QString &fileName);
