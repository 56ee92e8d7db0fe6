#pragma once

// Keys go, in the order typed, to whatever has the focus when the program
// takes them; a window a command opens takes the keys typed after that
// command. Under X11 the server sends each key to the window that had the
// keyboard as it was typed, and Qt drops a key for a window it cannot take
// it (one a modal window shown since blocks, one closed since): such a key
// goes instead, in order, to the window that has the focus now (the modal
// window; else the window the keyboard is on its way back to), which is
// given the keyboard for it. No key is kept for a window to take later.
// Elsewhere there is nothing to send on. Installed with the keyboard's hand
// back (KeyboardHandBack).
namespace TypeAhead {

// Starts sending keys on for the running application (again: no effect).
void Install();

} // namespace TypeAhead
