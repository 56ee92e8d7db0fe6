#include "platform/ui/KeyboardHandBack.h"

#include "platform/ui/KeyboardTaken.h"
#include "platform/ui/TypeAhead.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

void InstallTypeAhead();

class Hand : public QObject {
public:
    using QObject::QObject;

    QWidget *Keyboard() const { return m_keyboard; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // (A window made active by the window system is told spontaneously;
        // one shown or hidden by it, as it is minimized, is no close.)
        if (type != QEvent::WindowActivate && ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous()))
            return false;
        if (!watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        const Qt::WindowType kind = window->windowType();
        if (!window->isWindow() || (kind != Qt::Window && kind != Qt::Dialog))
            return false;
        if (type == QEvent::WindowActivate) {
            // (A closed window's activation that arrives late is no move.)
            if (!window->isVisible())
                return false;
            m_keyboard = window;
            ++m_moves;
        } else if (type == QEvent::Show) {
            // The window system is known by now.
            InstallTypeAhead();
            ++m_moves;
            if (!m_over.contains(window))
                connect(window, &QObject::destroyed, this, [this, window] { m_over.remove(window); });
            m_over.insert(window, m_keyboard != window ? m_keyboard : QPointer<QWidget>());
            m_shown = window;
        } else if (m_keyboard == window || m_shown == window) {
            // It had the keyboard as it closed (its activation is cleared
            // before its hide event), or the keyboard was on its way to it.
            const QPointer<QWidget> owner = Owner(window);
            const QPointer<QWidget> closed = window;
            const quint64 moves = m_moves;
            // The keyboard is on its way to the owner: a window shown before
            // it arrives (a notice as a form closes, the form gone by the
            // time the notice closes) is shown over the owner.
            m_keyboard = owner;
            // A dialog (a box answered with a key, the next keys on their
            // way) gives it at once; every window once its close is handled
            // (the code that closed a form may open the next at once), also
            // for an activation of the closed window that came late.
            if (qobject_cast<QDialog *>(window))
                GiveBack(owner, closed, moves);
            QTimer::singleShot(0, this, [this, owner, closed, moves] { GiveBack(owner, closed, moves); });
        }
        return false;
    }

private:
    // The first shown window up the chain of those `window` was shown over.
    QWidget *Owner(QWidget *window) const
    {
        for (int depth = 0; window && depth < 32; ++depth) {
            QWidget *over = window->parentWidget() ? window->parentWidget()->window() : m_over.value(window).data();
            if (over && over != window && over->isVisible())
                return over;
            window = over;
        }
        return nullptr;
    }

    void GiveBack(const QPointer<QWidget> &owner, const QPointer<QWidget> &closed, quint64 moves)
    {
        // A window shown or activated since the close keeps the keyboard.
        if (!owner || !owner->isVisible() || moves != m_moves)
            return;
        // Nor from a third window that has it; the owner asks again even when
        // it seems to have it (the closed window's own activation may be on
        // its way).
        if (QWidget *active = QApplication::activeWindow();
            active && active != closed && active != owner && active->isVisible())
            return;
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != owner && modal != closed)
            return;
        owner->activateWindow();
        // At once from the server: a key typed before the window manager
        // moves the keyboard would go to the closed window's place.
        KeyboardTaken::Take(owner);
    }

    QHash<QWidget *, QPointer<QWidget>> m_over; // the window each was shown over
    QPointer<QWidget> m_keyboard;               // the window that last took the keyboard, or is to get it back
    QPointer<QWidget> m_shown;                  // the window shown last
    quint64 m_moves = 0;                        // windows shown or activated
};

QPointer<Hand> &installed()
{
    static QPointer<Hand> hand;
    return hand;
}

void InstallTypeAhead()
{
    TypeAhead::Install([]() -> QWindow * {
        const QWidget *holder = KeyboardHandBack::Holder();
        return holder ? holder->windowHandle() : nullptr;
    });
}

void installHand() { KeyboardHandBack::Install(); }

} // namespace

void KeyboardHandBack::Install()
{
    if (installed() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    installed() = new Hand(qApp);
    qApp->installEventFilter(installed());
    InstallTypeAhead();
}

QWidget *KeyboardHandBack::Holder() { return installed() ? installed()->Keyboard() : nullptr; }

Q_COREAPP_STARTUP_FUNCTION(installHand)

void KeyboardHandBack::OtherProgramClosed(quint64 window)
{
    QWidget *holder = Holder();
    if (!holder || !holder->isVisible())
        return;
    // (Asked once: the closed window may lose it between two questions.)
    const bool closedHasIt = window != 0 && KeyboardTaken::ServerFocus() == window;
    if (!closedHasIt && !KeyboardTaken::Nowhere())
        return;
    KeyboardTaken::ToFront(holder);
}
