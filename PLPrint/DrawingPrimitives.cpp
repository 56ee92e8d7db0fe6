/*
 * Draws one item at a time on a device context and keeps track of the font and pen selected there.
 * DrawControl adds the page offsets to the item's position, negates the vertical values because y
 * grows upward here, and branches on the kind of item. Text is measured, shrunk if asked, placed
 * and drawn; TextOverflow measures in a similar way without drawing. SelectFont and SelectPen
 * share job.Drawing, which remembers the created object and the initial one, so that an unchanged
 * font or pen is not created again. The offsets and pixel sizes in the job must be set beforehand.
 */
#include "PLPrint/DrawingPrimitives.h"

#include "PLPrint/PageFrame.h"
#include "PLPrint/PrintJobState.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Gdi;

namespace {

// 32-bit sums; an overflow is an error.
qint32 Sum(std::initializer_list<qint64> parts)
{
    // Added in 64 bits, so the limits are checked before the total is narrowed.
    qint64 total = 0;
    for (qint64 part : parts)
        total += part;
    if (total < std::numeric_limits<qint32>::min() || total > std::numeric_limits<qint32>::max())
        RaiseOverflow();
    return qint32(total);
}

qint32 PenWidthOf(const Variant &value)
{
    return RoundHalfEven(CDbl(value));
}

unsigned Alignment(int controlType)
{
    // Bits 5 and 6 hold the alignment: 0x20 is right, 0x40 is centre and both together are an
    // error.
    switch ((controlType >> 5) & 3) {
    case 0: return DT_LEFT;
    case 1: return DT_RIGHT;
    case 2: return DT_CENTER;
    default: throw VbError(9, QStringLiteral("Subscript out of range"));
    }
}

// A text of several words made to fit that wraps breaks a word wider than
// its item within the word, as the rest of it wraps, rather than print
// smaller; a word alone (a date, a number) is made to fit as ever.
unsigned WordsBrokenToFit(const QString &text, bool fit)
{
    return fit && text.trimmed().contains(QLatin1Char(' ')) ? unsigned(DT_EDITCONTROL) : 0u;
}

bool SameFont(const LOGFONT &a, const LOGFONT &b)
{
    // Covers the fields that PrintFont sets. A field left out here would let SelectFont keep the
    // old font when only that field differs.
    return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfCharSet == b.lfCharSet &&
           a.lfFaceName.compare(b.lfFaceName, Qt::CaseInsensitive) == 0;
}

// Selects a newly created object in place of the created one selected now
// (deleted), or in place of the initial object (remembered).
void SelectCreated(DeviceContext &hdc, HGDIOBJ created, HGDIOBJ &current, HGDIOBJ &initial)
{
    if (current != 0) {
        // GDI does not delete an object that is still selected, so the new one goes in first.
        hdc.SelectObject(created);
        hdc.DeleteObject(current);
    } else {
        initial = hdc.SelectObject(created);
    }
    current = created;
}

// Reselects the initial object and deletes the created one, if any.
void ReleaseCreated(DeviceContext &hdc, HGDIOBJ &current, HGDIOBJ &initial)
{
    if (current == 0)
        return;
    hdc.SelectObject(initial);
    initial = 0;
    hdc.DeleteObject(current);
    current = 0;
}

// Returns the right edge of the measured text, item.right when a dot leader is asked for, or 0 for
// an empty text. A text of blanks only is measured but not drawn. With a dot leader the caller's
// value may be overwritten by the dots.
qint32 DrawText(PrintJobState &job, DeviceContext &hdc, int controlType, Variant &value, const RECT &item,
                qint32 L, qint32 T, qint32 R, qint32 B, const LOGFONT &font, bool fit, COLORREF color)
{
    if (controlType & ControlType::Framed) {
        SelectPen(job, hdc, 1, PS_SOLID, 0);
        hdc.Rectangle(L, T, R, B);
        L = Sum({L, job.FrameInset});
        R = Sum({R, -qint64(job.FrameInset)});
    }
    const QString text = CStr(value);
    if (text.isEmpty())
        return 0;
    SetItemColor(job, hdc, color);

    unsigned align = Alignment(controlType);
    unsigned flags = DT_NOCLIP | DT_NOPREFIX;
    if (!(controlType & ControlType::SingleLine))
        flags |= DT_WORDBREAK | WordsBrokenToFit(text, fit);

    LOGFONT tried = font;
    RECT measured;
    const auto centredToLeft = [&] {
        // A centred text as wide as its item or wider starts at the left edge instead of running
        // out on both sides.
        if (measured.right - measured.left >= R - L && align == DT_CENTER)
            align = DT_LEFT;
    };
    // Heights are negative, so adding 20 makes the font smaller. From -130 the loop tries -130 and
    // -110 and then stops, as -110 is not below -120.
    while (true) {
        SelectFont(job, hdc, tried);
        measured = {L, T, R, B};
        hdc.DrawText(text, -1, measured, DT_CALCRECT | align | flags);
        if (!fit) {
            centredToLeft();
            break;
        }
        if (measured.right - measured.left <= R - L && measured.top - measured.bottom <= T - B)
            break;
        // Stays off for the smaller sizes too, so a text that is still too wide at the last one is
        // clipped when drawn rather than running past the item's sides.
        flags &= ~unsigned(DT_NOCLIP);
        if (tried.lfHeight >= -120) {
            centredToLeft();
            break;
        }
        tried.lfHeight += 20;
    }
    qint32 result = measured.right;
    if (text.trimmed().isEmpty())
        return result;

    if (!(controlType & ControlType::TopAligned)) {
        // Centres the text vertically: with B = -400 and a measured box from -100 to -300, d is
        // -50 and the text goes from -150 to -350.
        const double d = (B - measured.bottom) / 2.0;
        T = RoundHalfEven(measured.top + d);
        B = RoundHalfEven(measured.bottom + d);
    }
    RECT target{L, T, R, B};
    hdc.DrawText(text, -1, target, align | flags);

    if (controlType & ControlType::DotLeader) {
        result = item.right;
        int dots = 0;
        try {
            SIZE whole;
            SIZE dot;
            hdc.GetTextExtentPoint32(text, -1, whole);
            hdc.GetTextExtentPoint32(QStringLiteral("."), -1, dot);
            const qint64 avail = qint64(item.right) - item.left + 1 - whole.cx;
            if (avail < std::numeric_limits<qint16>::min() || avail > std::numeric_limits<qint16>::max() ||
                dot.cx == 0)
                throw VbError(6, QStringLiteral("Overflow"));
            // An item from 0 to 3000 with a text 1000 wide leaves 2001; with dots 50 wide, 2001 /
            // 50 - 2 gives 38 dots.
            dots = int(std::floor(double(avail) / dot.cx - 2));
        } catch (const VbError &) {
            dots = 0;
        }
        if (dots > 0) {
            value = Variant(QString(dots, QLatin1Char('.')) + QLatin1Char(' '));
            RECT leader{L, T, R, B};
            hdc.DrawText(CStr(value), -1, leader, DT_RIGHT);
        }
    }
    return result;
}

} // namespace

qint32 TextOverflow(PrintJobState &job, DeviceContext &hdc, int controlType, const QString &text, const RECT &item,
                    const LOGFONT &font)
{
    if ((controlType & ControlType::KindMask) != ControlType::Text || (controlType & ControlType::SingleLine) ||
        text.trimmed().isEmpty())
        return 0;
    qint32 L = Sum({item.left, job.PageOffsetX});
    // One pixel is added because GDI leaves out the right and bottom edges of a rectangle;
    // DrawControl does the same.
    qint32 R = Sum({item.right, job.PageOffsetX, job.PixelTwipsX});
    const qint32 T = -Sum({item.top, job.PageOffsetY});
    const qint32 B = -Sum({item.bottom, job.PageOffsetY, job.PixelTwipsY});
    if (controlType & ControlType::Framed) {
        L = Sum({L, job.FrameInset});
        R = Sum({R, -qint64(job.FrameInset)});
    }
    // As the text is drawn: a word wider than the item breaks within it, or
    // makes a word alone smaller.
    LOGFONT tried = font;
    RECT measured;
    while (true) {
        SelectFont(job, hdc, tried);
        measured = {L, T, R, B};
        hdc.DrawText(text, -1, measured,
                     DT_CALCRECT | Alignment(controlType) | DT_NOCLIP | DT_NOPREFIX | DT_WORDBREAK | WordsBrokenToFit(text, true));
        // Unlike DrawText, this shrinks for width only; the height that is missing is what the
        // function reports.
        if (measured.right - measured.left <= R - L || tried.lfHeight >= -120)
            break;
        tried.lfHeight += 20;
    }
    // A text of one line (unwrapped) is made to fit as ever.
    RECT line{L, T, R, B};
    hdc.DrawText(text, -1, line, DT_CALCRECT | DT_NOCLIP | DT_NOPREFIX);
    if (measured.top - measured.bottom <= line.top - line.bottom)
        return 0;
    // A wrapped height of 720 in an item 480 high gives 240.
    return std::max<qint32>(0, (measured.top - measured.bottom) - (T - B));
}

// fitOrShade means shrinking to fit for a text and shading for a box. Only a text gives a result
// other than 0.
qint32 DrawControl(PrintJobState &job, DeviceContext &hdc, int controlType, Variant &value, const RECT &item,
                   qint32 yOffset, const LOGFONT &font, bool fitOrShade, qint32 xOffset, COLORREF color)
{
    job.PushContext(QStringLiteral("DrawControl"));
    const qint32 L = Sum({item.left, job.PageOffsetX, xOffset});
    const qint32 T = -Sum({item.top, yOffset, job.PageOffsetY});
    const qint32 R = Sum({item.right, job.PageOffsetX, job.PixelTwipsX, xOffset});
    const qint32 B = -Sum({item.bottom, yOffset, job.PageOffsetY, job.PixelTwipsY});
    qint32 result = 0;

    switch (controlType & ControlType::KindMask) {
    case ControlType::Text:
        result = DrawText(job, hdc, controlType, value, item, L, T, R, B, font, fitOrShade, color);
        break;
    case ControlType::Line:
        SelectPen(job, hdc, PenWidthOf(value), PS_SOLID, color);
        hdc.MoveToEx(Sum({item.left, job.PageOffsetX, xOffset}), -Sum({item.top, yOffset, job.PageOffsetY}));
        hdc.LineTo(Sum({item.right, job.PageOffsetX, xOffset}), -Sum({item.bottom, yOffset, job.PageOffsetY}));
        break;
    case ControlType::Box: {
        SelectPen(job, hdc, PenWidthOf(value), PS_SOLID, color);
        HGDIOBJ brush = 0;
        HGDIOBJ previous = 0;
        if (fitOrShade && job.ShadePattern != 0) {
            brush = hdc.CreatePatternBrush(job.ShadePattern);
            previous = hdc.SelectObject(brush);
        }
        hdc.Rectangle(L, T, R, B);
        if (brush) {
            hdc.SelectObject(previous);
            hdc.DeleteObject(brush);
        }
        // On a box this bit draws both diagonals instead of dots.
        if (controlType & ControlType::DotLeader) {
            const qint32 R0 = Sum({item.right, job.PageOffsetX, xOffset});
            const qint32 B0 = -Sum({item.bottom, yOffset, job.PageOffsetY});
            hdc.MoveToEx(L, T);
            hdc.LineTo(R0, B0);
            hdc.MoveToEx(L, B0);
            hdc.LineTo(R0, T);
        }
        break;
    }
    case ControlType::Ellipse:
        SelectPen(job, hdc, PenWidthOf(value), PS_SOLID, color);
        hdc.Ellipse(Sum({item.left, job.PageOffsetX}), -Sum({item.top, job.PageOffsetY}),
                    Sum({item.right, job.PageOffsetX}), -Sum({item.bottom, job.PageOffsetY}));
        break;
    default:
        break;
    }
    job.PopContext();
    return result;
}

void SelectFont(PrintJobState &job, DeviceContext &hdc, const LOGFONT &font)
{
    DrawingState &s = job.Drawing;
    // A face name that starts with a blank stands for the context's initial font, so no font is
    // created.
    if (font.lfFaceName.startsWith(QLatin1Char(' '))) {
        s.CurrentFont = font;
        ReleaseCreated(hdc, s.hFont, s.hInitialFont);
        return;
    }
    if (SameFont(font, s.CurrentFont))
        return;
    SelectCreated(hdc, hdc.CreateFontIndirect(font), s.hFont, s.hInitialFont);
    s.CurrentFont = font;
}

void SelectPen(PrintJobState &job, DeviceContext &hdc, qint32 width, qint32 style, COLORREF color)
{
    DrawingState &s = job.Drawing;
    // On a device without colour the pens are black. PenColor keeps the colour used, so there a
    // request that differs only in colour does not make a new pen.
    const COLORREF used = job.IsColorDevice ? color : 0;
    if (width == 0) {
        s.PenWidth = 0;
        s.PenColor = 0;
        ReleaseCreated(hdc, s.hPen, s.hInitialPen);
        return;
    }
    if (width == s.PenWidth && style == s.PenStyle && used == s.PenColor)
        return;
    // A width that cannot be expressed in twips (no resolution) gets a pen of width 1.
    const int dpi = hdc.GetDeviceCaps(LOGPIXELSX);
    // A width of 5 pixels at 300 dpi is 24 twips.
    const double twips = dpi != 0 ? std::nearbyint(double(width) * 1440.0 / dpi) : 0.0;
    const bool valid = dpi != 0 && twips >= std::numeric_limits<qint32>::min() &&
                       twips <= std::numeric_limits<qint32>::max();
    SelectCreated(hdc, hdc.CreatePen(style, valid ? qint32(twips) : 1, used), s.hPen, s.hInitialPen);
    s.PenWidth = width;
    s.PenStyle = style;
    s.PenColor = used;
}

LOGFONT PrintFont(const QString &face, qint32 height, qint32 weight, bool italic, bool underline, int charSet)
{
    LOGFONT f;
    // A negative height asks GDI for the character height rather than the cell height, and the
    // shrinking in DrawText relies on the sign.
    f.lfHeight = -height;
    f.lfWeight = weight;
    f.lfItalic = italic ? 1 : 0;
    f.lfUnderline = underline ? 1 : 0;
    f.lfCharSet = quint8(charSet);
    f.setFaceName(face);
    return f;
}

qint32 RoundHalfEven(double value)
{
    // In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(value);
    if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max())
        RaiseOverflow();
    return qint32(r);
}
