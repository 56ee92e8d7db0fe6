#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

// Owner drawing: what a control is asked to draw, and how.
namespace OwnerDraw {
constexpr int DrawEntire = 1; // item action: draw the whole item
constexpr int Select = 2;     // item action: the selection state changed
constexpr int Focus = 4;      // item action: the focus state changed
constexpr int Selected = 1;   // item state bit
constexpr int HasFocus = 16;  // item state bit
} // namespace OwnerDraw

struct OwnerDrawItem {
    int itemID = -1;
    int itemAction = OwnerDraw::DrawEntire;
    int itemState = 0;
    QPainter *painter = nullptr;
    QWidget *hwndItem = nullptr;
    QRect rcItem;
};

// A rectangle given by its edges, right and bottom exclusive.
inline QRect GdiRect(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The dotted focus rectangle: every other pixel of the rectangle's outline
// inverted, so drawing it twice leaves the surface as it was.
void DrawFocusRect(QPainter &painter, const QRect &rect);

// Focus rectangle of an owner-drawn item: when the item has the focus, the
// item rectangle inflated by `inflate` pixels on every side (negative shrinks).
void DrawItemFocus(const OwnerDrawItem &item, int inflate);

// Text in `rect` with the Qt alignment/text `flags`: in the painter's pen
// colour when enabled; embossed when disabled (button highlight one pixel
// right and down, then button shadow in place). The pen is left as it was.
void DrawStateText(QPainter &painter, const QString &text, const QRect &rect, int flags, bool enabled);

// Pen-style line drawing with the end point excluded, as a one-pixel pen
// draws it; lines are horizontal or vertical.
class GdiPen {
public:
    explicit GdiPen(QPainter &painter) : m_painter(painter) {}
    void SetColor(const QColor &color) { m_color = color; }
    void MoveTo(int x, int y) { m_at = QPoint(x, y); }
    void LineTo(int x, int y);

private:
    QPainter &m_painter;
    QColor m_color = Qt::black;
    QPoint m_at;
};
