#pragma once

#include <QString>

class QLibrary;

// The accountant's check-out library, which tells the taxpayer list which
// client files the accountant's system has checked out. Its folder is the
// system-scope setting "Dir" of "Software\KivVEXUL"; the library is loaded
// only from a file owned by root or the user that others cannot write.
namespace CheckOutLibrary {

// The library file named by the settings; empty when none is set.
QString LibraryFile();
// True when the file may be loaded: owned by root or this user, not
// writable by others.
bool IsTrusted(const QString &file);
// Loads the library; False when there is none or it is not trusted.
bool Load();
void Unload();
// The loaded library; null when none.
QLibrary *Handle();

} // namespace CheckOutLibrary
