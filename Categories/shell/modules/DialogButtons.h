#pragma once

#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace ShellDialogs {

// A push button whose object name is the dialog member's name, so tests and
// the help context find it.
QPushButton *NamedButton(const QString &caption, const char *name, QWidget *parent);

// The dialog's buttons in one row at its right edge, in the given order.
QHBoxLayout *ButtonRow(std::initializer_list<QPushButton *> buttons);

} // namespace ShellDialogs
