#pragma once

#include "PLGlobal/clientdata/ClientIdentity.h"

#include <QList>
#include <QString>

// What a source folder of the accountant's data holds for installing.
namespace InstallSource {

// One client found: a pro forma image of the folder, or an entry of an
// archive of the folder.
struct Entry {
    QString Text;      // last name, ", ", first name
    QString FileName;  // the image or archive in the source folder
    QString EntryName; // the entry inside the archive; empty for an image
    ClientIdentity Client; // whom the image names
    // The file name the client gets in the data folder.
    QString TargetName() const { return EntryName.isEmpty() ? FileName : EntryName; }
    bool IsArchiveEntry() const { return !EntryName.isEmpty(); }
};

struct Scan {
    QList<Entry> Entries;
    bool Customization = false; // "default.c1i" or the firm archive found
};

// True for a client image name the program writes: "pl", six digits, ".c1i".
bool IsClientImageName(const QString &name);

// The clients of "*.?1i" files of the folder; "default.c1i" and the firm
// archive count as customization.
Scan ScanFolder(const QString &folder);

// The client entries of a multi-file archive, named by their headers. An
// archive with an entry name that is not a bare file name is refused whole
// (no entries); other unreadable data ends the reading.
QList<Entry> ArchiveEntries(const QString &archivePath);

// The firm archive of the program's customization.
QString FirmArchiveName();

} // namespace InstallSource
