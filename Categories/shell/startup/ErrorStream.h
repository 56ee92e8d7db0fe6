#pragma once

#include <QString>

// The shell's lines for whoever started the program (a firm's script, a
// terminal): "Pelory: <text>" on standard error, written by ErrorLine as a
// run without a person writes its boxes.
namespace ErrorStream {

void Say(const QString &text);

} // namespace ErrorStream
