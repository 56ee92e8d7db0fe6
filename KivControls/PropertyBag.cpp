/*
 * Holds named values in a list and finds them by a linear search that ignores case, so "Caption"
 * and "caption" are one entry. Values equal to their default are left out, so a reader must pass
 * ReadProperty the same default the writer used to get them back.
 */
#include "KivControls/PropertyBag.h"

PropertyBag::PropertyBag(std::initializer_list<QPair<QString, QVariant>> entries)
{
    // Goes through WriteProperty, so a name given twice keeps its first place and takes the later
    // value.
    for (const auto &entry : entries)
        WriteProperty(entry.first, entry.second);
}

qsizetype PropertyBag::IndexOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant PropertyBag::ReadProperty(const QString &name, const QVariant &defaultValue) const
{
    const qsizetype i = IndexOf(name);
    return i < 0 ? defaultValue : m_entries[i].second;
}

void PropertyBag::WriteProperty(const QString &name, const QVariant &value,
                                const std::optional<QVariant> &defaultValue)
{
    const qsizetype i = IndexOf(name);
    // Writing Enabled as true with default true removes an earlier false, which would otherwise be
    // read back.
    if (defaultValue && value == *defaultValue) {
        if (i >= 0)
            m_entries.removeAt(i);
        return;
    }
    // Overwriting keeps the entry's position and the spelling of its first write.
    if (i >= 0)
        m_entries[i].second = value;
    else
        m_entries.append({name, value});
}

bool PropertyBag::Contains(const QString &name) const
{
    return IndexOf(name) >= 0;
}

QStringList PropertyBag::Names() const
{
    QStringList names;
    for (const auto &entry : m_entries)
        names.append(entry.first);
    return names;
}

bool SameFontProperties(const QFont &a, const QFont &b)
{
    // Qt fonts carry no character set, so the character-set comparison has
    // nothing to compare here.
    return a.pointSizeF() == b.pointSizeF() && a.weight() == b.weight() && a.italic() == b.italic()
        && a.family() == b.family() && a.strikeOut() == b.strikeOut() && a.underline() == b.underline();
}

void WriteFontProperty(PropertyBag &bag, const QFont &font, const QFont &ambient)
{
    if (!SameFontProperties(font, ambient))
        bag.WriteProperty(QStringLiteral("Font"), font);
}
