#include "Categories/formkit/TabOrder.h"

#include <QLayout>
#include <QWidget>

namespace FormKit {

namespace {

// A control Tab stops at: one taking the keyboard, or handing it to a part
// of its own (a compound control, which Tab moves as one with its parts).
bool TakesTab(const QWidget *widget)
{
    const QWidget *target = widget->focusProxy() ? widget->focusProxy() : widget;
    return target->focusPolicy() & Qt::TabFocus;
}

void AddLaidOut(QLayout *layout, QList<QWidget *> &order)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QLayout *inner = item->layout()) {
            AddLaidOut(inner, order);
            continue;
        }
        QWidget *widget = item->widget();
        if (!widget)
            continue;
        if (TakesTab(widget)) {
            order << widget;
        } else if (widget->layout()) {
            AddLaidOut(widget->layout(), order);
        } else {
            for (QWidget *part : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (TakesTab(part))
                    order << part;
        }
    }
}

} // namespace

void OrderTabsAsLaidOut(QWidget *page)
{
    if (!page || !page->layout())
        return;
    QList<QWidget *> order;
    AddLaidOut(page->layout(), order);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

} // namespace FormKit
