#include "platform/ui/TypeAhead.h"

#include "platform/ui/KeyRule.h"
#include "platform/ui/KeyboardTaken.h"
#include "platform/ui/X11KeyText.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <set>
#include <utility>

namespace {

struct TypedPress {
    quint32 code, modifiers;
    quint64 time;
    bool operator==(const TypedPress &) const = default;
};

class KeyAdapter : public QObject, public QAbstractNativeEventFilter {
public:
    KeyAdapter(xcb_connection_t *connection, std::function<QWindow *()> keyboardGoingTo, QObject *parent)
        : QObject(parent), m_connection(connection), m_goingTo(std::move(keyboardGoingTo)), m_keyText(connection)
    {
        m_clock.start();
        m_pump.setSingleShot(true);
        connect(&m_pump, &QTimer::timeout, this, &KeyAdapter::Pump);
        qApp->installEventFilter(this);
        if (m_connection) {
            OpenMark();
            qApp->installNativeEventFilter(this);
        }
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &KeyAdapter::Idle);
    }

    ~KeyAdapter() override
    {
        if (qApp && m_connection)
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
            m_lastTime = reinterpret_cast<const xcb_key_press_event_t *>(event)->time;
            return Arrived(reinterpret_cast<const xcb_key_press_event_t *>(event), event->response_type & 0x80);
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
            m_lastTime = reinterpret_cast<const xcb_button_press_event_t *>(event)->time;
            return false;
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT:
            Focused(reinterpret_cast<const xcb_focus_in_event_t *>(event));
            return false;
        case XCB_PROPERTY_NOTIFY:
            return Marked(reinterpret_cast<const xcb_property_notify_event_t *>(event));
        case XCB_EXPOSE:
            Exposed(reinterpret_cast<const xcb_expose_event_t *>(event)->window);
            return false;
        case XCB_MAPPING_NOTIFY:
            m_keyText.MapChanged();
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
                if (event->type() == QEvent::WindowBlocked)
                    m_rule.Blocked(watched);
                else
                    m_rule.Unblocked(watched);
                PumpLater();
            }
            break;
        case QEvent::Show:
            if (watched->isWindowType()) {
                Watch(watched);
                m_rule.Shown(watched);
            } else if (!event->spontaneous()) {
                BoxShown(watched);
            }
            break;
        case QEvent::Hide:
            if (watched->isWindowType()) {
                m_rule.Closed(watched);
                PumpLater();
            }
            break;
        case QEvent::Paint:
            if (!m_boxes.empty() && watched->isWidgetType())
                Painted(static_cast<QWidget *>(watched)->window()->windowHandle());
            break;
        case QEvent::Shortcut:
            if (auto *action = qobject_cast<QAction *>(watched)) {
                auto *shortcut = static_cast<QShortcutEvent *>(event);
                return !shortcut->isAmbiguous() && action->isEnabled() && Command(action, shortcut);
            }
            if (!static_cast<const QShortcutEvent *>(event)->isAmbiguous())
                Pressing(qobject_cast<QAbstractButton *>(watched));
            break;
        case QEvent::KeyPress:
            if (qobject_cast<QMenu *>(watched) && !m_commanding)
                return Command(watched, event);
            if (auto *box = qobject_cast<QMessageBox *>(watched))
                Pressing(LetterOf(*box, static_cast<const QKeyEvent *>(event)));
            [[fallthrough]];
        case QEvent::ShortcutOverride:
        case QEvent::KeyRelease:
            if (watched->isWindowType() && !Delivered(watched, static_cast<QKeyEvent *>(event))) {
                event->accept(); // (a shortcut override taken: no shortcut runs)
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

public:
    bool TakesTyping(const QWindow *window) const { return m_rule.TakesTyping(window, Now()); }

    quint32 LastTime() const { return m_lastTime; }

    void OtherProgramShowing(TypeAhead::OtherProgram program)
    {
        m_program = std::move(program);
        m_keyboardLeft = false;
        ++m_showings;
        m_rule.OtherProgramOpening(Now());
        PumpLater();
    }

    // Its window has the keyboard: under X the keys typed before that have
    // come once a mark made now comes back (the server sends a program its
    // events in order).
    void OtherProgramShown()
    {
        if (!m_connection || m_markWindow == XCB_NONE) {
            OtherProgramCaughtUp();
            return;
        }
        m_marks.push_back({nullptr, m_showings});
        Mark();
    }

    void OtherProgramTook(quint64 count) { m_rule.OtherProgramTook(count); }

    void OtherProgramClosed()
    {
        m_program = {};
        m_rule.OtherProgramClosed(Now());
        PumpLater();
    }

    void OtherProgramStartedAgain()
    {
        m_rule.OtherProgramStartedAgain(Now());
        PumpLater();
    }

    void OtherProgramGone()
    {
        m_rule.OtherProgramGone();
        PumpLater();
    }

private:
    KeyRule::Clock Now() const { return KeyRule::Clock(m_clock.elapsed()); }

    QWindow *WindowOf(xcb_window_t id) const
    {
        const QWindowList windows = QGuiApplication::allWindows();
        for (QWindow *window : windows) {
            if (window->handle() && xcb_window_t(window->winId()) == id)
                return window;
        }
        return nullptr;
    }

    // The window that has the focus now: a pop-up open (a menu, a list),
    // else the modal window in front, else the focus window, else the one
    // the keyboard is on its way back to.
    QWindow *FocusNow() const
    {
        const auto takes = [](const QWindow *window) { return window && window->isVisible(); };
        if (const QWidget *popup = QApplication::activePopupWidget(); popup && popup->windowHandle() &&
                                                                       popup->windowHandle()->isVisible())
            return popup->windowHandle();
        if (QWindow *modal = QGuiApplication::modalWindow(); modal && modal->isVisible())
            return modal;
        if (QWindow *focus = QGuiApplication::focusWindow(); takes(focus))
            return focus;
        QWindow *window = m_goingTo ? m_goingTo() : nullptr;
        return takes(window) ? window : nullptr;
    }

    // The window the server sends keys to.
    void Focused(const xcb_focus_in_event_t *focus)
    {
        if (focus->detail == XCB_NOTIFY_DETAIL_POINTER)
            return;
        const bool in = (focus->response_type & 0x7f) == XCB_FOCUS_IN;
        QWindow *window = in ? WindowOf(focus->event) : nullptr;
        m_rule.KeyboardAt(window);
        // While keys are typed for another program's window, the keyboard
        // gone from the program's windows to another program's window (the
        // server says which), or gone and back in one (a click back): every
        // key typed before has come, those after are the window system's to
        // send. (A menu's grab of the keyboard is no move.)
        if (m_rule.TypingForOtherProgram() && focus->mode == XCB_NOTIFY_MODE_NORMAL) {
            if (!in && (focus->detail == XCB_NOTIFY_DETAIL_NONLINEAR ||
                        focus->detail == XCB_NOTIFY_DETAIL_NONLINEAR_VIRTUAL)) {
                m_keyboardLeft = true;
                if (KeyboardWithAnotherProgram())
                    OtherProgramCaughtUp();
            } else if (in && window && std::exchange(m_keyboardLeft, false)) {
                OtherProgramCaughtUp();
            }
        }
        if (m_rule.Waiting())
            PumpLater();
    }

    // Whether the server sends the keys to a window of another program now
    // (not to none in particular).
    bool KeyboardWithAnotherProgram() const
    {
        const quint32 at = KeyboardTaken::ServerFocus();
        return at != 0 && !WindowOf(at);
    }

    bool Arrived(const xcb_key_press_event_t *native, bool sent)
    {
        KeyRule::Key key;
        key.code = native->detail;
        key.modifiers = native->state;
        key.press = (native->response_type & 0x7f) == XCB_KEY_PRESS;
        key.time = native->time;
        key.reached = WindowOf(native->event);
        if (key.press) {
            key.typed = m_keyText.SymbolOf(native->detail, native->state) == X11KeyText::F1
                            ? KeyRule::Help
                            : m_keyText.Typed(native->detail, native->state);
        }
        const KeyRule::Answer answer = m_rule.Arrived(key, sent, Now());
        switch (answer.way) {
        case KeyRule::Way::Give:
            return false;
        case KeyRule::Way::Drop:
            if (answer.beep)
                QApplication::beep();
            return true;
        case KeyRule::Way::Wait:
            PumpLater();
            return true;
        }
        return false;
    }

    // A key reaches its window. A press reaches it twice, as a shortcut it
    // may be, then as a key: judged once.
    bool Delivered(QObject *window, const QKeyEvent *event)
    {
        const TypedPress press{event->nativeScanCode(), event->nativeModifiers(), event->timestamp()};
        const bool again = event->type() == QEvent::KeyPress && m_overridden == press;
        m_overridden = event->type() == QEvent::ShortcutOverride ? std::optional<TypedPress>(press) : std::nullopt;
        if (again)
            return m_overriddenTaken;
        KeyRule::Key key;
        key.code = event->nativeScanCode();
        key.modifiers = event->nativeModifiers();
        key.press = event->type() != QEvent::KeyRelease;
        key.repeat = event->isAutoRepeat();
        key.time = event->timestamp();
        key.reached = window;
        if (key.press && event->key() == Qt::Key_F1)
            key.typed = KeyRule::Help;
        else if (key.press && !event->text().isEmpty())
            key.typed = event->text().at(0).unicode();
        const bool taken = m_rule.Delivered(window, key, Now());
        if (!taken && key.press && !m_connection)
            QApplication::beep();
        m_overriddenTaken = taken;
        return taken;
    }

    // The button a message box presses for `key`: its letter typed alone.
    static QAbstractButton *LetterOf(const QMessageBox &box, const QKeyEvent *key)
    {
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            return nullptr;
        const QList<QAbstractButton *> buttons = box.buttons();
        for (QAbstractButton *button : buttons) {
            const QKeySequence shortcut = button->shortcut();
            if (!shortcut.isEmpty() && shortcut[0].key() == key->key())
                return button;
        }
        return nullptr;
    }

    // A button's letter (Alt and it, or in a message box alone) shows the
    // press a while and clicks it then: the keys typed meanwhile wait for
    // the click.
    void Pressing(QAbstractButton *button)
    {
        if (!button || !button->isEnabled() || !button->isVisible() || m_pressing.count(button))
            return;
        QWindow *window = button->window()->windowHandle();
        if (!window)
            return;
        m_pressing.insert(button);
        m_rule.Pressing(window, Now());
        const auto pressed = [this, button, window = QPointer<QWindow>(window)] {
            m_pressing.erase(button);
            if (window)
                m_rule.Pressed(window);
            PumpLater();
        };
        connect(button, &QAbstractButton::released, this, pressed, Qt::SingleShotConnection);
        connect(button, &QObject::destroyed, this, [this, button] { m_pressing.erase(button); },
                Qt::SingleShotConnection);
    }

    // A command's shortcut (Ctrl+N), or a key on an open menu (N of File),
    // runs it here: the keys typed while it runs wait, also after a question
    // it asks on the way, and go where the focus is once it has run (the
    // window it opened or the form it showed).
    bool Command(QObject *target, QEvent *event)
    {
        QWidget *active = QApplication::activeWindow();
        QWindow *window = active ? active->windowHandle() : nullptr;
        if (!window || m_commanding)
            return false;
        const QPointer<QWindow> ran = window;
        m_rule.Commanding(window);
        {
            const QScopedValueRollback commanding(m_commanding, true);
            QCoreApplication::sendEvent(target, event);
        }
        if (ran)
            m_rule.Commanded(ran);
        PumpLater();
        return true;
    }

    // As the program waits for input, Qt holds no key it was given.
    void Idle()
    {
        m_rule.Idle();
        if (m_rule.Waiting() && !m_pump.isActive())
            Pump();
    }

    void PumpLater()
    {
        if (m_pumpPosted)
            return;
        m_pumpPosted = true;
        QMetaObject::invokeMethod(this, [this] {
            m_pumpPosted = false;
            Pump();
        }, Qt::QueuedConnection);
    }

    // The rule's answers for the keys waiting, carried out.
    void Pump()
    {
        QWindow *focus = FocusNow();
        const bool popup = focus && QApplication::activePopupWidget() &&
                           QApplication::activePopupWidget()->windowHandle() == focus;
        const KeyRule::Pumped out = m_rule.Pump(focus, Now(), popup);
        if (out.ask)
            focus->requestActivate();
        if (out.force && m_connection) {
            xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(focus->winId()),
                                XCB_CURRENT_TIME);
        }
        bool beeped = false;
        for (const KeyRule::Given &given : out.keys) {
            if (given.answer.way == KeyRule::Way::Give && given.answer.to == KeyRule::OtherProgram) {
                if (m_program.take)
                    m_program.take(given.key.typed);
            } else if (given.answer.way == KeyRule::Way::Give && m_connection) {
                Send(given.key, xcb_window_t(focus->winId()));
            } else if (given.answer.beep && !beeped) {
                QApplication::beep();
                beeped = true;
            }
        }
        // Behind the keys given on: those not back before it were lost.
        if (out.trip && m_markWindow != XCB_NONE) {
            m_marks.push_back({nullptr, 0, out.trip});
            Mark();
        }
        if (m_connection)
            xcb_flush(m_connection);
        if (out.again)
            m_pump.start(int(*out.again > Now() ? *out.again - Now() : 0));
        if (out.otherProgramCaughtUp && m_program.caughtUp)
            m_program.caughtUp();
        // Told once the keys are done with, from the event loop.
        if (out.otherProgramLost) {
            if (auto lost = std::exchange(m_program, {}).lost)
                QTimer::singleShot(0, this, std::move(lost));
        }
    }

    void OtherProgramCaughtUp()
    {
        m_rule.OtherProgramOpened();
        Pump();
    }

    // Through the server, to the window Qt sends its keys to.
    void Send(const KeyRule::Key &key, xcb_window_t to)
    {
        xcb_key_press_event_t native{};
        native.response_type = key.press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        native.detail = xcb_keycode_t(key.code);
        native.time = xcb_timestamp_t(key.time);
        native.root = m_root;
        native.event = to;
        native.child = XCB_NONE;
        native.state = quint16(key.modifiers);
        native.same_screen = 1;
        xcb_send_event(m_connection, 0, native.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&native));
    }

    // The rule forgets a window once it is destroyed.
    void Watch(QObject *window)
    {
        if (!m_watched.insert(window).second)
            return;
        connect(window, &QObject::destroyed, this, [this, window] {
            m_watched.erase(window);
            m_boxes.erase(window);
            m_marking.erase(window);
            m_painted.erase(window);
            m_exposed.erase(window);
            m_rule.Forget(window);
        });
    }

    void BoxShown(QObject *watched)
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        QWindow *window = box && box->isWindow() ? box->windowHandle() : nullptr;
        if (!window)
            return;
        Watch(window);
        m_boxes.insert(window);
        m_marking.erase(window);
        m_painted.erase(window);
        m_exposed.erase(window);
        m_rule.BoxShown(window);
    }

    // A box is on screen once it is painted and, under X, the server shows
    // it: the window viewable, an Expose of its own sent. (The toolkit takes
    // the window's map for an exposure and paints it, but a window manager
    // may map a window inside its frame a while before the frame, longer on
    // a busy machine: the box is not seen then.) The paint reaches the
    // display once its handler has returned.
    void Painted(QWindow *window)
    {
        if (!m_boxes.count(window) || m_marking.count(window))
            return;
        m_painted.insert(window);
        if (m_connection && !m_exposed.count(window))
            return;
        m_marking.insert(window);
        QTimer::singleShot(0, this, [this, shown = QPointer<QWindow>(window)] { MarkBox(shown); });
    }

    void Exposed(xcb_window_t id)
    {
        if (m_boxes.empty())
            return;
        QWindow *window = WindowOf(id);
        if (!window || !m_boxes.count(window) || !m_exposed.insert(window).second)
            return;
        if (m_painted.count(window))
            Painted(window);
    }

    void MarkBox(const QPointer<QWindow> &window)
    {
        if (!window)
            return;
        if (!m_connection || m_markWindow == XCB_NONE) {
            m_rule.BoxPainted(window, Now());
            return;
        }
        m_marks.push_back({window, 0});
        Mark();
    }

    void Mark()
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_markWindow, m_markAtom, XCB_ATOM_STRING, 8, 0,
                            nullptr);
        xcb_flush(m_connection);
    }

    bool Marked(const xcb_property_notify_event_t *property)
    {
        if (property->window != m_markWindow)
            return false;
        if (!m_marks.empty()) {
            const Marking mark = m_marks.front();
            m_marks.pop_front();
            if (mark.trip) {
                m_rule.TripBack(mark.trip);
                PumpLater();
            } else if (mark.showing) {
                if (mark.showing == m_showings)
                    OtherProgramCaughtUp();
            } else if (mark.box) {
                m_rule.BoxOnScreen(mark.box, property->time, Now());
            }
        }
        return true;
    }

    // The mark: a property of a window of our own no one sees, changed
    // after a box's first paint (or as another program's window takes the
    // keyboard, or behind keys given on), comes back with the server's
    // time, behind every event the server sent before.
    void OpenMark()
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_root = screen->root;
        static const char name[] = "ORGANIZER_BOX_SHOWN";
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name), nullptr);
        if (!atom)
            return;
        m_markAtom = atom->atom;
        std::free(atom);
        m_markWindow = xcb_generate_id(m_connection);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, 0, m_markWindow, m_root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_flush(m_connection);
        m_rule.TripsMarked();
    }

    KeyRule m_rule;
    QElapsedTimer m_clock;
    QTimer m_pump;
    bool m_pumpPosted = false;
    bool m_commanding = false; // a command running by its key
    xcb_connection_t *m_connection;
    std::function<QWindow *()> m_goingTo;
    std::optional<TypedPress> m_overridden; // the press that last reached its window as a shortcut
    bool m_overriddenTaken = true;          // and whether it went on
    std::set<QObject *> m_watched;          // windows shown, until destroyed
    std::set<QObject *> m_pressing;         // buttons whose shortcut's click is on its way
    std::set<QObject *> m_boxes;            // message boxes' windows
    std::set<QObject *> m_marking;          // on screen, their mark on its way
    std::set<QObject *> m_painted;          // painted by the toolkit
    std::set<QObject *> m_exposed;          // shown by the X server
    struct Marking {
        QPointer<QWindow> box; // a box on screen
        quint64 showing;       // or another program's window with the keyboard, asked for that time
        quint64 trip = 0;      // or keys given on
    };
    std::deque<Marking> m_marks; // the marks on their way
    xcb_window_t m_root = XCB_NONE;
    TypeAhead::OtherProgram m_program; // the keys typed for another program's window go there
    bool m_keyboardLeft = false;       // and the keyboard left the program's windows since
    quint64 m_showings = 0;            // times it was asked for
    quint32 m_lastTime = 0;            // the server's time of the last key or click
    X11KeyText m_keyText;
    xcb_window_t m_markWindow = XCB_NONE;
    xcb_atom_t m_markAtom = XCB_ATOM_NONE;
};

QPointer<KeyAdapter> &adapter()
{
    static QPointer<KeyAdapter> keys;
    return keys;
}

} // namespace

bool TypeAhead::TakesTyping(const QWindow *window)
{
    return !adapter() || adapter()->TakesTyping(window);
}

bool TypeAhead::OtherProgramShowing(OtherProgram program)
{
    if (!adapter())
        return false;
    adapter()->OtherProgramShowing(std::move(program));
    return true;
}

quint32 TypeAhead::LastTime() { return adapter() ? adapter()->LastTime() : 0; }

void TypeAhead::OtherProgramShown()
{
    if (adapter())
        adapter()->OtherProgramShown();
}

void TypeAhead::OtherProgramTook(quint64 count)
{
    if (adapter())
        adapter()->OtherProgramTook(count);
}

void TypeAhead::OtherProgramClosed()
{
    if (adapter())
        adapter()->OtherProgramClosed();
}

void TypeAhead::OtherProgramStartedAgain()
{
    if (adapter())
        adapter()->OtherProgramStartedAgain();
}

void TypeAhead::OtherProgramGone()
{
    if (adapter())
        adapter()->OtherProgramGone();
}

void TypeAhead::Install(std::function<QWindow *()> keyboardGoingTo)
{
    // Once the window system is known.
    if (adapter() || !qobject_cast<QApplication *>(QCoreApplication::instance()) ||
        QGuiApplication::platformName().isEmpty())
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    adapter() = new KeyAdapter(x11 ? x11->connection() : nullptr, std::move(keyboardGoingTo), qApp);
}
