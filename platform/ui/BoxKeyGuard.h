#pragma once

#include <QEvent>

class QWindow;

// A message box (a question or a refusal) takes no key typed before it was
// on screen: such a key is dropped with a beep, never taken as its answer.
// A key's time is the window system's; a box is on screen once its first
// paint has reached the display, which under X11 a property changed after
// the paint marks with the server's time. Where the window system gives no
// such mark, a key no newer than the newest key taken before the box was
// painted was typed before it. Installed with the keyboard's hand back
// (KeyboardHandBack).
namespace BoxKeyGuard {

// Starts guarding the running application's message boxes (again: no
// effect).
void Install();

// Whether `window` drops a key (press, release or shortcut override) of the
// window system's `scanCode` typed at `time`: a message box does one typed
// before it was on screen, with a beep for a press, and the release of a
// press it dropped.
bool Drops(const QWindow *window, QEvent::Type type, quint32 scanCode, quint64 time);

} // namespace BoxKeyGuard
