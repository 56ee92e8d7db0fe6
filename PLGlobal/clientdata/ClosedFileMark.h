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
// close gives False. Nothing is created.
bool SetFileMark(const QString &fileName, bool closing);

// True when the file starts with the closed-file mark.
bool IsMarked(const QString &fileName);

} // namespace ClosedFileMark
