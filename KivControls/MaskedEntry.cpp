#include "KivControls/MaskedEntry.h"

MaskedEntry::MaskedEntry(QString emptyMask, QChar separator)
    : m_mask(std::move(emptyMask)), m_separator(separator) {}

QString MaskedEntry::blanksTrimmed(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    qsizetype b = 0, e = t.size();
    while (b < e && t.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && t.at(e - 1) == QLatin1Char(' '))
        --e;
    return t.mid(b, e - b);
}

QChar MaskedEntry::maskAt(int p) const
{
    return p >= 0 && p < m_mask.size() ? m_mask.at(p) : QChar();
}

void MaskedEntry::replaceAt(EditState &s, int p, QChar c) const
{
    if (p >= 0 && p < s.text.size() && !c.isNull())
        s.text[p] = c;
}

bool MaskedEntry::clearSelection(EditState &s) const
{
    if (s.selLength <= 0)
        return false;
    for (int p = s.selStart; p < s.selStart + s.selLength; ++p)
        replaceAt(s, p, maskAt(p));
    s.selLength = 0;
    return true;
}

void MaskedEntry::backspace(EditState &s) const
{
    const bool cleared = clearSelection(s);
    if (cleared || s.selStart == 0)
        return;
    replaceAt(s, s.selStart - 1, maskAt(s.selStart - 1));
    --s.selStart;
}

void MaskedEntry::type(EditState &s, QChar c) const
{
    clearSelection(s);
    if (maskAt(s.selStart) == m_separator)
        ++s.selStart;
    if (maskAt(s.selStart) != QLatin1Char('_') || s.selStart >= s.text.size())
        return;
    s.text[s.selStart] = c;
    ++s.selStart;
}

void MaskedEntry::deleteForward(EditState &s) const
{
    clearSelection(s);
    if (maskAt(s.selStart) == m_separator && s.selStart > 0)
        --s.selStart;
    if (maskAt(s.selStart) == QLatin1Char('_'))
        replaceAt(s, s.selStart, QLatin1Char('_'));
}

void MaskedEntry::skipPastSeparator(EditState &s, int maxLength) const
{
    const int next = m_mask.indexOf(m_separator, s.selStart);
    s.selStart = next < 0 ? maxLength : next + 1;
    s.selLength = 0;
}
