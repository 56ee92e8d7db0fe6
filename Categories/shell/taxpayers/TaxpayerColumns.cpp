/*
 * Lays out and paints a two-column list whose row texts hold a TAB. ColumnStarts is the shared
 * measure: the row delegate, the captions and the minimum width take their positions from it, so
 * rows and captions stay aligned when the font or style changes. Apply installs the delegate on a
 * list; a Captions widget is created separately for the same list.
 */
#include "Categories/shell/taxpayers/TaxpayerColumns.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyle>

namespace TaxpayerColumns {

namespace {

// Where a row's text starts inside its item rectangle.
int TextMargin(const QWidget *widget)
{
    const QStyle *style = widget ? widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

// The x of each column's text, in `list`'s viewport coordinates.
QList<int> ColumnStarts(const QListWidget *list)
{
    const int left = TextMargin(list);
    return {left, left + TabStop(list->fontMetrics())};
}

} // namespace

// Multiplies before dividing so that the quarter is not lost early: an average width of 6 gives
// 1530 / 4 = 382, while 6 / 4 first would give 255.
int TabStop(const QFontMetrics &metrics) { return 255 * metrics.averageCharWidth() / 4; }

void RowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QStringList parts = opt.text.split(QLatin1Char('\t'));
    // With the text emptied, the style draws only the background, selection and focus; the columns
    // are drawn over it below.
    opt.text.clear();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const auto *list = qobject_cast<const QListWidget *>(widget);
    const QList<int> starts = list ? ColumnStarts(list) : QList<int>{TextMargin(widget), TabStop(opt.fontMetrics)};
    painter->save();
    painter->setFont(opt.font);
    const bool selected = opt.state & QStyle::State_Selected;
    painter->setPen(opt.palette.color(QPalette::Normal, selected ? QPalette::HighlightedText : QPalette::Text));
    for (int i = 0; i < parts.size() && i < starts.size(); ++i) {
        // A column ends 4 pixels before the next one starts; the last runs to the row's edge.
        const int right = i + 1 < starts.size() ? opt.rect.left() + starts[i + 1] - 4 : opt.rect.right();
        QRect cell(opt.rect.left() + starts[i], opt.rect.top(), right - opt.rect.left() - starts[i], opt.rect.height());
        // A name too long for its column is elided so it cannot run into the date. The last column
        // takes all remaining parts, joined by spaces, so a further TAB loses no text.
        const QString shown = i + 1 < parts.size() && i + 1 < starts.size()
                                  ? opt.fontMetrics.elidedText(parts[i], Qt::ElideRight, cell.width())
                                  : parts.mid(i).join(QLatin1Char(' '));
        painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
    painter->restore();
}

// The list is kept as a plain pointer and read without a null check at each size query and paint,
// so it must exist as long as this widget is used.
Captions::Captions(const QStringList &captions, QListWidget *list, QWidget *parent)
    : QWidget(parent), m_captions(captions), m_list(list)
{
    setObjectName(QStringLiteral("lblColumns"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize Captions::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    int width = ColumnStarts(m_list).last();
    if (!m_captions.isEmpty())
        width += metrics.horizontalAdvance(m_captions.last());
    return {width, metrics.height() + 2};
}

void Captions::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QList<int> starts = ColumnStarts(m_list);
    // The starts count from the list's viewport, so the distance between viewport and captions is
    // added. Both are mapped to the captions' window, which must therefore contain the list too.
    const int origin = m_list->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    for (int i = 0; i < m_captions.size() && i < starts.size(); ++i)
        painter.drawText(QRect(origin + starts[i], 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                         m_captions[i]);
}

void Apply(QListWidget *list)
{
    // A view does not own its delegate; the list as parent deletes it.
    list->setItemDelegate(new RowDelegate(list));
    const QFontMetrics metrics = list->fontMetrics();
    const int frame = list->frameWidth() * 2 + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // The sample text is longer than either a date or "chk'd out", and the scroll bar's width is
    // reserved, so the second column stays readable when the list scrolls.
    list->setMinimumWidth(ColumnStarts(list).last() + metrics.horizontalAdvance(QStringLiteral("00/00/00 chk'd out")) +
                          frame);
}

} // namespace TaxpayerColumns
