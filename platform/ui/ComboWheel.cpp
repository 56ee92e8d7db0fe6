#include "platform/ui/ComboWheel.h"
#include "platform/ui/ComboTypeAhead.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace ComboWheel {

namespace {

// The drop-down list a widget is, or is part of (an editable list's box).
QComboBox *ListOf(QObject *watched)
{
    if (auto *combo = qobject_cast<QComboBox *>(watched))
        return combo;
    auto *widget = qobject_cast<QWidget *>(watched);
    return widget ? qobject_cast<QComboBox *>(widget->parentWidget()) : nullptr;
}

// The application's filter for its lists: the wheel's rule and typing's.
class Guard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return Filter(watched, event) || ComboTypeAhead::Filter(watched, event);
    }
};

} // namespace

bool Filter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Polish && event->type() != QEvent::Wheel)
        return false;
    QComboBox *combo = ListOf(watched);
    if (!combo)
        return false;
    if (event->type() == QEvent::Polish) {
        // A click or the keyboard gives a list the focus, the wheel does not.
        if (watched == combo && (combo->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            combo->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    const QWidget *focused = QApplication::focusWidget();
    if (focused && (focused == combo || combo->isAncestorOf(focused)))
        return false;
    // Unseen by the list, the wheel goes on to what holds it.
    event->ignore();
    return true;
}

} // namespace ComboWheel

namespace {

void InstallComboWheelGuard()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        qApp->installEventFilter(new ComboWheel::Guard(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallComboWheelGuard)
