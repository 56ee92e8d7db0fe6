#pragma once

#include <QString>
#include <QStringList>

#include <unistd.h>

// What makes xvfb-run pick a free display for a program a test starts: it
// searches from a number of this process's own, since test programs run side
// by side, each starting displays, and searching from one number they race
// for the same display (the second fails to start and its program never
// connects).
inline QStringList XvfbRunFreeDisplay()
{
    return {QStringLiteral("-a"), QStringLiteral("-n"), QString::number(200 + int(::getpid() % 3000) * 2)};
}
