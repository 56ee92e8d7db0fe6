#include "Categories/shell/window/FocusPlace.h"

#include "Categories/shell/window/LibraryCalls.h"

#include <QLineEdit>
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
    if (const auto *edit = qobject_cast<QLineEdit *>(focus)) {
        place.m_caret = edit->cursorPosition();
        place.m_selectionStart = edit->selectionStart();
        place.m_selectionLength = edit->selectedText().size();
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

void FocusPlace::Enter(QWidget *form) const
{
    QWidget *control = In(form);
    if (!control)
        return;
    LibraryCalls::SafeFocusChange(control);
    auto *edit = qobject_cast<QLineEdit *>(control);
    if (!edit || m_caret < 0 || !edit->hasFocus())
        return;
    if (m_selectionStart >= 0 && m_selectionLength > 0)
        edit->setSelection(m_caret == m_selectionStart ? m_selectionStart + m_selectionLength : m_selectionStart,
                           m_caret == m_selectionStart ? -m_selectionLength : m_selectionLength);
    else
        edit->setCursorPosition(m_caret);
}
