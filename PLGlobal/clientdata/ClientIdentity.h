#pragma once

#include <QString>

// Whom a client file belongs to, as far as the file tells: the taxpayer's
// Social Security Number and name.
struct ClientIdentity {
    QString SSN;
    QString LastName;
    QString FirstName;

    // The same client: by SSN where both carry one, else by the whole name
    // (without regard to case and surrounding blanks). A file that names
    // nobody is taken for another client, so that it is never replaced.
    bool SameClientAs(const ClientIdentity &other) const;
    // The same client by SSN alone: both carry one, and it is the same.
    bool SameNumberAs(const ClientIdentity &other) const;
    // True when the file names a client at all (an SSN or a name).
    bool NamesSomeone() const;
};
