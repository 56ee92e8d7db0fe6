#pragma once

#include "PLGlobal/clientdata/ClientIdentity.h"

#include <QString>

// Who a client file belongs to, as the taxpayer list shows it.
struct ClientFileFacts {
    QString LastName;
    QString FirstName;
    QString SSN;
    QString FileDate; // "mm/dd/yy"
    QString ClientId;
};

namespace Returns {

// Reads the names, number, date and client identifier of a client file by
// its kind: recall file, client database, data image, or status record.
// False when the file cannot be read or does not count (a client database
// still holding the accountant's pro forma data in the normal file mode).
// status: a client database's status letter, when asked for.
bool GetClientFileInfo(const QString &fileName, ClientFileFacts &facts, QString *status = nullptr);
// The same, asked of a file that may be anyone's (a scan or a list of a
// folder's files): a client database is looked into quietly (read-only,
// nothing shown, no repair); one that cannot be read gives False.
bool ScanClientFileInfo(const QString &fileName, ClientFileFacts &facts);

// Why a client database that GetClientFileInfo refused (its status letter
// as read) cannot be opened, for a person: every reason known (another
// user, a folder or file not written to, a database that does not count
// here); empty for other kinds of file.
QString WhyNotOpened(const QString &fileName, const QString &status);

// Whom the facts name ("(No Name)" names nobody).
ClientIdentity ClientOf(const ClientFileFacts &facts);

} // namespace Returns
