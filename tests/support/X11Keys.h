#pragma once

#include "platform/ui/TypeAhead.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QtGui/qguiapplication_platform.h>
#include <QString>
#include <QEventLoop>
#include <QKeyEvent>
#include <QList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

// Keys pressed through the X server's test extension, as a keyboard does: the
// program receives them as any user's key presses, through its window system
// and input method. Each call is false when the program does not run on X11
// or the extension's library is missing.
namespace X11Keys {

// Waits as the program waits for input (an event loop that blocks), until
// `done`; false after `ms` milliseconds.
template <typename Done>
bool WaitUntil(Done done, int ms)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    poll.start(5);
    loop.exec();
    return done();
}

// Xlib's own key symbols, without its header's macros.
using KeySym = unsigned long;
constexpr KeySym Return = 0xff0d;
constexpr KeySym Escape = 0xff1b;
constexpr KeySym Tab = 0xff09;
constexpr KeySym BackSpace = 0xff08;
constexpr KeySym Delete = 0xffff;
constexpr KeySym PageUp = 0xff55;
constexpr KeySym Up = 0xff52;
constexpr KeySym PageDown = 0xff56;
constexpr KeySym ControlL = 0xffe3;
constexpr KeySym ShiftL = 0xffe1;
constexpr KeySym AltL = 0xffe9;
constexpr KeySym F4 = 0xffc1;

struct Keyboard {
    Display *display = nullptr;
    int (*fake)(Display *, unsigned int, int, unsigned long) = nullptr;
    unsigned char (*keycode)(Display *, KeySym) = nullptr;
    int (*flush)(Display *) = nullptr;

    static Keyboard open()
    {
        Keyboard k;
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        static void *xtest = dlopen("libXtst.so.6", RTLD_NOW);
        static void *xlib = dlopen("libX11.so.6", RTLD_NOW);
        if (!x11 || !xtest || !xlib)
            return k;
        k.fake = reinterpret_cast<decltype(k.fake)>(dlsym(xtest, "XTestFakeKeyEvent"));
        k.keycode = reinterpret_cast<decltype(k.keycode)>(dlsym(xlib, "XKeysymToKeycode"));
        k.flush = reinterpret_cast<decltype(k.flush)>(dlsym(xlib, "XFlush"));
        if (k.fake && k.keycode && k.flush)
            k.display = x11->display();
        return k;
    }
    // Presses (down) or releases one key; false when the keyboard lacks it.
    bool send(KeySym sym, bool down) const
    {
        const unsigned int code = keycode(display, sym);
        if (code == 0)
            return false;
        fake(display, code, down ? 1 : 0, 0);
        flush(display);
        return true;
    }
};

// Watches the key releases the program receives from the window system, so
// a caller waits until the keys it sent have arrived (and their presses have
// been handled) instead of for a while. A release of a key sent before (the
// Enter that closed a box) may come among them.
class Arrivals : public QObject {
public:
    Arrivals() { qApp->installEventFilter(this); }
    ~Arrivals() override { qApp->removeEventFilter(this); }
    // Waits until the releases of `keys` have arrived, in order; false after
    // five seconds. It handles events without waiting for input, as a
    // handler of the program may.
    bool waitFor(const std::vector<KeySym> &keys) const
    {
        const Keyboard k = Keyboard::open();
        if (!k.display)
            return false;
        std::vector<unsigned> codes;
        for (const KeySym key : keys)
            codes.push_back(k.keycode(k.display, key));
        return QTest::qWaitFor(
            [this, &codes] {
                std::size_t found = 0;
                for (std::size_t i = 0; i < m_released.size() && found < codes.size(); ++i) {
                    if (m_released[i] == codes[found])
                        ++found;
                }
                return found == codes.size();
            },
            5000);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Each key reaches its window first, then is passed on to its widget.
        if (event->type() == QEvent::KeyRelease && event->spontaneous() && watched->isWindowType())
            m_released.push_back(static_cast<QKeyEvent *>(event)->nativeScanCode());
        return false;
    }

private:
    std::vector<unsigned> m_released;
};

// The windows the keys typed reach, one a press.
class KeysReached : public QObject {
public:
    KeysReached() { qApp->installEventFilter(this); }
    ~KeysReached() override { qApp->removeEventFilter(this); }
    QList<QWindow *> windows;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && event->spontaneous() && watched->isWindowType())
            windows << static_cast<QWindow *>(watched);
        return false;
    }
};

// Whether the X server sends the keys to `window`'s window now; false off
// X11.
inline bool HasKeyboard(const QWidget *window)
{
    const Keyboard k = Keyboard::open();
    static void *xlib = dlopen("libX11.so.6", RTLD_NOW);
    using GetFocus = int (*)(Display *, unsigned long *, int *);
    static const auto get = xlib ? reinterpret_cast<GetFocus>(dlsym(xlib, "XGetInputFocus")) : nullptr;
    if (!k.display || !get || !window)
        return false;
    unsigned long focus = 0;
    int revert = 0;
    get(k.display, &focus, &revert);
    return focus == window->window()->winId();
}

// Whether the X server sends the keys to `window`'s window and it is on
// screen, as a person sees it before typing, and the keys typed now are
// its own (a message box takes none within a reader's reaction after it
// showed); false off X11.
inline bool OnScreenWithKeyboard(const QWidget *window)
{
    const QWindow *shown = window ? window->window()->windowHandle() : nullptr;
    return shown && shown->isExposed() && HasKeyboard(window) && TypeAhead::TakesTyping(shown);
}

// What the program does as a window reaches the screen (a message box marks
// the moment) goes before the keys sent next.
inline void SeenOnScreen() { QCoreApplication::sendPostedEvents(); }

// Waits until the keys go to `window`'s window: under X11 until the X server
// sends them there (Qt may count a modal box active before the server has
// moved its keyboard there), the window is on screen and, a message box,
// takes the keys typed (none within a reader's reaction after it showed);
// elsewhere until Qt counts it active; false after two seconds.
inline bool WaitForKeyboard(const QWidget *window)
{
    if (!window)
        return false;
    if (!Keyboard::open().display)
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window->window(); }, 2000);
    if (!WaitUntil([window] { return OnScreenWithKeyboard(window); }, 2000))
        return false;
    SeenOnScreen();
    return true;
}

// How keys follow each other: as a hand types them, a few milliseconds
// apart (no two keys of a hand share the window system's time), 20 ms
// apart, or all at once, as a program busy while they were typed reads them
// in one batch.
enum class Pace { Hand, Apart, AtOnce };

inline const char *PaceName(Pace pace)
{
    return pace == Pace::Hand ? "typed by hand" : pace == Pace::Apart ? "typed 20 ms apart" : "typed at once";
}

// Presses each key while its modifier (0: none) is held down, without
// waiting for the program to handle any.
inline bool Send(const std::vector<std::pair<KeySym, KeySym>> &keys, Pace pace = Pace::Hand)
{
    const Keyboard k = Keyboard::open();
    if (!k.display)
        return false;
    bool sent = true;
    for (const auto &[held, key] : keys) {
        if (pace != Pace::AtOnce && &key != &keys.front().second)
            QTest::qSleep(pace == Pace::Hand ? 3 : 20);
        if (held)
            sent = k.send(held, true) && sent;
        sent = k.send(key, true) && k.send(key, false) && sent;
        if (held)
            k.send(held, false);
    }
    return sent;
}

// The keys that type `text` ("\r" is Enter, "\t" Tab; a capital letter with
// Shift held).
inline std::vector<std::pair<KeySym, KeySym>> Typing(const QString &text)
{
    std::vector<std::pair<KeySym, KeySym>> keys;
    for (const QChar c : text) {
        if (c == QLatin1Char('\r'))
            keys.emplace_back(0, Return);
        else if (c == QLatin1Char('\t'))
            keys.emplace_back(0, Tab);
        else if (c.isUpper())
            keys.emplace_back(ShiftL, KeySym(c.toLower().unicode()));
        else
            keys.emplace_back(0, KeySym(c.unicode()));
    }
    return keys;
}

inline bool Send(const QString &text, Pace pace = Pace::Hand) { return Send(Typing(text), pace); }

// Presses `key` while the modifier `held` (0: none) is held down.
inline bool PressWith(KeySym held, KeySym key)
{
    const Keyboard k = Keyboard::open();
    if (!k.display)
        return false;
    const Arrivals arrivals;
    if (held && !k.send(held, true))
        return false;
    const bool sent = k.send(key, true) && k.send(key, false);
    if (held)
        k.send(held, false);
    if (sent)
        arrivals.waitFor(held ? std::vector<KeySym>{key, held} : std::vector<KeySym>{key});
    return sent;
}

// Clicks `widget` at `at` (its own coordinates) with the pointer's first
// button, through the X server, without waiting for the program to handle
// it.
inline bool ClickAt(const QWidget *widget, QPoint at)
{
    const Keyboard k = Keyboard::open();
    static void *xtest = dlopen("libXtst.so.6", RTLD_NOW);
    using Motion = int (*)(Display *, int, int, int, unsigned long);
    using Button = int (*)(Display *, unsigned int, int, unsigned long);
    static const auto motion = xtest ? reinterpret_cast<Motion>(dlsym(xtest, "XTestFakeMotionEvent")) : nullptr;
    static const auto button = xtest ? reinterpret_cast<Button>(dlsym(xtest, "XTestFakeButtonEvent")) : nullptr;
    if (!k.display || !motion || !button || !widget)
        return false;
    // The server counts in the screen's own pixels.
    const qreal scale = widget->devicePixelRatioF();
    const QPoint screen = widget->mapToGlobal(at);
    motion(k.display, -1, qRound(screen.x() * scale), qRound(screen.y() * scale), 0);
    button(k.display, 1, 1, 0);
    button(k.display, 1, 0, 0);
    k.flush(k.display);
    return true;
}

// Asks `widget`'s window to close as a window manager does at a click on
// its close box: the delete message of the window's protocols, sent
// through the X server; false off X11.
inline bool CloseAsTheWindowManager(const QWidget *widget)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    static void *xcb = dlopen("libxcb.so.1", RTLD_NOW);
    const QWindow *window = widget ? widget->window()->windowHandle() : nullptr;
    if (!x11 || !xcb || !window)
        return false;
    using Intern = xcb_intern_atom_cookie_t (*)(xcb_connection_t *, uint8_t, uint16_t, const char *);
    using Reply = xcb_intern_atom_reply_t *(*)(xcb_connection_t *, xcb_intern_atom_cookie_t, xcb_generic_error_t **);
    using SendEvent = xcb_void_cookie_t (*)(xcb_connection_t *, uint8_t, xcb_window_t, uint32_t, const char *);
    using Flush = int (*)(xcb_connection_t *);
    const auto intern = reinterpret_cast<Intern>(dlsym(xcb, "xcb_intern_atom"));
    const auto reply = reinterpret_cast<Reply>(dlsym(xcb, "xcb_intern_atom_reply"));
    const auto send = reinterpret_cast<SendEvent>(dlsym(xcb, "xcb_send_event"));
    const auto flush = reinterpret_cast<Flush>(dlsym(xcb, "xcb_flush"));
    xcb_connection_t *connection = x11->connection();
    if (!intern || !reply || !send || !flush || !connection)
        return false;
    const auto atom = [&](const char *name) -> xcb_atom_t {
        xcb_intern_atom_reply_t *got = reply(connection, intern(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t named = got ? got->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(got);
        return named;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    if (message.type == xcb_atom_t(XCB_ATOM_NONE) || message.data.data32[0] == xcb_atom_t(XCB_ATOM_NONE))
        return false;
    send(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    flush(connection);
    return true;
}

// Clicks `widget` in its middle (ClickAt).
inline bool Click(const QWidget *widget) { return widget && ClickAt(widget, widget->rect().center()); }

// Types `keys` with a hand of its own: a thread with its own connection to
// the X server presses them `gap` apart, the first at once, whatever
// the program is doing meanwhile (a timer of the program's would wait for
// it), each key held down `hold` (with its modifier) as a hand holds it.
// The keys are all typed once it is gone.
class Typist {
public:
    Typist(std::vector<std::pair<KeySym, KeySym>> keys, std::chrono::milliseconds gap,
           std::chrono::milliseconds hold = std::chrono::milliseconds(0))
    {
        static void *xlib = dlopen("libX11.so.6", RTLD_NOW);
        const Keyboard k = Keyboard::open();
        if (!xlib || !k.display)
            return;
        using Open = Display *(*)(const char *);
        using Close = int (*)(Display *);
        const auto open = reinterpret_cast<Open>(dlsym(xlib, "XOpenDisplay"));
        const auto close = reinterpret_cast<Close>(dlsym(xlib, "XCloseDisplay"));
        if (!open || !close)
            return;
        m_started = true;
        // (From now, not from when the thread runs: a busy machine starts it late.)
        const auto start = std::chrono::steady_clock::now();
        m_hand = std::thread([this, k, open, close, keys = std::move(keys), gap, hold, start] {
            Keyboard own = k;
            own.display = open(nullptr);
            if (!own.display)
                return;
            for (const auto &[held, key] : keys) {
                if (&key != &keys.front().second)
                    std::this_thread::sleep_for(gap);
                if (held)
                    own.send(held, true);
                own.send(key, true);
                if (hold.count() > 0)
                    std::this_thread::sleep_for(hold);
                own.send(key, false);
                if (held)
                    own.send(held, false);
            }
            m_took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            close(own.display);
        });
    }
    ~Typist() { Finish(); }
    // Waits until every key is typed: how long after it was made the last
    // one was (none typed: an hour).
    std::chrono::milliseconds Finish()
    {
        if (m_hand.joinable())
            m_hand.join();
        return m_took;
    }
    Typist(const Typist &) = delete;
    Typist &operator=(const Typist &) = delete;
    bool started() const { return m_started; }

private:
    bool m_started = false;
    std::chrono::milliseconds m_took = std::chrono::hours(1);
    std::thread m_hand;
};

// Holds `key` down as a finger does, from its making until release() (or
// its end): the X server repeats a key held through the test extension as
// it repeats any, a repeat being a release and a press of one time (660 ms
// after the press, then every 40 ms, under Xvfb).
class HeldDown {
public:
    explicit HeldDown(KeySym key) : m_key(key) { m_down = Keyboard::open().display && Keyboard::open().send(key, true); }
    ~HeldDown() { release(); }
    HeldDown(const HeldDown &) = delete;
    HeldDown &operator=(const HeldDown &) = delete;
    bool down() const { return m_down; }
    void release()
    {
        if (m_down)
            Keyboard::open().send(m_key, false);
        m_down = false;
    }

private:
    KeySym m_key;
    bool m_down = false;
};

// Counts the X server's bells (a program's beep rings it) from its making,
// through a connection of its own.
class Bells {
public:
    Bells()
    {
        static void *xlib = dlopen("libX11.so.6", RTLD_NOW);
        if (!xlib || !Keyboard::open().display)
            return;
        m_open = reinterpret_cast<Display *(*)(const char *)>(dlsym(xlib, "XOpenDisplay"));
        m_close = reinterpret_cast<int (*)(Display *)>(dlsym(xlib, "XCloseDisplay"));
        m_sync = reinterpret_cast<int (*)(Display *, int)>(dlsym(xlib, "XSync"));
        m_pending = reinterpret_cast<int (*)(Display *)>(dlsym(xlib, "XPending"));
        m_next = reinterpret_cast<int (*)(Display *, void *)>(dlsym(xlib, "XNextEvent"));
        using Query = int (*)(Display *, int *, int *, int *, int *, int *);
        using Select = int (*)(Display *, unsigned int, unsigned long, unsigned long);
        const auto query = reinterpret_cast<Query>(dlsym(xlib, "XkbQueryExtension"));
        const auto select = reinterpret_cast<Select>(dlsym(xlib, "XkbSelectEvents"));
        if (!m_open || !m_close || !m_sync || !m_pending || !m_next || !query || !select)
            return;
        m_display = m_open(nullptr);
        int opcode = 0, error = 0, major = 1, minor = 0;
        if (!m_display || !query(m_display, &opcode, &m_event, &error, &major, &minor))
            return;
        constexpr unsigned int coreKeyboard = 0x100;
        constexpr unsigned long bellNotify = 1UL << 8;
        select(m_display, coreKeyboard, bellNotify, bellNotify);
        m_sync(m_display, 0);
        m_counting = true;
    }
    ~Bells()
    {
        if (m_display)
            m_close(m_display);
    }
    Bells(const Bells &) = delete;
    Bells &operator=(const Bells &) = delete;
    // The bells rung so far; -1 when they cannot be counted.
    int rung()
    {
        if (!m_counting)
            return -1;
        m_sync(m_display, 0);
        // (An XkbAnyEvent: its type, then the kind of XKB event at byte 40.)
        constexpr int bellNotify = 8;
        while (m_pending(m_display) > 0) {
            alignas(long) unsigned char event[192] = {};
            m_next(m_display, event);
            int type = 0, kind = 0;
            std::memcpy(&type, event, sizeof type);
            std::memcpy(&kind, event + 40, sizeof kind);
            m_rung += type == m_event && kind == bellNotify;
        }
        return m_rung;
    }

private:
    Display *(*m_open)(const char *) = nullptr;
    int (*m_close)(Display *) = nullptr;
    int (*m_sync)(Display *, int) = nullptr;
    int (*m_pending)(Display *) = nullptr;
    int (*m_next)(Display *, void *) = nullptr;
    Display *m_display = nullptr;
    int m_event = 0;
    bool m_counting = false;
    int m_rung = 0;
};

// Presses `key`, holding Control while `control`.
inline bool Press(KeySym key, bool control = false) { return PressWith(control ? ControlL : 0, key); }

} // namespace X11Keys

// Types `keys` ("\r" is Enter; a capital letter with Shift held), each once
// the one before it has arrived.
inline bool TypeThroughX11(const QString &keys)
{
    for (const auto &[held, key] : X11Keys::Typing(keys)) {
        if (!X11Keys::PressWith(held, key))
            return false;
    }
    return true;
}
