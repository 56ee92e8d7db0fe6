#pragma once

#include <QString>

// The library's version as client files record it: the major number, ".",
// and the revision as three digits (major 1, revision 7: "1.007").
QString LibraryVersionText(int major, int revision);
QString LibraryVersionText();
