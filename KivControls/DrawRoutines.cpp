/*
 * Draws focus rectangles, plain or embossed text and one-pixel lines through a QPainter.
 * DrawItemFocus tests the item's state and passes the adjusted rectangle to DrawFocusRect; the
 * text routine and GdiPen work on their own. GdiPen alone carries state from one call to the next:
 * its colour and the point where the last move or line ended.
 */
#include "KivControls/DrawRoutines.h"

#include "KivControls/OleColor.h"

#include <QPainter>

void DrawFocusRect(QPainter &painter, const QRect &rect)
{
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const auto dot = [&painter](int x, int y) {
        if ((x + y) % 2 == 0)
            painter.fillRect(x, y, 1, 1, Qt::white);
    };
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    // Both corners of a row belong to this loop. The side loop starts one pixel lower and stops
    // one short, since a pixel inverted twice would vanish.
    for (int x = l; x <= r; ++x) {
        dot(x, t);
        // In a rectangle one pixel high the bottom row is the top row, and a second pass would
        // erase it.
        if (b != t)
            dot(x, b);
    }
    for (int y = t + 1; y < b; ++y) {
        dot(l, y);
        if (r != l)
            dot(r, y);
    }
    painter.restore();
}

void DrawItemFocus(const OwnerDrawItem &item, int inflate)
{
    if (!(item.itemState & OwnerDraw::HasFocus) || !item.painter)
        return;
    DrawFocusRect(*item.painter, item.rcItem.adjusted(-inflate, -inflate, inflate, inflate));
}

void DrawStateText(QPainter &painter, const QString &text, const QRect &rect, int flags, bool enabled)
{
    if (enabled) {
        painter.drawText(rect, flags, text);
        return;
    }
    const QPen saved = painter.pen();
    painter.setPen(SystemColor(SysColor::ButtonHighlight));
    painter.drawText(rect.translated(1, 1), flags, text);
    painter.setPen(SystemColor(SysColor::ButtonShadow));
    painter.drawText(rect, flags, text);
    painter.setPen(saved);
}

void GdiPen::LineTo(int x, int y)
{
    const QPoint to(x, y);
    if (to.y() == m_at.y() && to.x() != m_at.x()) {
        const int step = to.x() > m_at.x() ? 1 : -1;
        // The last pixel drawn lies one step before the end: from x 2 to 6 it fills 2 to 5, from 6
        // to 2 it fills 6 down to 3.
        const int last = to.x() - step;
        m_painter.fillRect(QRect(QPoint(std::min(m_at.x(), last), y), QPoint(std::max(m_at.x(), last), y)), m_color);
    } else if (to.x() == m_at.x() && to.y() != m_at.y()) {
        const int step = to.y() > m_at.y() ? 1 : -1;
        const int last = to.y() - step;
        m_painter.fillRect(QRect(QPoint(x, std::min(m_at.y(), last)), QPoint(x, std::max(m_at.y(), last))), m_color);
    }
    m_at = to;
}
