#pragma once

#include <QString>

class CClientData;
class IPLQMain;
class QWidget;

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

// The help file of the library's own windows (Utilities::SetHelpFileName).
QString HelpFile();
void SetHelpFile(const QString &helpFile);

// The one client data store, while Utilities holds it.
CClientData *ClientData();
// The client data store; raises 91 when there is none.
CClientData &Store();
void SetClientData(CClientData *clientData);

// The main window handed to Utilities::InitializeObjects; null in batch
// modes and once the window is gone.
QWidget *MainForm();
// The main window as its callback interface; null in batch modes.
IPLQMain *MainWindow();
void SetMainWindow(QWidget *mainForm);

// The category form the main window reported active last
// (Utilities::NotifyActiveCategoryForm); null when none.
QWidget *ActiveCategoryForm();
void SetActiveCategoryForm(QWidget *form);

} // namespace LibraryState
