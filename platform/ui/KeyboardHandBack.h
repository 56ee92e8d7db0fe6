#pragma once

#include <QtGlobal>

class QWidget;

// A window that closes while it has the keyboard (a message, a notice, a
// dialog, a detail form or sheet) gives it back to the window it was shown
// over, to the control the focus was last in there, as a window manager
// does; without one the keys would go nowhere until a click. The window it
// was shown over is its parent's window, else the window that last had the
// keyboard as it showed; one that has closed too passes the keyboard on to
// its own. The keyboard goes back once the events of the close are handled,
// and only while nothing else has it: a window shown or activated since
// keeps it. Installed on the application as it starts; the one place that
// hands the keyboard back after a window. The keyboard's rule (TypeAhead,
// KeyRule) is installed with it and told where the keyboard is going.
namespace KeyboardHandBack {

// Installs the hand on the running application (again: no effect).
void Install();

// The window that has the keyboard, or that it is on its way back to; none
// before a window first takes it.
QWidget *Holder();

// A window of another program that may have had the keyboard (the
// calculator's) closed, or its program ended: the keyboard, no window's
// now, goes back to the window it was taken from (with no window manager
// nothing else gives it). `window`: the closed window's id in the window
// system (0: not known); the server may not have seen it go yet (its
// program hides it, or ends, after telling), so the keyboard still there
// counts as no window's.
void OtherProgramClosed(quint64 window = 0);

} // namespace KeyboardHandBack
