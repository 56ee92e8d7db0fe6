#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

// The width of one line of text in a font shown on a device, as
// QFontMetrics::horizontalAdvance gives it. Widths are kept for the process
// by resolution, pixel ratio, font and text: sizing the same captions again
// (each form builds its controls anew) shapes no text.
int KeptTextWidth(const QFont &font, const QPaintDevice &device, const QString &text);

// QFont::key(), made once for a run of requests for one font.
QString KeptFontKey(const QFont &font);
