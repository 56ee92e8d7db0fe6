#include "platform/ui/TypeAhead.h"

#include "platform/ui/BoxKeyGuard.h"
#include "platform/ui/KeyboardHandBack.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <optional>

namespace {

const char *const kTypeAheadBlocked = "typeAheadBlocked";

// Keys passed on whose delivery is awaited, at most.
constexpr std::size_t kTypeAheadMostPassed = 256;

struct TypedPress {
    quint32 code, modifiers;
    quint64 time;
    bool operator==(const TypedPress &) const = default;
};

struct TypedKey {
    quint64 typed = 0; // its place among the keys typed
    std::array<char, sizeof(xcb_key_press_event_t)> event{};
    QPointer<QWindow> to;   // the window Qt delivers it to, when passed on
    bool mayArrive = false; // passed on before its window was blocked or hidden: Qt may still deliver it

    const xcb_key_press_event_t *native() const
    {
        return reinterpret_cast<const xcb_key_press_event_t *>(event.data());
    }
    bool press() const { return (native()->response_type & 0x7f) == XCB_KEY_PRESS; }
    bool Same(const xcb_key_press_event_t *other) const
    {
        return press() == ((other->response_type & 0x7f) == XCB_KEY_PRESS) && native()->detail == other->detail &&
               native()->state == other->state && native()->time == other->time;
    }
    bool Same(const QKeyEvent *key) const
    {
        return press() == (key->type() != QEvent::KeyRelease) && native()->detail == key->nativeScanCode() &&
               native()->state == key->nativeModifiers() && native()->time == key->timestamp();
    }
};

class KeyRouter : public QObject, public QAbstractNativeEventFilter {
public:
    KeyRouter(xcb_connection_t *connection, QObject *parent) : QObject(parent), m_connection(connection)
    {
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &KeyRouter::Idle);
    }

    ~KeyRouter() override
    {
        if (qApp)
            qApp->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
            return Arrived(reinterpret_cast<const xcb_key_press_event_t *>(event), event->response_type & 0x80);
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT:
            Focused(reinterpret_cast<const xcb_focus_in_event_t *>(event));
            return false;
        default:
            return false;
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::WindowBlocked:
        case QEvent::WindowUnblocked:
            if (watched->isWindowType()) {
                watched->setProperty(kTypeAheadBlocked, event->type() == QEvent::WindowBlocked);
                if (event->type() == QEvent::WindowBlocked)
                    WillBeDropped(static_cast<QWindow *>(watched));
            }
            break;
        case QEvent::Hide:
            if (watched->isWindowType())
                WillBeDropped(static_cast<QWindow *>(watched));
            break;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (event->spontaneous() && watched->isWindowType() && Delivered(static_cast<QKeyEvent *>(event))) {
                event->accept(); // (a shortcut override taken: no shortcut runs)
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    static QWindow *WindowOf(xcb_window_t id)
    {
        const QWindowList windows = QGuiApplication::allWindows();
        for (QWindow *window : windows) {
            if (window->handle() && xcb_window_t(window->winId()) == id)
                return window;
        }
        return nullptr;
    }

    static bool Blocked(const QWindow *window) { return window->property(kTypeAheadBlocked).toBool(); }

    // The window Qt sends the server's keys to, as Qt keeps it: the one
    // that took the keyboard (a window a modal window blocks never does),
    // none once it is lost.
    void Focused(const xcb_focus_in_event_t *focus)
    {
        if (focus->detail == XCB_NOTIFY_DETAIL_POINTER)
            return;
        if ((focus->response_type & 0x7f) == XCB_FOCUS_OUT) {
            m_focus = nullptr;
            return;
        }
        if (QWindow *window = WindowOf(focus->event); window && !Blocked(window))
            m_focus = window;
        if (!m_queue.empty())
            GiveLater();
    }

    // The window Qt delivers `key` to.
    QWindow *Receiver(const xcb_key_press_event_t *key) const
    {
        return m_focus ? m_focus.data() : WindowOf(key->event);
    }
    static bool Takes(const QWindow *window) { return window && window->isVisible() && !Blocked(window); }

    // The window that has the focus now: a pop-up open (a menu, a list),
    // else the modal window in front, else the focus window, else the one
    // the keyboard is on its way back to.
    static QWindow *FocusNow()
    {
        if (const QWidget *popup = QApplication::activePopupWidget(); popup && Takes(popup->windowHandle()))
            return popup->windowHandle();
        if (QWindow *modal = QGuiApplication::modalWindow(); modal && modal->isVisible())
            return modal;
        if (QWindow *focus = QGuiApplication::focusWindow(); Takes(focus))
            return focus;
        const QWidget *holder = KeyboardHandBack::Holder();
        QWindow *window = holder ? holder->windowHandle() : nullptr;
        return Takes(window) ? window : nullptr;
    }

    bool Arrived(const xcb_key_press_event_t *native, bool sent)
    {
        TypedKey key;
        std::memcpy(key.event.data(), native, key.event.size());
        // One of those sent on comes back; those sent before it were taken
        // by no one.
        const auto back = sent ? std::find_if(m_sent.begin(), m_sent.end(),
                                              [native](const TypedKey &on) { return on.Same(native); })
                               : m_sent.end();
        const bool ours = back != m_sent.end();
        if (ours) {
            key.typed = back->typed;
            m_sent.erase(m_sent.begin(), back + 1);
        } else {
            key.typed = ++m_typed;
        }
        // Keys typed after keys on their way to the focus go behind them.
        const bool behind = !ours && (!m_queue.empty() || !m_sent.empty());
        key.to = Receiver(native);
        if (behind || !Takes(key.to)) {
            Queue(key);
            // (Each key typed meanwhile asks the keyboard for the focus again.)
            if (!ours)
                m_asked = nullptr;
            GiveLater();
            return true;
        }
        m_passed.push_back(key);
        if (m_passed.size() > kTypeAheadMostPassed)
            m_passed.pop_front();
        return false;
    }

    // In the order typed.
    void Queue(const TypedKey &key)
    {
        auto at = m_queue.end();
        while (at != m_queue.begin() && std::prev(at)->typed > key.typed)
            --at;
        m_queue.insert(at, key);
    }

    // A window Qt was to deliver keys passed on to no longer takes them (a
    // modal window blocks it, or it is hidden): Qt would drop them.
    void WillBeDropped(const QWindow *window)
    {
        bool dropped = false;
        for (auto key = m_passed.begin(); key != m_passed.end();) {
            if (key->to && key->to != window) {
                ++key;
                continue;
            }
            key->mayArrive = true;
            Queue(*key);
            key = m_passed.erase(key);
            dropped = true;
        }
        if (dropped)
            GiveLater();
    }

    // A key reaches its window: those passed on before it were taken by no
    // window (an input method's). One queued for the focus, or dropped by a
    // message box, since, which Qt delivers after all (the modal window
    // gone first), goes no further.
    bool Delivered(const QKeyEvent *event)
    {
        // A press reaches its window twice, as a shortcut it may be, then as
        // a key: once a key.
        const TypedPress press{event->nativeScanCode(), event->nativeModifiers(), event->timestamp()};
        const bool again = event->type() == QEvent::KeyPress && m_overridden == press;
        m_overridden = event->type() == QEvent::ShortcutOverride ? std::optional<TypedPress>(press) : std::nullopt;
        if (again)
            return m_overriddenKept;
        m_overriddenKept = false;
        for (std::deque<TypedKey> *keys : {&m_queue, &m_dropped}) {
            for (TypedKey &key : *keys) {
                if (key.mayArrive && key.Same(event)) {
                    key.mayArrive = false;
                    m_overriddenKept = m_overridden.has_value();
                    return true;
                }
            }
        }
        for (auto key = m_passed.begin(); key != m_passed.end(); ++key) {
            if (key->Same(event)) {
                m_passed.erase(m_passed.begin(), key + 1);
                break;
            }
        }
        return false;
    }

    // As the program waits for input, Qt holds no key it was passed.
    void Idle()
    {
        m_passed.clear();
        m_dropped.clear();
        for (TypedKey &key : m_queue)
            key.mayArrive = false;
        Give();
    }

    void GiveLater()
    {
        if (m_givePosted)
            return;
        m_givePosted = true;
        QMetaObject::invokeMethod(this, [this] {
            m_givePosted = false;
            Give();
        }, Qt::QueuedConnection);
    }

    // The keys waiting go, in order, to the window that has the focus, once
    // those sent before have come back.
    void Give()
    {
        if (m_queue.empty() || !m_sent.empty())
            return;
        QWindow *to = FocusNow();
        if (!to) {
            // Nothing of the program's takes keys.
            QApplication::beep();
            m_queue.clear();
            return;
        }
        // A message box takes none typed before it was on screen.
        for (auto key = m_queue.begin(); key != m_queue.end();) {
            const auto *native = key->native();
            if (BoxKeyGuard::Drops(to, key->press() ? QEvent::KeyPress : QEvent::KeyRelease, native->detail,
                                   native->time)) {
                if (key->mayArrive)
                    m_dropped.push_back(*key);
                key = m_queue.erase(key);
            } else {
                ++key;
            }
        }
        // It is given the keyboard first; the keys go once Qt sends keys
        // there (a pop-up takes those of any window Qt sends them to).
        const bool popup = QApplication::activePopupWidget() && Takes(m_focus);
        if (m_focus != to && !popup) {
            if (m_asked != to) {
                m_asked = to;
                to->requestActivate();
            }
            return;
        }
        for (TypedKey &key : m_queue) {
            auto *native = reinterpret_cast<xcb_key_press_event_t *>(key.event.data());
            native->event = xcb_window_t(to->winId());
            native->child = XCB_NONE;
            xcb_send_event(m_connection, 0, native->event, XCB_EVENT_MASK_NO_EVENT, key.event.data());
            key.mayArrive = false;
            m_sent.push_back(key);
        }
        m_queue.clear();
        xcb_flush(m_connection);
    }

    xcb_connection_t *m_connection;
    QPointer<QWindow> m_focus; // where Qt sends the server's keys
    QPointer<QWindow> m_asked; // the window given the keyboard for the keys waiting
    std::deque<TypedKey> m_passed;  // passed on to Qt, not yet seen delivered
    std::deque<TypedKey> m_queue;   // for the focus, in the order typed
    std::deque<TypedKey> m_sent;    // sent on to the focus, on their way back
    std::deque<TypedKey> m_dropped; // dropped by a message box, which Qt may still deliver
    quint64 m_typed = 0;            // keys the server sent
    std::optional<TypedPress> m_overridden; // the press that last reached its window as a shortcut
    bool m_overriddenKept = false;          // and went no further
    bool m_givePosted = false;
};

QPointer<KeyRouter> &router()
{
    static QPointer<KeyRouter> keys;
    return keys;
}

} // namespace

void TypeAhead::Install()
{
    // Once the window system is known.
    if (router() || !qobject_cast<QApplication *>(QCoreApplication::instance()) ||
        QGuiApplication::platformName().isEmpty())
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection())
        router() = new KeyRouter(x11->connection(), qApp);
}
