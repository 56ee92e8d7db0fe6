#pragma once

#include <QString>

// Lines for whoever started the program (a firm's script, a terminal),
// on standard error as a run without a person writes its boxes:
// "Pelory: <text>".
namespace ErrorStream {

void Say(const QString &text);

} // namespace ErrorStream
