/*
 * Decides whether two client identities match, comparing SSNs by digits alone and falling back on
 * names only when either side lacks a usable SSN.
 */
#include "PLGlobal/clientdata/ClientIdentity.h"

namespace {

// The digits of an SSN; empty when it has none but zeros.
QString SsnDigits(const QString &ssn)
{
    QString digits;
    for (const QChar c : ssn)
        if (c.isDigit())
            digits += c;
    // With no digits both counts are 0, so a blank SSN gives an empty result just as "000-00-0000"
    // does.
    return digits.count(QLatin1Char('0')) == digits.size() ? QString() : digits;
}

QString FullName(const ClientIdentity &client)
{
    const QString last = client.LastName.trimmed();
    const QString first = client.FirstName.trimmed();
    // The tab keeps the parts apart: "Van" with "Dyke" differs from a last name "Van Dyke" alone.
    return last.isEmpty() && first.isEmpty() ? QString() : last + QLatin1Char('\t') + first;
}

} // namespace

bool ClientIdentity::SameClientAs(const ClientIdentity &other) const
{
    const QString ssn = SsnDigits(SSN);
    const QString otherSsn = SsnDigits(other.SSN);
    if (!ssn.isEmpty() && !otherSsn.isEmpty())
        return ssn == otherSsn;
    const QString name = FullName(*this);
    return !name.isEmpty() && name.compare(FullName(other), Qt::CaseInsensitive) == 0;
}

bool ClientIdentity::SameNumberAs(const ClientIdentity &other) const
{
    const QString ssn = SsnDigits(SSN);
    return !ssn.isEmpty() && ssn == SsnDigits(other.SSN);
}

bool ClientIdentity::NamesSomeone() const
{
    return !SsnDigits(SSN).isEmpty() || !FullName(*this).isEmpty();
}
