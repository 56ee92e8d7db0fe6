#include "Categories/shell/window/FocusPlace.h"

#include <QWidget>

namespace {

// A name the program gave (Qt names the parts it makes "qt_...").
bool Named(const QWidget *widget)
{
    return !widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_"));
}

} // namespace

FocusPlace FocusPlace::Of(QWidget *form)
{
    FocusPlace place;
    QWidget *focus = form ? form->window()->focusWidget() : nullptr;
    if (!focus || !form->isAncestorOf(focus))
        return place;
    QList<QWidget *> named;
    for (QWidget *widget = focus; widget != form; widget = widget->parentWidget())
        if (Named(widget))
            named.prepend(widget);
    QWidget *inside = form;
    for (QWidget *widget : named) {
        const QList<QWidget *> same = inside->findChildren<QWidget *>(widget->objectName());
        place.m_steps.append({widget->objectName(), int(same.indexOf(widget))});
        inside = widget;
    }
    return place;
}

QWidget *FocusPlace::In(QWidget *form) const
{
    QWidget *found = nullptr;
    QWidget *inside = form;
    for (const auto &[name, rank] : m_steps) {
        if (!inside)
            return nullptr;
        found = inside->findChildren<QWidget *>(name).value(rank);
        inside = found;
    }
    return found;
}
