/*
 * Moves the keyboard to a window and tells where it is, by asking the X server over Qt's own xcb
 * connection; off X11 it falls back on what Qt counts as active. ToFront raises the window: one
 * already exposed takes the keyboard at once through Take, one not yet exposed but with a request
 * time gets a TakeWhenExposed that calls Take later. Has and Nowhere both rest on ServerFocus
 * under X.
 */
#include "platform/ui/KeyboardTaken.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Takes the keyboard for its window once it is on screen, then goes.
class TakeWhenExposed : public QObject {
public:
    // ToFront finds a taker still waiting among the window's children by this name.
    static constexpr const char *Name = "takeWhenExposed";

    TakeWhenExposed(QWidget *window, quint32 time) : QObject(window), m_window(window), m_time(time)
    {
        setObjectName(QLatin1String(Name));
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The handle is looked up afresh, and an expose event that tells of the window being
        // hidden is passed over.
        if (event->type() == QEvent::Expose && m_window->windowHandle() == watched &&
            m_window->windowHandle()->isExposed()) {
            // Off first, so that an expose before the deferred deletion does not ask a second
            // time.
            watched->removeEventFilter(this);
            if (!KeyboardTaken::Has(m_window))
                KeyboardTaken::Take(m_window, m_time);
            // Deferred, as the object is still running its own event filter.
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
    quint32 m_time;
};

} // namespace

void KeyboardTaken::ToFront(QWidget *window, quint32 time)
{
    const bool onScreen = window->windowHandle() && window->windowHandle()->isExposed();
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    window->raise();
    if (onScreen || !time || !x11 || !window->windowHandle()) {
        // A window not yet mapped, with no time of the request: Qt's own
        // request as it maps.
        window->activateWindow();
        if (onScreen)
            Take(window, time);
        return;
    }
    const QList<QObject *> pending =
        window->findChildren<QObject *>(QLatin1String(TakeWhenExposed::Name), Qt::FindDirectChildrenOnly);
    // A newer request replaces one still waiting, so only the latest time counts once the window
    // shows.
    qDeleteAll(pending);
    new TakeWhenExposed(window, time);
}

void KeyboardTaken::Take(QWidget *window, quint32 time)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The X server answers a focus request for a window that is not viewable with an error, hence
    // the test for exposure.
    if (!x11 || !x11->connection() || !window->windowHandle() || !window->windowHandle()->isExposed())
        return;
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, xcb_window_t(window->winId()),
                        time ? xcb_timestamp_t(time) : XCB_CURRENT_TIME);
    // xcb only queues the request; without the flush it could wait until something else is sent.
    xcb_flush(x11->connection());
}

quint32 KeyboardTaken::ServerFocus()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return 0;
    xcb_get_input_focus_reply_t *focus =
        xcb_get_input_focus_reply(x11->connection(), xcb_get_input_focus(x11->connection()), nullptr);
    if (!focus)
        return 0;
    xcb_window_t at = focus->focus;
    // The reply is allocated for the caller, so the id is copied out before it is freed.
    std::free(focus);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x11->connection())).data;
    // Both values mean no particular window, so they are folded into none and callers need to test
    // only for 0.
    if (at == XCB_INPUT_FOCUS_POINTER_ROOT || (screen && at == screen->root))
        at = XCB_NONE;
    return at;
}

bool KeyboardTaken::Has(const QWidget *window)
{
    if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return window->isActiveWindow();
    return window->windowHandle() && ServerFocus() == quint32(window->winId());
}

bool KeyboardTaken::Nowhere()
{
    if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return !QGuiApplication::focusWindow();
    return ServerFocus() == 0;
}
