#pragma once

#include <QString>

// The process's own folder for its working files (backups, working copies,
// their journals, unpacked image texts) in the system's temporary folder
// (TMPDIR): made for this process alone, mode 0700, so that no other user
// can read what it holds or put a name into it. One per temporary folder;
// removed again when the process ends, if empty.
namespace WorkingFolder {

// The folder's path (made on first use, and again when TMPDIR names another
// folder or the folder has gone); empty when none can be made.
QString Path();

// Moves a working file that the user is told is kept out of the folder
// into the temporary folder itself, under a new name of its own; the new
// path, or the old one when it cannot be moved.
QString KeepOutside(const QString &fileName);

} // namespace WorkingFolder
