#include "platform/ui/KeyboardTaken.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

void KeyboardTaken::ToFront(QWidget *window)
{
    const bool onScreen = window->windowHandle() && window->windowHandle()->isExposed();
    window->raise();
    window->activateWindow();
    // A window not yet mapped takes the keyboard as it maps (Qt's own
    // request then carries a time the server takes).
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!onScreen || !x11 || !x11->connection())
        return;
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, xcb_window_t(window->winId()), XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
}
