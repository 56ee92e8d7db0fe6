#pragma once

#include <QString>

// The library's own title: the message title until the host sets its own.
QString LibraryTitle();

// The caption of every message box the controls show.
QString MessageTitle();
void SetMessageTitle(const QString &title);

// Shows `text` in a message box titled MessageTitle() with the given style
// flags (48 exclamation, 16 stop, 0 plain) and returns the button pressed.
int ShowControlMessage(const QString &text, int flags);
