#pragma once

#include <QString>
#include <QtGlobal>

// The values of the Windows graphics interface that the print code uses,
// with their Windows numbers, so code written against that interface reads
// the same here.
namespace Gdi {

using HGDIOBJ = quint32;  // 0 = none
using COLORREF = quint32; // 0x00BBGGRR

constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}
constexpr int GetRValue(COLORREF c) { return int(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return int((c >> 16) & 0xFF); }

// GetDeviceCaps indexes.
enum DeviceCap : int { HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, LOGPIXELSX = 88, LOGPIXELSY = 90 };

// Mapping modes: MM_TEXT is one unit per device pixel, y down; MM_TWIPS is
// 1/1440 inch per unit, y up (points below the origin have negative y).
enum MapMode : int { MM_TEXT = 1, MM_TWIPS = 6 };

enum BkMode : int { TRANSPARENT = 1, OPAQUE = 2 };

// DrawText format flags.
enum DrawTextFlag : unsigned {
    DT_LEFT = 0,
    DT_CENTER = 1,
    DT_RIGHT = 2,
    DT_WORDBREAK = 16,
    DT_NOCLIP = 256,
    DT_CALCRECT = 1024,
    DT_NOPREFIX = 2048,
    DT_EDITCONTROL = 8192, // with DT_WORDBREAK, a word wider than the width breaks within it
};

enum PenStyle : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_NULL = 5 };

// A rectangle in logical units; in MM_TWIPS top is above bottom, so top > bottom.
struct RECT {
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
    bool operator==(const RECT &) const = default;
};

// The font record. lfHeight < 0 is a character height in logical units,
// > 0 a cell height, 0 the device's default size. lfFaceName holds up to 32
// characters; the face ends at the first NUL.
struct LOGFONT {
    qint32 lfHeight = 0;
    qint32 lfWidth = 0;
    qint32 lfEscapement = 0;
    qint32 lfOrientation = 0;
    qint32 lfWeight = 0;
    quint8 lfItalic = 0;
    quint8 lfUnderline = 0;
    quint8 lfStrikeOut = 0;
    quint8 lfCharSet = 0;
    quint8 lfOutPrecision = 0;
    quint8 lfClipPrecision = 0;
    quint8 lfQuality = 0;
    quint8 lfPitchAndFamily = 0;
    QString lfFaceName;

    // The face as the font is created with it: the text before the first NUL.
    QString faceName() const;
    // Sets lfFaceName to the face followed by one NUL, padded with blanks to 32.
    void setFaceName(const QString &face);
    bool operator==(const LOGFONT &) const = default;
};

// A pen as created: style, width in logical units, colour.
struct LOGPEN {
    int style = PS_SOLID;
    qint32 width = 0;
    COLORREF color = 0;
    bool operator==(const LOGPEN &) const = default;
};

} // namespace Gdi
