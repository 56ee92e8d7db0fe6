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
// asked for it) are its own. Each goes to `take` as it comes, in the order
// typed (the character it types: a Unicode code point, 0 for none,
// KeyRule::Help for F1), while the program starts or runs, until its window
// has the keyboard (OtherProgramShown) and every key typed before that has
// come: then `caughtUp` runs, and the window system sends it the keys typed
// later. A window that is not there in time, or a program that cannot come
// (OtherProgramGone): the keys given to it are not to be used, dropped with
// a beep, and `lost` runs, from the event loop. None of them is typed into
// a window of this program, but those after the ones it used when its
// window closes first (OtherProgramClosed: Esc among them). False when the
// rule is not installed: the keys stay the window system's.
struct OtherProgram {
    std::function<void(quint32 typed)> take;
    std::function<void()> caughtUp;
    std::function<void()> lost;
};
bool OtherProgramShowing(OtherProgram program);
// The X server's time of the last key or click the program took (0 when
// none, or off X11): the time of a request the user just made.
quint32 LastTime();
void OtherProgramShown();
// It used the first `count` keys it was given since it was asked to show.
void OtherProgramTook(quint64 count);
void OtherProgramClosed();
// Its program ended and started again: the keys given to it after those it
// used are given to it again.
void OtherProgramStartedAgain();
void OtherProgramGone();

} // namespace TypeAhead
