#pragma once

#include <QtGlobal>

#include <functional>

class QWindow;

// The keyboard's rule (KeyRule) fed from the running application and its
// answers carried out. The toolkit's side, on every platform: windows
// blocked, hidden and shown, message boxes shown and first painted, keys
// delivered to windows. The X server's, under X11: each key as the server
// sends it, the window it sends keys to, the time a box was on screen (once
// painted and exposed by the server, a property changed then comes back
// with the server's time); a key the rule holds goes on to the window that
// has the focus through the server, keeping the time it was typed.
namespace TypeAhead {

// Starts feeding the rule (again: no effect). `keyboardGoingTo` names the
// window the keyboard is on its way back to, if any.
void Install(std::function<QWindow *()> keyboardGoingTo);

// Whether the keys typed from now on are `window`'s own as far as the rule
// goes: false for a message box until a reader's reaction has passed since
// it reached the screen (those are dropped with a beep); true where the
// rule is not installed.
bool TakesTyping(const QWindow *window);

// A window of another program (the calculator's) is asked to show: the keys
// typed from now on (and those the toolkit holds, typed after the key that
// asked for it) wait for it, a bounded while, and go to it once it says it
// has the keyboard (`OtherProgramShown`, its X window), in the order typed.
// When it never says so they are dropped with a beep and `neverShown` runs,
// from the event loop. No effect off X11.
void OtherProgramShowing(std::function<void()> neverShown);
void OtherProgramShown(quint32 window);

} // namespace TypeAhead
