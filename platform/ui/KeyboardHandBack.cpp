#include "platform/ui/KeyboardHandBack.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

class Hand : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        const Qt::WindowType kind = window->windowType();
        if (!window->isWindow() || (kind != Qt::Window && kind != Qt::Dialog))
            return false;
        if (type == QEvent::Show) {
            if (QWidget *over = QApplication::activeWindow(); over && over != window)
                m_shownOver.insert(window, over);
            return false;
        }
        const QPointer<QWidget> over = m_shownOver.take(window);
        QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : over.data();
        QWidget *active = QApplication::activeWindow();
        // Not from a third window that has it; the owner asks again even when
        // it seems active (the closing window's own activation may be on its
        // way).
        if (owner && owner != window && owner->isVisible() && (!active || active == window || active == owner))
            owner->activateWindow();
        return false;
    }

private:
    QHash<QWidget *, QPointer<QWidget>> m_shownOver;
};

QPointer<Hand> &installed()
{
    static QPointer<Hand> hand;
    return hand;
}

void installHand() { KeyboardHandBack::Install(); }

} // namespace

void KeyboardHandBack::Install()
{
    if (installed() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    installed() = new Hand(qApp);
    qApp->installEventFilter(installed());
}

Q_COREAPP_STARTUP_FUNCTION(installHand)
