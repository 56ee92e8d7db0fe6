#pragma once

class QObject;
class QEvent;

// The mouse wheel turns a drop-down list's entries only while the list has
// the keyboard focus, as the wheel goes to the focused window on the
// platform the organizer comes from. Over a list without the focus the
// wheel scrolls what holds the list, and it never gives a list the focus.
// Installed on the application once for every list of the process (done
// as the application starts, in every program linking this library).
namespace ComboWheel {

// The rule for one event: true when the list must not see it.
bool Filter(QObject *watched, QEvent *event);

} // namespace ComboWheel
