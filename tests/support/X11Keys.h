#pragma once

#include "platform/ui/TypeAhead.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QtGui/qguiapplication_platform.h>
#include <QString>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

#include <utility>
#include <vector>

// Keys pressed through the X server's test extension, as a keyboard does: the
// program receives them as any user's key presses, through its window system
// and input method. Each call is false when the program does not run on X11
// or the extension's library is missing.
namespace X11Keys {

// Waits as the program waits for input (an event loop that blocks, where
// held keys are given back), until `done`; false after `ms` milliseconds.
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
constexpr KeySym Delete = 0xffff;
constexpr KeySym PageUp = 0xff55;
constexpr KeySym PageDown = 0xff56;
constexpr KeySym ControlL = 0xffe3;
constexpr KeySym ShiftL = 0xffe1;
constexpr KeySym AltL = 0xffe9;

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

// Counts the key releases the program receives from the window system, so a
// caller waits until the keys it sent have arrived (and their presses have
// been handled) instead of for a while.
class Arrivals : public QObject {
public:
    Arrivals() { qApp->installEventFilter(this); }
    ~Arrivals() override { qApp->removeEventFilter(this); }
    // Waits until `count` releases have arrived; false after five seconds.
    // It handles events without waiting for input, as a handler of the
    // program may: keys held for a window are not given back here.
    bool waitFor(int count) const
    {
        return QTest::qWaitFor([this, count] { return m_released >= count; }, 5000);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Each key reaches its window first, then is passed on to its widget.
        if (event->type() == QEvent::KeyRelease && event->spontaneous() && watched->isWindowType())
            ++m_released;
        return false;
    }

private:
    int m_released = 0;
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

// Waits until the keys go to `window`'s window: under X11 until the X server
// sends them there (Qt may count a modal box active before the server has
// moved its keyboard there) and the window is on screen (keys before are the
// window's it was shown over), elsewhere until Qt counts it active; false
// after two seconds.
inline bool WaitForKeyboard(const QWidget *window)
{
    if (!window)
        return false;
    if (!Keyboard::open().display)
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window->window(); }, 2000);
    return WaitUntil([window] { return HasKeyboard(window) && TypeAhead::TakesKeys(window); }, 2000);
}

// Presses each key while its modifier (0: none) is held down, all at once,
// as a quick client types them, before the program has handled any.
inline bool SendAtOnce(const std::vector<std::pair<KeySym, KeySym>> &keys)
{
    const Keyboard k = Keyboard::open();
    if (!k.display)
        return false;
    bool sent = true;
    for (const auto &[held, key] : keys) {
        // A few milliseconds apart, as no two keys of a hand share the
        // window system's time.
        if (&key != &keys.front().second)
            QTest::qSleep(3);
        if (held)
            sent = k.send(held, true) && sent;
        sent = k.send(key, true) && k.send(key, false) && sent;
        if (held)
            k.send(held, false);
    }
    return sent;
}

// Presses `key` while the modifier `held` (0: none) is held down.
inline bool PressWith(KeySym held, KeySym key)
{
    const Keyboard k = Keyboard::open();
    if (!k.display)
        return false;
    if (held && !k.send(held, true))
        return false;
    const Arrivals arrivals;
    const bool sent = k.send(key, true) && k.send(key, false);
    if (held)
        k.send(held, false);
    if (sent)
        arrivals.waitFor(held ? 2 : 1);
    return sent;
}

// Presses `key`, holding Control while `control`.
inline bool Press(KeySym key, bool control = false) { return PressWith(control ? ControlL : 0, key); }

} // namespace X11Keys

// Types `keys` ("\r" is Enter; a capital letter with Shift held).
inline bool TypeThroughX11(const QString &keys)
{
    const X11Keys::Keyboard k = X11Keys::Keyboard::open();
    if (!k.display)
        return false;
    const X11Keys::Arrivals arrivals;
    int released = 0;
    for (const QChar c : keys) {
        const bool shift = c.isUpper();
        const X11Keys::KeySym sym =
            c == QLatin1Char('\r') ? X11Keys::Return : X11Keys::KeySym(shift ? c.toLower().unicode() : c.unicode());
        if (shift && !k.send(X11Keys::ShiftL, true))
            return false;
        const bool sent = k.send(sym, true) && k.send(sym, false);
        if (shift)
            k.send(X11Keys::ShiftL, false);
        if (!sent)
            return false;
        released += shift ? 2 : 1;
        arrivals.waitFor(released);
    }
    return true;
}
