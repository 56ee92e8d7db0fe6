#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace Gdi {

// The places a text may be cut, from a start on, found only as far as they
// are asked for, and the longest start of the text that fits by a measure
// that never shrinks as the start grows (a line's width, a page's height):
// it reaches twice as far each time until a place does not fit, then halves
// back, so that no more than about twice the text that fits is looked at,
// whatever follows it.
class TextCuts {
public:
    enum class Rule {
        WordEnds,   // each blank that follows a non-blank (a line's end), then the text's end
        AfterBlanks // after each run of white space (a page's end), then the text's end
    };

    TextCuts(const QString &text, qsizetype start, Rule rule);

    // The index-th place; -1 when there are fewer.
    qsizetype At(qsizetype index);
    // How many places, counted from the first, fit: fits is given a place.
    qsizetype CountFitting(const std::function<bool(qsizetype place)> &fits);

private:
    const QString &m_text;
    Rule m_rule;
    qsizetype m_scanned;
    QList<qsizetype> m_places;
    bool m_done = false;
};

} // namespace Gdi
