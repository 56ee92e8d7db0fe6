#pragma once

// Where Tab leaves the visible order of a window's panel: walked along the
// window's focus chain as Tab walks it (shown, enabled widgets that take the
// keyboard by Tab, a compound control's own stop included), each next control of one scrolling panel must stand
// right of the last on its row, or below it. Controls outside a panel (the
// window's buttons, its tabs) are not looked at.

#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace TabOrderFaultsDetail {

// The control's declared name: a part of a compound control goes by the
// control's.
inline QString Name(const QWidget *widget)
{
    QString name;
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) &&
            (name.isEmpty() || w->inherits("KivControl")))
            name = w->objectName();
        if (qobject_cast<const QAbstractScrollArea *>(w))
            break;
    }
    return name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name;
}

// The scrolling panel a control stands on, if any.
inline const QScrollArea *PanelOf(const QWidget *widget)
{
    for (const QWidget *w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto *area = qobject_cast<const QScrollArea *>(w))
            return area;
    return nullptr;
}

// What the client sees of a control: a compound control's whole area for its
// parts.
inline const QWidget *Place(const QWidget *widget)
{
    const QWidget *place = widget;
    for (const QWidget *w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(w))
            break;
        if (w->inherits("KivControl"))
            place = w;
    }
    return place;
}

inline bool TakesTab(const QWidget *w, const QWidget *window)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled() &&
           !qobject_cast<const QScrollBar *>(w) && !w->objectName().startsWith(QLatin1String("qt_"));
}

} // namespace TabOrderFaultsDetail

inline QStringList TabOrderFaults(QWidget *window)
{
    using namespace TabOrderFaultsDetail;
    QStringList faults;
    QList<const QWidget *> order;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (TakesTab(w, window) && PanelOf(w))
            order << w;
    for (qsizetype i = 1; i < order.size(); ++i) {
        const QWidget *from = order.at(i - 1);
        const QWidget *to = order.at(i);
        // A compound control and its parts are one place.
        if (PanelOf(from) != PanelOf(to) || Place(from) == Place(to))
            continue;
        const QRect a(Place(from)->mapTo(window, QPoint(0, 0)), Place(from)->size());
        const QRect b(Place(to)->mapTo(window, QPoint(0, 0)), Place(to)->size());
        const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
        const bool sameRow = overlap * 2 >= std::min(a.height(), b.height());
        const bool inOrder = sameRow ? b.left() > a.left() : b.center().y() > a.center().y();
        if (!inOrder)
            faults << QStringLiteral("Tab goes from %1 to %2, %3 it").arg(Name(from), Name(to),
                                                                         sameRow ? QStringLiteral("left of")
                                                                                 : QStringLiteral("above"));
    }
    return faults;
}
