#include "platform/ui/TypeAhead.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>

namespace {

// A key the window system delivered, as it delivered it.
using KeyEvent = std::array<char, sizeof(xcb_key_press_event_t)>;

// More held keys than this (a key held down under a box) are dropped.
constexpr std::size_t kMostHeld = 1000;
// Keys passed on whose delivery is awaited, at most.
constexpr std::size_t kMostPassed = 256;

// A modal window never painted takes keys after this many milliseconds.
constexpr int kLongestUnpainted = 1000;

const char *const kBlocked = "typeAheadBlocked";

class Keys : public QObject, public QAbstractNativeEventFilter {
public:
    Keys(xcb_connection_t *connection, QObject *parent) : QObject(parent), m_connection(connection)
    {
        // The marks: a property of a window of our own no one sees, changed
        // after what it marks, tells when the display has done that.
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        m_markWindow = xcb_generate_id(connection);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, 0, m_markWindow, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        static const char name[] = "ORGANIZER_KEYS_MARK";
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        m_markAtom = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(atom);
        xcb_flush(connection);
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &Keys::GiveHeld);
    }

    ~Keys() override
    {
        if (qApp)
            qApp->removeNativeEventFilter(this);
    }

    // Keys delivered to the window now are its own: it is on screen and no
    // key typed before waits for it.
    bool OwnKeys(const QWidget *window) const
    {
        const QWidget *top = window ? window->window() : nullptr;
        if (!top || !top->internalWinId())
            return true;
        return !m_unseen.contains(xcb_window_t(top->internalWinId())) && !HeldFor(top->windowHandle());
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
            return Hold(reinterpret_cast<const xcb_key_press_event_t *>(event), event->response_type & 0x80);
        case XCB_PROPERTY_NOTIFY: {
            const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (property->window != m_markWindow)
                return false;
            if (!m_marks.empty()) {
                const std::function<void()> marked = std::move(m_marks.front());
                m_marks.pop_front();
                marked();
            }
            return true;
        }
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
                watched->setProperty(kBlocked, event->type() == QEvent::WindowBlocked);
                if (event->type() == QEvent::WindowBlocked)
                    WillBeDropped(static_cast<QWindow *>(watched));
            }
            break;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (event->spontaneous() && watched->isWindowType() && Delivered(static_cast<QKeyEvent *>(event))) {
                event->accept(); // (a shortcut override taken: no shortcut runs)
                return true;
            }
            break;
        case QEvent::Show:
            if (!event->spontaneous())
                Shown(watched);
            break;
        case QEvent::Hide:
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                m_unseen.remove(xcb_window_t(static_cast<QWidget *>(watched)->internalWinId()));
            break;
        case QEvent::Paint:
            if (watched->isWidgetType())
                Painted(static_cast<QWidget *>(watched)->window());
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct Press {
        quint32 code, modifiers;
        quint64 time;
        bool operator==(const Press &) const = default;
    };

    struct Key {
        quint64 typed = 0;    // its place among the keys typed
        QPointer<QWindow> to; // the window it was typed for
        KeyEvent event;
        bool passed = false;  // held after it was passed on: Qt may yet deliver it
    };

    static QWindow *WindowOf(xcb_window_t id)
    {
        const QWindowList windows = QGuiApplication::allWindows();
        for (QWindow *window : windows) {
            if (window->handle() && xcb_window_t(window->winId()) == id)
                return window;
        }
        return nullptr;
    }

    static bool Blocked(const QWindow *window) { return window->property(kBlocked).toBool(); }

    // A modal window shown over another does not take keys until it is on
    // screen: they are the other's.
    void Shown(QObject *watched)
    {
        if (!watched->isWidgetType())
            return;
        auto *window = static_cast<QWidget *>(watched);
        const Qt::WindowType kind = window->windowType();
        if (!window->isWindow() || (kind != Qt::Window && kind != Qt::Dialog) || !window->isModal() ||
            !window->internalWinId())
            return;
        QWindow *over = QGuiApplication::focusWindow();
        if (!over || over == window->windowHandle())
            over = window->parentWidget() ? window->parentWidget()->window()->windowHandle() : nullptr;
        if (!over)
            return;
        const auto id = xcb_window_t(window->internalWinId());
        m_unseen.insert(id, over);
        m_painted.remove(id);
        // One that is never painted (covered whole) is on screen a while on.
        const QPointer<QWidget> shown = window;
        QTimer::singleShot(kLongestUnpainted, this, [this, shown] {
            if (shown)
                Painted(shown);
        });
    }

    // Its first paint reaches the display once the paint is over; the mark
    // goes after it.
    void Painted(QWidget *window)
    {
        const auto id = xcb_window_t(window->internalWinId());
        if (!m_unseen.contains(id) || m_painted.contains(id))
            return;
        m_painted.insert(id);
        QTimer::singleShot(0, this, [this, id] {
            Mark([this, id] {
                m_painted.remove(id);
                m_unseen.remove(id);
            });
        });
    }

    void Mark(std::function<void()> marked)
    {
        // (No name for the mark from the display: nothing to wait for.)
        if (m_markAtom == XCB_ATOM_NONE) {
            marked();
            return;
        }
        m_marks.push_back(std::move(marked));
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_markWindow, m_markAtom, XCB_ATOM_STRING, 8, 0,
                            nullptr);
        xcb_flush(m_connection);
    }

    bool Hold(const xcb_key_press_event_t *key, bool replayed)
    {
        QWindow *window = WindowOf(key->event);
        if (!window)
            return false;
        Key held{++m_typed, window, {}};
        std::memcpy(held.event.data(), key, held.event.size());
        if (const auto unseen = m_unseen.constFind(key->event); unseen != m_unseen.cend()) {
            if (!unseen.value())
                return false;
            held.to = unseen.value();
        } else if (!(Blocked(window) && !QApplication::activePopupWidget()) &&
                   (replayed || (!m_giving && !HeldFor(window)))) {
            // Passed on; the window system's queue may yet meet a modal
            // window that blocks it.
            m_passed.push_back(held);
            if (m_passed.size() > kMostPassed)
                m_passed.pop_front();
            return false;
        }
        Keep(held);
        return true;
    }

    // Keys passed on for a window a modal window now blocks, not yet
    // delivered, will be dropped: they are held.
    void WillBeDropped(const QWindow *window)
    {
        for (auto key = m_passed.begin(); key != m_passed.end();) {
            if (key->to == window) {
                Keep(*key);
                key = m_passed.erase(key);
            } else {
                ++key;
            }
        }
    }

    static bool Same(const Key &key, const QKeyEvent *event)
    {
        const auto *native = reinterpret_cast<const xcb_key_press_event_t *>(key.event.data());
        const bool press = (native->response_type & 0x7f) == XCB_KEY_PRESS;
        return press == (event->type() != QEvent::KeyRelease) && native->detail == event->nativeScanCode() &&
               native->state == event->nativeModifiers() && native->time == event->timestamp();
    }

    // A key reaches its window: it is no longer on its way (nor those passed
    // before it, which something else took). One held as a modal window
    // blocked its window, which Qt delivers after all (the modal window
    // gone before it), is kept held: true, it goes no further. A press
    // reaches its window twice (as a shortcut it may be, then as a key),
    // once a key: the second is no other press alike.
    bool Delivered(const QKeyEvent *event)
    {
        const Press press{event->nativeScanCode(), event->nativeModifiers(), event->timestamp()};
        const bool secondOfPress = event->type() == QEvent::KeyPress && m_lastPress == press;
        const bool kept = m_lastPressKept;
        m_lastPress = event->type() == QEvent::ShortcutOverride ? std::optional<Press>(press) : std::nullopt;
        m_lastPressKept = false;
        if (secondOfPress)
            return kept;
        for (auto key = m_passed.begin(); key != m_passed.end(); ++key) {
            if (Same(*key, event)) {
                m_passed.erase(m_passed.begin(), key + 1);
                return false;
            }
        }
        for (Key &key : m_held) {
            if (key.passed && Same(key, event)) {
                key.passed = false;
                m_lastPressKept = m_lastPress.has_value();
                return true;
            }
        }
        return false;
    }

    // Held in the order typed.
    void Keep(Key key)
    {
        if (m_held.size() >= kMostHeld)
            return;
        key.passed = m_passed.end() != std::find_if(m_passed.begin(), m_passed.end(),
                                                    [&key](const Key &passed) { return passed.typed == key.typed; });
        auto at = m_held.end();
        while (at != m_held.begin() && std::prev(at)->typed > key.typed)
            --at;
        m_held.insert(at, key);
    }

    bool HeldFor(const QWindow *window) const
    {
        return std::any_of(m_held.begin(), m_held.end(), [window](const Key &key) { return key.to == window; });
    }

    // It may take keys again: shown, on screen, nothing blocks it, and no
    // other window has the keyboard (with no window manager, a window
    // closed may leave the keyboard to none).
    bool TakesKeys(const QWindow *window) const
    {
        const QWindow *focus = QGuiApplication::focusWindow();
        return window->isVisible() && !Blocked(window) && !m_unseen.contains(xcb_window_t(window->winId())) &&
               (focus == window || !focus || !focus->isVisible());
    }

    // As the program waits for input: the keys held for windows that take
    // keys again go to them, in order, up to the first that does not.
    void GiveHeld()
    {
        if (m_giving || m_held.empty())
            return;
        bool given = false;
        while (!m_held.empty()) {
            Key &held = m_held.front();
            if (held.to && !TakesKeys(held.to))
                break;
            if (held.to) {
                auto *key = reinterpret_cast<xcb_key_press_event_t *>(held.event.data());
                key->event = xcb_window_t(held.to->winId());
                key->child = XCB_NONE;
                xcb_send_event(m_connection, 0, key->event, XCB_EVENT_MASK_NO_EVENT, held.event.data());
                given = true;
            }
            m_held.pop_front();
        }
        if (!given)
            return;
        // Until the keys given have come back, keys that follow wait.
        m_giving = true;
        Mark([this] { m_giving = false; });
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_markWindow = XCB_NONE;
    xcb_atom_t m_markAtom = XCB_ATOM_NONE;
    std::deque<std::function<void()>> m_marks;  // what each mark on its way marks
    QHash<xcb_window_t, QPointer<QWindow>> m_unseen; // modal windows not yet on screen: the window they were shown over
    QSet<xcb_window_t> m_painted;                   // those whose mark is on its way
    std::deque<Key> m_passed; // passed on, not yet seen delivered
    std::deque<Key> m_held;   // in the order typed
    quint64 m_typed = 0;      // keys the window system delivered
    std::optional<Press> m_lastPress; // the press that last reached its window as a shortcut
    bool m_lastPressKept = false;     // and was kept held
    bool m_giving = false;    // keys given are on their way back
};

QPointer<Keys> &keysHeld()
{
    static QPointer<Keys> keys;
    return keys;
}

} // namespace

void TypeAhead::Install()
{
    // Once for each application, when its window system is known.
    static const char *const settled = "typeAheadSettled";
    if (keysHeld() || !qobject_cast<QApplication *>(QCoreApplication::instance()) ||
        QGuiApplication::platformName().isEmpty() || qApp->property(settled).toBool())
        return;
    qApp->setProperty(settled, true);
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    keysHeld() = new Keys(x11->connection(), qApp);
}

bool TypeAhead::TakesKeys(const QWidget *window)
{
    return !keysHeld() || keysHeld()->OwnKeys(window);
}
