#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The list of files of a batch run kept in a response file (".rsp"): one
// name a line, up to the first blank line. A line ends at CR LF, LF, CR
// alone or CR CR LF. A line is read as UTF-8, or as Windows-1252 when its
// bytes are not valid UTF-8; blanks around a name are dropped, and a
// relative name is joined to the response file's folder as a plain path. A
// line holding a control character (a NUL byte, a form feed, NEL among
// them; a tab only inside the name), an invisible format character or one
// that prints nothing (a Hangul filler, a byte order mark after the file's
// start) is no name: it is refused.
struct ResponseFile {
    QStringList Entries;     // full names, in the file's order
    int EndLine = 0;         // the blank line that ended the list (1-based), 0 when none
    QList<int> UnreadLines;  // lines holding a name after EndLine, not read
    QList<int> RefusedLines; // lines of the list holding a control character
    bool Found = false;      // the file could be read

    static bool IsResponseFile(const QString &file);
    // A missing or unreadable file, or one that is no regular file (a folder,
    // a named pipe, never waited on), is an empty list, not Found.
    static ResponseFile Read(const QString &file);
    // The lines left unread, for the error stream; empty when none.
    QString UnreadMessage(const QString &file) const;
    // A refused line, for the error stream.
    static QString RefusedMessage(const QString &file, int line);
    // name taken from folder: an absolute name as it is, a relative one
    // joined to the folder, both cleaned of "." and ".." (".." of the root
    // is the root). Nothing in the name has a meaning of its own (a leading
    // ":" is part of the name).
    static QString PlainPath(const QString &folder, const QString &name);
    // name without the blanks around it: spaces, tabs and the other blanks
    // that are no control characters (a form feed, a vertical tab or NEL
    // stays, to be refused).
    static QString Trimmed(const QString &name);
};
