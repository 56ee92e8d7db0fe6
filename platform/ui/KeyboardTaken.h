#pragma once

#include <QtGlobal>

class QWidget;

// A window the user asked for (a command of another program, the user's own
// key) comes to the front with the keyboard. Under X, a window already on
// screen asks the server for the keyboard at the server's present time: a
// request that carries the time of the last event the program saw is
// ignored once another program has taken the keyboard since (a click back
// into it), and with no window manager nothing else gives it.
namespace KeyboardTaken {

// `time`: the server's time of the user's request (the key or click that
// asked for it, in whichever program), 0 for the server's present time. A
// window not yet on screen takes the keyboard once it is, at the time of
// the request: a click since elsewhere (a later time) keeps the keyboard
// where it went, where Qt's own request as the window maps carries the time
// of the last event the program saw, which the server ignores once another
// program has taken the keyboard since.
void ToFront(QWidget *window, quint32 time = 0);

// A window on screen takes the keyboard, at `time` (0: the server's present
// time), without coming to the front (no window manager is asked).
void Take(QWidget *window, quint32 time = 0);

// Whether the keyboard's keys go to `window` now: under X as the server
// says (a round trip: a request made before is done), elsewhere as the
// toolkit counts it active.
bool Has(const QWidget *window);

// Whether the keyboard's keys go to no window now: under X the server's
// focus is none, the pointer's window or the screen's root; elsewhere no
// window of the program is active.
bool Nowhere();

// The X window the server sends the keys to now (a round trip), 0 when
// none in particular (none, the pointer's window, the screen's root) or
// off X11.
quint32 ServerFocus();

} // namespace KeyboardTaken
