/*
 * Builds, prints and compares page keys. The deriving methods change a copy, so calls chain and
 * leave the key they start from as it was; text, equality and hash follow the opener chain
 * recursively.
 */
#include "tools/print-definitions/PageKey.h"

PageKey PageKey::Named(const QString &name)
{
    // Only the first dot splits: "A.3.Details" gives the part "3.Details" with m_details unset, so
    // it does not equal Panel("A", 3).Details().
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? PageKey(name, QString()) : PageKey(name.left(dot), name.mid(dot + 1));
}

PageKey PageKey::Details() const
{
    PageKey details = *this;
    details.m_details = true;
    return details;
}

PageKey PageKey::OfKind(int ownerKind) const
{
    PageKey kind = *this;
    kind.m_ownerKind = ownerKind;
    return kind;
}

PageKey PageKey::PrintedFor(const PageKey &opener) const
{
    PageKey printed = *this;
    printed.m_opener = std::make_shared<const PageKey>(opener);
    return printed;
}

QString PageKey::Text() const
{
    QString text = m_part.isEmpty() ? m_form : m_form + QLatin1Char('.') + m_part;
    if (m_details)
        text += QStringLiteral(".Details");
    if (m_ownerKind)
        text += QLatin1Char('#') + QString::number(m_ownerKind);
    if (m_opener)
        text += QLatin1Char('@') + m_opener->Text();
    return text;
}

bool operator==(const PageKey &a, const PageKey &b)
{
    const auto same = [](const QString &x, const QString &y) { return x.compare(y, Qt::CaseInsensitive) == 0; };
    if (a.m_details != b.m_details || a.m_ownerKind != b.m_ownerKind || !a.m_opener != !b.m_opener ||
        !same(a.m_form, b.m_form) || !same(a.m_part, b.m_part))
        return false;
    // Both keys have an opener here or neither does, so testing a's is enough before dereferencing
    // both.
    return !a.m_opener || *a.m_opener == *b.m_opener;
}

// Form and part are hashed with no separator, so "ab", "c" and "a", "bc" collide; operator== tells
// them apart.
size_t qHash(const PageKey &key, size_t seed)
{
    // Letter case ignored, as keys compare.
    for (const QString *text : {&key.m_form, &key.m_part})
        for (const QChar c : *text)
            seed = seed * 31 + c.toCaseFolded().unicode();
    seed = qHashMulti(seed, key.m_details, key.m_ownerKind);
    return key.m_opener ? qHash(*key.m_opener, seed) : seed;
}
