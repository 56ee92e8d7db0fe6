#pragma once

#include "Categories/shell/install/InstallSource.h"

#include <QString>

// Installing the accountant's data into the data folder and the program folder.
namespace Installer {

// True when the data folder holds the client already (its image or its
// client database).
bool IsInstalled(const InstallSource::Entry &entry, const QString &dataFolder);

// True when a client file of the entry's name in the data folder (its
// client database or its image) names another client than the entry; a file
// that names nobody does not count.
bool HoldsAnotherClient(const InstallSource::Entry &entry, const QString &dataFolder);

// Copies an image, or unpacks its archive into a private folder and takes
// the entry alone, into the data folder through the one writer (named
// targetName when one is given); only once it is in place are the client's
// other files deleted (overwrite). False when nothing was changed.
bool CopyOrExplode(const QString &sourceFolder, const InstallSource::Entry &entry, const QString &dataFolder,
                   bool overwrite, const QString &targetName = QString());

// Installs the firm customization found in the source folder into the
// program folder: the firm archive's or the loose compressed firm files, and
// "default.c1i", then imports that into the master template. A firm file
// that cannot be put in place is named, and the file there stays as it was
// (a loose packed file too). True when a firm data image was imported.
bool InstallFirmCustomization(const QString &sourceFolder);

// The program's file name without extension: the firm files carry it.
QString ProgramName();

} // namespace Installer
