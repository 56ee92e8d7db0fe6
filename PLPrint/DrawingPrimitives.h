#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/values/Variant.h"

struct PrintJobState;

namespace Gdi {
class DeviceContext;
}

// A value rounded to the nearest whole number, halves to even; overflow
// beyond a Long raises error 6.
qint32 RoundHalfEven(double value);

// Control Type of a laid-out item: its kind in bits 0 to 2, options above.
namespace ControlType {
constexpr int KindMask = 7;
constexpr int Text = 0;
constexpr int Line = 1;
constexpr int Box = 2;
constexpr int Ellipse = 4;      // 3, 5, 6 and 7 draw nothing
constexpr int DotLeader = 8;    // text: dots to the right edge; box: check mark (an X)
constexpr int Framed = 16;      // text: one-pixel black frame, text inset by FrameInset
constexpr int AlignRight = 32;  // text alignment in bits 5-6: 0 left, 32 right, 64 centred (96 is invalid)
constexpr int AlignCenter = 64;
constexpr int SingleLine = 128; // text: no word wrap
constexpr int TopAligned = 256; // text: no vertical centring
} // namespace ControlType

// Draws one item at its place on the page. item is in layout twips (page
// coordinates, y down); the device rectangle of a text or box is
//   L = Left + PageOffsetX + xOffset          T = -(Top + yOffset + PageOffsetY)
//   R = Right + PageOffsetX + PixelTwipsX + xOffset
//   B = -(Bottom + yOffset + PageOffsetY + PixelTwipsY)
// so the laid-out right and bottom edges lie inside what is drawn. A line
// goes exactly from (Left, Top) to (Right, Bottom) with the offsets; an
// ellipse takes neither offsets nor the pixel extension.
//
// value is the text of a text item and the pen width (device pixels) of the
// other kinds. fitOrShade shrinks a text one point at a time (down to 6 pt)
// until it fits (a text of several words that wraps breaks a word wider
// than the item within the word first, as the rest of it wraps), and fills
// a box with the job's ShadePattern. A dot leader replaces value with the
// dots drawn.
//
// Result: for a text, the device x of the right edge of the measured text
// (0 for an empty text), or the item's layout Right with the dot leader;
// 0 for the other kinds. Errors (a width that is no number, a Null text,
// alignment 96, an overflow) pass to the caller with "DrawControl" on the
// context stack.
qint32 DrawControl(PrintJobState &job, Gdi::DeviceContext &hdc, int controlType, Variant &value,
                   const Gdi::RECT &item, qint32 yOffset, const Gdi::LOGFONT &font, bool fitOrShade,
                   qint32 xOffset, Gdi::COLORREF color);

// How much deeper (layout twips) than the item a text that wraps its words
// (no SingleLine) is in the item's width at its own font, a word of several
// wider than the item broken within it (a word alone made as much smaller as
// it needs): 0 when it fits or takes one line, and for every other item.
qint32 TextOverflow(PrintJobState &job, Gdi::DeviceContext &hdc, int controlType, const QString &text,
                    const Gdi::RECT &item, const Gdi::LOGFONT &font);

// Keeps one created font selected: a new font is created only when height,
// weight, italic, underline, character set or face (any case) change. A
// face starting with a blank reselects the initial font and deletes the
// created one.
void SelectFont(PrintJobState &job, Gdi::DeviceContext &hdc, const Gdi::LOGFONT &font);

// Keeps one created pen selected: width in device pixels, a GDI pen style,
// the colour (black on a monochrome device). Width 0 reselects the initial
// pen and deletes the created one.
void SelectPen(PrintJobState &job, Gdi::DeviceContext &hdc, qint32 width, qint32 style, Gdi::COLORREF color);

// A LOGFONT as the print routines fill it: character height in twips
// (lfHeight = -height), weight, italic, underline, character set and the
// face followed by one NUL, padded with blanks.
Gdi::LOGFONT PrintFont(const QString &face, qint32 height, qint32 weight, bool italic = false,
                       bool underline = false, int charSet = 0);
