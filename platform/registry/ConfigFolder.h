#pragma once

#include <QString>

// The user's settings folder: $XDG_CONFIG_HOME, or ~/.config when that is
// unset or empty. It stands in for the Windows folder, where the program's
// INI files live.
QString windowsDirectory();

// The folder that holds the registry hives (HKLM.ini, HKCU.ini).
QString registryDirectory();
