#pragma once

#include <QString>

// The process's own folder for its working files (backups, working copies,
// their journals, unpacked image texts) in the system's temporary folder
// (TMPDIR): made for this process alone, mode 0700, so that no other user
// can read what it holds or put a name into it. One per temporary folder;
// removed again when the process ends, if empty. The process holds a lock
// on it (flock) for its life, which the system frees when the process
// dies, however it ends: a folder whose lock can be taken belongs to no
// running process. Where the file system takes no lock (some network file
// systems) the folder is used without one; such a folder is never cleared
// by another process.
namespace WorkingFolder {

// The folder's path (made on first use, and again when TMPDIR names another
// folder or the folder has gone); empty when none can be made.
QString Path();

// Removes the working folders of this user's processes that have ended
// without removing theirs (killed), with what they hold: those of the
// temporary folder whose lock is free. Another user's are left alone.
void ClearAbandoned();

// Moves a working file that the user is told is kept out of the folder
// into the temporary folder itself, under a new name of its own; the new
// path, or the old one when it cannot be moved.
QString KeepOutside(const QString &fileName);

} // namespace WorkingFolder
