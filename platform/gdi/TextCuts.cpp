/*
 * Finds cut places lazily and searches them for the last that fits. CountFitting asks At for
 * places by index, and At scans on from m_scanned, appending to m_places until that index exists
 * or the text ends.
 */
#include "platform/gdi/TextCuts.h"

namespace Gdi {

// Only a reference to the text is kept, so the text must outlive this object.
TextCuts::TextCuts(const QString &text, qsizetype start, Rule rule) : m_text(text), m_rule(rule), m_scanned(start) {}

qsizetype TextCuts::At(qsizetype index)
{
    const qsizetype size = m_text.size();
    while (m_places.size() <= index && !m_done) {
        // "ab cd" from 0 gives the places 2 and 5 here, and 3 and 5 by the other rule.
        if (m_rule == Rule::WordEnds) {
            // A blank at the start itself is no place.
            if (m_scanned + 1 >= size) {
                m_places.append(size);
                m_done = true;
            } else if (m_text[++m_scanned] == QLatin1Char(' ') && m_text[m_scanned - 1] != QLatin1Char(' ')) {
                m_places.append(m_scanned);
            }
            continue;
        }
        while (m_scanned < size && !m_text[m_scanned].isSpace())
            ++m_scanned;
        if (m_scanned == size) {
            m_places.append(size);
            m_done = true;
            continue;
        }
        while (m_scanned < size && m_text[m_scanned].isSpace())
            ++m_scanned;
        m_places.append(m_scanned);
    }
    return index < m_places.size() ? m_places[index] : -1;
}

qsizetype TextCuts::CountFitting(const std::function<bool(qsizetype place)> &fits)
{
    const auto fitsAt = [&](qsizetype index) {
        const qsizetype place = At(index);
        return place >= 0 && fits(place);
    };
    qsizetype fitting = 0; // places [0, fitting) fit
    qsizetype over = 0;    // the place there does not, or is none
    // With five fitting places this tries 0, 1, 3 and 7, leaving fitting 4 and over 7; the halving
    // then tries 5 and 4 and ends at 5.
    while (fitsAt(over)) {
        fitting = over + 1;
        over = over * 2 + 1;
    }
    while (fitting < over) {
        const qsizetype middle = (fitting + over) / 2;
        if (fitsAt(middle))
            fitting = middle + 1;
        else
            over = middle;
    }
    return fitting;
}

} // namespace Gdi
