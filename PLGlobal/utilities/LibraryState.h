#pragma once

#include <QString>

class CClientData;
class IPLQMain;

// Library-wide values, one set per process, set once by
// Utilities::SetGlobalParameters and read everywhere in the library.
namespace LibraryState {

// The program folder with a trailing "/".
QString AppPath();
// The default title of every message box of the library.
QString AppTitle();
// Brandel mode as the main program passed it.
bool KivBrandel();
// On in team mode.
bool DebugMode();

void SetGlobalParameters(const QString &appPath, const QString &appTitle, bool kivBrandel,
                         bool debugMode);

// The one client data store, while Utilities holds it.
CClientData *ClientData();
void SetClientData(CClientData *clientData);

// The main window as its callback interface; null in batch modes.
IPLQMain *MainWindow();
void SetMainWindow(IPLQMain *mainWindow);

} // namespace LibraryState
