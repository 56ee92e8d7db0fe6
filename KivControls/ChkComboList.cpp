/*
 * Shows the control's items in a popup and reports the row the user picks. Open refills the list
 * from the control each time, so a row number equals the control's item index, and the delegate
 * hands the drawing back to the control under that index. A click or Enter hides the popup before
 * emitting Chosen, and hiding emits Closed, so the control hears of the closing first and the
 * choice second.
 */
#include "KivControls/ChkComboList.h"

#include "KivControls/ChkCombo.h"
#include "platform/ui/EventBoundary.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {
// Rows are drawn by the control, as owner-drawn items.
class ChkComboRowDelegate : public QStyledItemDelegate {
public:
    ChkComboRowDelegate(ChkCombo *combo, QObject *parent) : QStyledItemDelegate(parent), m_combo(combo) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        OwnerDrawItem item;
        item.itemID = index.row();
        item.itemAction = OwnerDraw::DrawEntire;
        // Translates Qt's state flags into the owner-draw flags that DrawItem tests.
        item.itemState = ((option.state & QStyle::State_Selected) ? OwnerDraw::Selected : 0)
            | ((option.state & QStyle::State_HasFocus) ? OwnerDraw::HasFocus : 0);
        item.painter = painter;
        item.rcItem = option.rect;
        m_combo->DrawItem(item);
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return QSize(1, m_combo->ItemHeight());
    }

private:
    ChkCombo *m_combo;
};
} // namespace

ChkComboList::ChkComboList(ChkCombo *combo) : QListWidget(combo), m_combo(combo)
{
    setWindowFlags(Qt::Popup);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Without tracking, Qt reports entered only while a mouse button is down; the highlight has to
    // follow the bare pointer.
    setMouseTracking(true);
    setItemDelegate(new ChkComboRowDelegate(combo, this));
    connect(this, &QListWidget::entered, this, [this](const QModelIndex &index) { setCurrentRow(index.row()); });
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // Read before hide(), because hiding runs the Closed handlers and the item pointer should
        // not be relied on after them.
        const int chosen = row(item);
        hide();
        EventBoundary::Run([this, chosen] { emit Chosen(chosen); });
    });
}

void ChkComboList::Open(int selected)
{
    clear();
    for (int i = 0; i < m_combo->ListCount(); ++i)
        addItem(m_combo->List(i));
    // An empty list still opens one row high, and a long one stops at eight rows and scrolls.
    // Twenty items of 16 pixels give 8 * 16 plus a frame of 2, so 130.
    const int rows = count() == 0 ? 1 : qMin(count(), 8);
    const int frame = 2 * frameWidth();
    resize(m_combo->width(), rows * m_combo->ItemHeight() + frame);
    move(m_combo->mapToGlobal(QPoint(0, m_combo->height())));
    // With no selection no row is made current, and Enter then only closes the list.
    if (selected >= 0 && selected < count()) {
        setCurrentRow(selected);
        scrollToItem(item(selected));
    }
    show();
    setFocus(Qt::PopupFocusReason);
}

void ChkComboList::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        hide();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (currentRow() >= 0) {
            const int chosen = currentRow();
            hide();
            EventBoundary::Run([this, chosen] { emit Chosen(chosen); });
        } else {
            hide();
        }
        return;
    default:
        QListWidget::keyPressEvent(event);
    }
}

void ChkComboList::mousePressEvent(QMouseEvent *event)
{
    // A click outside closes the list; one on the control does not open it again.
    if (!rect().contains(event->position().toPoint())) {
        const QPoint onCombo = m_combo->mapFromGlobal(event->globalPosition().toPoint());
        // Qt replays the press that closes a popup to the widget beneath. On the control, that
        // press would find the list hidden and open it again.
        if (m_combo->rect().contains(onCombo))
            setAttribute(Qt::WA_NoMouseReplay);
        hide();
        return;
    }
    QListWidget::mousePressEvent(event);
}

// Escape, a choice and an outside click all end here, so Closed needs no emitting at each of them.
void ChkComboList::hideEvent(QHideEvent *event)
{
    QListWidget::hideEvent(event);
    emit Closed();
}
