#pragma once

#include <QString>

// Lines for whoever started the program (a firm's script, a terminal) on
// standard error: "<title>: <text>"; a text of several lines goes on below.
namespace ErrorLine {

void Write(const QString &title, const QString &text);

} // namespace ErrorLine
