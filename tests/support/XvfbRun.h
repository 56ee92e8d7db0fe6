#pragma once

#include <QString>

// The program that runs a command on an Xvfb of its own
// (tests/support/xvfb-run-own: xvfb-run's -s and -e, a display the server
// picks itself, so programs started side by side never race for one);
// empty when Xvfb is not installed.
inline QString XvfbRunOwn()
{
    return QStringLiteral(PELORY_XVFB_RUN);
}
