#pragma once

class QWidget;

// Keys a client types ahead of a window land once, where the focus was. A
// modal window shown over another takes the keyboard as soon as it is mapped,
// before anyone can see it: a key the window system delivers to it before it
// is on screen (its first paint has reached the display) was typed for the
// window it was shown over. A key delivered to a window a modal window
// blocks would be dropped. Both are held and given, in order, to the window
// they were typed for once that window takes keys again (it has the
// keyboard, nothing blocks it) and the program waits for input, so that a
// command they make never runs inside another command. Keys that follow
// them to the same window wait behind them. Under X11; elsewhere there is
// nothing to hold. Installed with the keyboard's hand back (KeyboardHandBack).
namespace TypeAhead {

// Starts holding keys on the running application (again: no effect).
void Install();

// Whether keys the window system delivers to `window` now are its own: it
// is on screen (or was never shown over another window), and no key typed
// before them is held for it.
bool TakesKeys(const QWidget *window);

} // namespace TypeAhead
