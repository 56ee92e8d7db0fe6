#pragma once

#include "platform/registry/Registry.h"
#include "platform/values/Variant.h"

#include <QString>
#include <QStringList>

// The main program's small services: timing, the response-file line reader,
// the program's INI file and WIN.INI, and the registry.
class Database;

namespace ShellUtility {

// Whether the query gives a row.
bool RowsExist(Database &db, const QString &sql);

// A file name up to its last dot, in lower case: what one client's files
// share (export-4.13.pl1 and export-4.13.sta).
QString LowerBaseName(const QString &fileName);
// The files of the folder that belong to the client of that base name, and
// to no other (smith.pl1 and smith.sta, not smith.jr.pl1).
QStringList ClientFiles(const QString &folder, const QString &baseName);

// The program's key under HKEY_LOCAL_MACHINE, and its debug options.
QString ProductKey();
QString DebugOptionsKey();

void StartTiming();
// "text" LF "Elapsed time (mS): " n; with reset the reference moves to now.
void ShowElapsedTime(const QString &text, bool reset);
// Busy-waits the seconds without pumping events.
void Wait(float seconds);

// With a path: opens it (closing a file still open) and returns its first
// line; an empty path closes the open file. Without: the next line. The end
// of the file, an empty line or any error gives an empty result.
QString ReadLine(const QString *path = nullptr);
inline QString ReadLine(const QString &path) { return ReadLine(&path); }

// The program's INI file (Shell::gModes().IniFile).
void WriteIniString(const QString &section, const QString &key, const QString &value);
int ReadIniInt(const QString &section, const QString &key, int defaultValue = 0);
QString ReadIniString(const QString &section, const QString &key, const QString &defaultValue = QString());
// WIN.INI in the Windows folder.
void WriteWinIniString(const QString &section, const QString &key, const QString &value);
int GetWinIniInt(const QString &section, const QString &key, int defaultValue = 0);
QString GetWinIniString(const QString &section, const QString &key, const QString &defaultValue = QString());

// A registry value: a number or a text as stored, or the default.
Variant ReadRegistry(RegistryRoot root, const QString &key, const QString &valueName, const Variant &defaultValue);
// Whole numbers (and Booleans, True as -1) as numbers; other values as text.
void WriteRegistry(RegistryRoot root, const QString &key, const QString &valueName, const Variant &value);

} // namespace ShellUtility
