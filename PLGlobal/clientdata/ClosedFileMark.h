#pragma once

#include <QString>

// The closed-file mark: the first byte of a client database file. A closed
// client file holds 1 there, which the database engine refuses as no
// database; an open one holds the engine's own first byte.
namespace ClosedFileMark {

constexpr char Closed = 1;
constexpr char Open = 'S';

// Sets the mark (closing) or clears it. Outside team mode only; in team mode
// the mark is cleared but never set. True when the first byte is as wanted
// and on disk; a missing file, a file another process holds, a file whose
// header is not a client database's (left untouched), or a failed write or
// close gives False; a byte that could not be written for lack of room (a
// disk full, which has no block to spare for it) also sets *full. Nothing
// is created.
bool SetFileMark(const QString &fileName, bool closing, bool *full = nullptr);

// True when the file starts with the closed-file mark.
bool IsMarked(const QString &fileName);

// A copy of a database in the system's temporary folder, for the engine to
// read while the file itself is only read: without the closed-file mark, and
// in the rollback journal's mode (a database of another program may keep a
// write-ahead log, which a copy has not), and with the journal a program
// killed while it held the file left beside it, so that the engine reads
// the copy as the file was last stored (it then needs to write the copy).
// The copy's name, or empty when the file could not be read or the copy
// written. RemoveCopy removes it.
QString ReadOnlyCopy(const QString &fileName);
// Removes a copy ReadOnlyCopy made, with its journal.
void RemoveCopy(const QString &copy);

} // namespace ClosedFileMark
