/*
 * Applies editing keys to text laid over a fixed pattern, in which "_" marks a place to fill and a
 * separator divides the groups. The methods change the caller's EditState and clear a selection
 * first, by putting the pattern back. Places within the pattern are overwritten, so the text keeps
 * its length there; places typed beyond it are really added and removed.
 */
#include "KivControls/MaskedEntry.h"

#include <algorithm>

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
    // Inner blanks and separators stay: an untouched "__/__" gives "/", not an empty string.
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
    const int end = s.selStart + s.selLength;
    // Places past the pattern have no mask character, and replaceAt leaves them alone; they are
    // removed below.
    for (int p = s.selStart; p < end; ++p)
        replaceAt(s, p, maskAt(p));
    // Places typed beyond the pattern go with their selection.
    const int beyond = std::max(s.selStart, int(m_mask.size()));
    // With an 8-place pattern and all of "12/31/1999" selected, places 0 to 7 are reset and the 2
    // from place 8 on are removed.
    if (end > beyond && beyond < s.text.size())
        s.text.remove(beyond, std::min(end, int(s.text.size())) - beyond);
    s.selLength = 0;
    return true;
}

void MaskedEntry::backspace(EditState &s) const
{
    const bool cleared = clearSelection(s);
    if (cleared || s.selStart == 0)
        return;
    if (s.selStart > m_mask.size() && s.selStart <= s.text.size()) {
        s.text.remove(s.selStart - 1, 1);
        --s.selStart;
        return;
    }
    // A separator is replaced by itself, so it survives and just the caret moves: in "12/34" it
    // goes from 3 to 2.
    replaceAt(s, s.selStart - 1, maskAt(s.selStart - 1));
    --s.selStart;
}

void MaskedEntry::type(EditState &s, QChar c) const
{
    clearSelection(s);
    // With the caret at 2 in "12/__", a typed 3 lands at place 3 and the caret ends at 4.
    if (maskAt(s.selStart) == m_separator)
        ++s.selStart;
    if (maskAt(s.selStart) != QLatin1Char('_') || s.selStart >= s.text.size())
        return;
    s.text[s.selStart] = c;
    ++s.selStart;
}

void MaskedEntry::typeBeyond(EditState &s, QChar c, int limit) const
{
    clearSelection(s);
    const int end = int(m_mask.size());
    const bool lastFilled = end > 0 && s.text.size() >= end && s.text.at(end - 1) != QLatin1Char('_');
    // With a limit of 10, a 9 typed at the end of "12/31/19" gives "12/31/199". Once the caret
    // reaches 10, type() gets the key and ignores it.
    if (s.selStart >= end && s.selStart == s.text.size() && s.selStart < limit && lastFilled) {
        s.text += c;
        ++s.selStart;
        return;
    }
    type(s, c);
}

void MaskedEntry::deleteForward(EditState &s) const
{
    clearSelection(s);
    if (s.selStart >= m_mask.size() && s.selStart < s.text.size()) {
        s.text.remove(s.selStart, 1);
        return;
    }
    if (maskAt(s.selStart) == m_separator && s.selStart > 0)
        --s.selStart;
    if (maskAt(s.selStart) == QLatin1Char('_'))
        replaceAt(s, s.selStart, QLatin1Char('_'));
}

void MaskedEntry::skipPastSeparator(EditState &s, int maxLength) const
{
    const int next = m_mask.indexOf(m_separator, s.selStart);
    // In "__/__/__" a caret at 1 goes to 3, and one at 7 to maxLength.
    s.selStart = next < 0 ? maxLength : next + 1;
    s.selLength = 0;
}
