#pragma once

#include "platform/gdi/GdiTypes.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QString>

namespace Gdi {

// The family a face name stands for here: Arial, MS Sans Serif and an empty
// face are the metric-compatible Liberation Sans; Times New Roman and
// Courier New their Liberation twins; any other face is asked for by name.
QString FamilyForFace(const QString &face);

// A created font measured in logical units: its em size is the character
// height the record asks for, so widths and heights come out in the units of
// the mapping mode the text is drawn in.
class TextMetrics {
public:
    TextMetrics(const LOGFONT &font, qint32 defaultHeight);

    const QFont &font() const { return m_font; }
    qint32 width(const QString &text) const;
    qint32 lineHeight() const { return m_lineHeight; }
    qint32 ascent() const { return m_ascent; }

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    // Widths measured before: a print-out measures the same few texts again
    // and again, and shaping a text is the costly part.
    mutable QHash<QString, qint32> m_widths;
    qint32 m_lineHeight = 0;
    qint32 m_ascent = 0;
};

struct TextLine {
    QString text;
    qint32 width = 0;
};

// The lines DrawText makes of a text: a line ends at CR LF, LF or CR; with
// DT_WORDBREAK a line is also broken at the last blank that keeps it within
// width (a word wider than that stays whole on its own line, or with
// DT_EDITCONTROL is broken after its last character that fits, as an edit
// box wraps it). Without DT_NOPREFIX "&&" reads "&" and a single "&" is
// dropped.
QList<TextLine> LayoutText(const TextMetrics &metrics, const QString &text, unsigned format, qint32 width);

} // namespace Gdi
