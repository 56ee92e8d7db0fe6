#pragma once

class QWidget;

// A window the user asked for (a command of another program, the user's own
// key) comes to the front with the keyboard. Under X, a window already on
// screen asks the server for the keyboard at the server's present time: a
// request that carries the time of the last event the program saw is
// ignored once another program has taken the keyboard since (a click back
// into it), and with no window manager nothing else gives it.
namespace KeyboardTaken {

void ToFront(QWidget *window);

} // namespace KeyboardTaken
