#pragma once

class QKeyEvent;

// A Qt key event as the controls' key events see it.

// Key code (KeyDown, KeyUp): 65 for A, 46 for Delete, 38 for Up, ...; 0 for a
// key without one.
int VbKeyCode(const QKeyEvent *event);
// Shift state: 1 Shift, 2 Ctrl, 4 Alt.
int VbShiftState(const QKeyEvent *event);
// The character a key types (KeyPress): printable characters, Backspace 8,
// Tab 9, Enter 13, Escape 27, Ctrl+letter 1 to 26; 0 when the key types none.
int VbKeyAscii(const QKeyEvent *event);
