#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The list of files of a batch run kept in a response file (".rsp"): one
// name a line, up to the first blank line. A line is read as UTF-8, or as
// Windows-1252 when its bytes are not valid UTF-8; blanks around a name are
// dropped, and a relative name is taken from the response file's folder.
struct ResponseFile {
    QStringList Entries;     // full names, in the file's order
    int EndLine = 0;         // the blank line that ended the list (1-based), 0 when none
    QList<int> UnreadLines;  // lines holding a name after EndLine, not read
    bool Found = false;      // the file could be read

    static bool IsResponseFile(const QString &file);
    // A missing or unreadable file is an empty list, not Found.
    static ResponseFile Read(const QString &file);
    // The lines left unread, for the error stream; empty when none.
    QString UnreadMessage(const QString &file) const;
};
