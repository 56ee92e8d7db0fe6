#pragma once

// A window that closes while it has the keyboard (a message, a notice, a
// dialog, a detail form) gives it back to the window it was shown over: its
// parent's window, else the window that was active as it showed. A window
// manager would do so; without one the keys would go nowhere until a click.
// Installed on the application as it starts; this is the one place that
// hands the keyboard back.
namespace KeyboardHandBack {

// Installs the hand on the running application (again: no effect).
void Install();

} // namespace KeyboardHandBack
