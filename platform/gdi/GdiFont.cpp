#include "platform/gdi/GdiFont.h"

#include "platform/gdi/TextCuts.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace Gdi {

QString LOGFONT::faceName() const
{
    const int nul = lfFaceName.indexOf(QChar(0));
    return nul < 0 ? lfFaceName : lfFaceName.left(nul);
}

void LOGFONT::setFaceName(const QString &face)
{
    lfFaceName = face.left(31) + QChar(0);
    lfFaceName = lfFaceName.leftJustified(32, QLatin1Char(' '));
}

QString FamilyForFace(const QString &face)
{
    static const QHash<QString, QString> families{
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QString(), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    const QString key = face.trimmed().toLower();
    return families.value(key, face.trimmed());
}

namespace {

QFont MakeFont(const LOGFONT &record, int pixelSize)
{
    QFont font(FamilyForFace(record.faceName()));
    font.setPixelSize(std::max(1, pixelSize));
    const int weight = record.lfWeight <= 0 ? 400 : std::clamp(int(record.lfWeight), 1, 1000);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(record.lfItalic != 0);
    font.setUnderline(record.lfUnderline != 0);
    font.setStrikeOut(record.lfStrikeOut != 0);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

// The em size of a record: a negative height is the character height, a
// positive one the cell height (ascent plus descent).
int EmSize(const LOGFONT &record, qint32 defaultHeight)
{
    if (record.lfHeight < 0)
        return -record.lfHeight;
    if (record.lfHeight == 0)
        return defaultHeight;
    const QFontMetricsF unit(MakeFont(record, 1000));
    const double cell = unit.ascent() + unit.descent();
    return int(std::lround(record.lfHeight * 1000.0 / (cell > 0 ? cell : 1000.0)));
}

} // namespace

TextMetrics::TextMetrics(const LOGFONT &record, qint32 defaultHeight)
    : m_font(MakeFont(record, EmSize(record, defaultHeight))), m_metrics(m_font)
{
    m_ascent = qint32(std::lround(m_metrics.ascent()));
    m_lineHeight = m_ascent + qint32(std::lround(m_metrics.descent()));
}

qint32 TextMetrics::width(const QString &text) const
{
    constexpr qsizetype MostKept = 4096;
    if (const auto known = m_widths.constFind(text); known != m_widths.cend())
        return *known;
    const auto width = qint32(std::lround(m_metrics.horizontalAdvance(text)));
    if (m_widths.size() >= MostKept)
        m_widths.clear();
    m_widths.insert(text, width);
    return width;
}

namespace {

QString StripPrefixes(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                out += text[++i];
            continue;
        }
        out += text[i];
    }
    return out;
}

QStringList Paragraphs(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    lines << text.mid(start);
    return lines;
}

QString TrimRight(const QString &s)
{
    int end = int(s.size());
    while (end > 0 && s[end - 1] == QLatin1Char(' '))
        --end;
    return s.left(end);
}

// The characters of a word's start that fit the width, one at least (a
// character and its pair of a surrogate kept together). A start is never
// narrower than a shorter one, so the search halves them.
qsizetype FittingStart(const TextMetrics &metrics, const QString &word, qint32 width)
{
    qsizetype fitting = 1, over = word.size(); // word.left(fitting) is taken; word.left(over) does not fit
    while (over - fitting > 1) {
        const qsizetype middle = (fitting + over) / 2;
        if (metrics.width(word.left(middle)) <= width)
            fitting = middle;
        else
            over = middle;
    }
    if (fitting < word.size() && word[fitting].isLowSurrogate())
        fitting = fitting > 1 ? fitting - 1 : fitting + 1;
    return fitting;
}

// The lines of one paragraph, each the longest run of words that fits: a
// line breaks only at blanks, and a word wider than the width stands alone
// (or, breakWords, is broken within it). A run of words is never narrower
// than a shorter one, so each line is found among the places near its
// start: a paragraph is laid out in time linear in its length, whatever
// follows the line in hand.
void WrapParagraph(const TextMetrics &metrics, const QString &paragraph, qint32 width, bool breakWords,
                   QList<TextLine> &lines)
{
    qsizetype start = 0;
    while (true) {
        TextCuts ends(paragraph, start, TextCuts::Rule::WordEnds);
        const qsizetype fitting = ends.CountFitting(
            [&](qsizetype end) { return metrics.width(paragraph.mid(start, end - start)) <= width; });
        // The whole rest fits: every place did.
        if (fitting > 0 && ends.At(fitting) < 0) {
            const QString line = paragraph.mid(start);
            lines.append({line, metrics.width(line)});
            return;
        }
        // A first word wider than the width: whole on its line, or broken
        // within it.
        const QString first = paragraph.mid(start, ends.At(0) - start);
        if (breakWords && metrics.width(first) > width) {
            const QString line = first.left(FittingStart(metrics, first, width));
            lines.append({line, metrics.width(line)});
            start += line.size();
            if (start >= paragraph.size())
                return;
            continue;
        }
        // No blank to break at: the rest is one line.
        if (ends.At(0) == paragraph.size()) {
            const QString line = paragraph.mid(start);
            lines.append({line, metrics.width(line)});
            return;
        }
        // When even the first word does not fit, it stands alone.
        const qsizetype breakAt = ends.At(fitting > 0 ? fitting - 1 : 0);
        const QString line = TrimRight(paragraph.mid(start, breakAt - start));
        lines.append({line, metrics.width(line)});
        start = breakAt;
        while (start < paragraph.size() && paragraph[start] == QLatin1Char(' '))
            ++start;
        if (start >= paragraph.size())
            return;
    }
}

} // namespace

QList<TextLine> LayoutText(const TextMetrics &metrics, const QString &text, unsigned format, qint32 width)
{
    const QString shown = (format & DT_NOPREFIX) ? text : StripPrefixes(text);
    QList<TextLine> lines;
    for (const QString &paragraph : Paragraphs(shown)) {
        if (format & DT_WORDBREAK)
            WrapParagraph(metrics, paragraph, width, format & DT_EDITCONTROL, lines);
        else
            lines.append({paragraph, metrics.width(paragraph)});
    }
    return lines;
}

} // namespace Gdi
