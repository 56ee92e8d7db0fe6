#pragma once

#include "PLGlobal/clientdata/CClientData.h"

#include <QPoint>
#include <QString>

class Category;
class FormsCollection;
class QWidget;
class ShellWindow;
class Utilities;

// Program-wide state of the main program, one set per process, readable by
// every form of the main program.
namespace Shell {

// The nine categories; created on first use.
Category &gCategories();
// The loaded category forms, most recently activated first.
Category &gLoadedForms();
// Drops both models (their form references first).
void ReleaseCategoryModels();

// The root object and the client data store; null outside a run.
Utilities *gUtilities();
CClientData *gClientData();
void SetGlobalObjects(Utilities *utilities, CClientData *clientData);

// The main program's open forms in load order, as the library reads them;
// null in batch runs. Forms add themselves when they load and leave when
// they unload (category forms are added by the main window).
FormsCollection *gFormsCollection();
void SetFormsCollection(FormsCollection *forms);

// The main window; null in batch runs and before it loads.
ShellWindow *MainWindow();
void SetMainWindow(ShellWindow *window);
// Repaints the main window at once (where a graph window stood).
void RefreshMainWindow();
// Turns the main window's Tools > Graphs command on or off.
void SetGraphState(bool enabled);
// Shows the main window's Tools menu as a popup at a screen position.
void PopupToolsMenu(const QPoint &at);

struct Modes {
    QString AppTitle = QStringLiteral("Pelory");
    QString AppPath;       // the program folder, with a trailing "/"
    QString WindowsDir;    // the folder of the INI files
    QString IniFile;       // the program's INI file
    QString HelpFile;      // program folder & program file name & ".hlp"
    QString PrinterName;   // the program's default printer; empty: the system's
    QString CommandFile;
    FileModeEnums FileMode = fmNormal;
    bool SavePrompt = true;
    bool TeamMode = false;
    bool TesterMode = false;
    bool BrandelMode = false;
    bool QXEdition = false;
    bool KivBrandel = false;
    bool ErrorTrapping = true;
};
Modes &gModes();

// A message box of the main program: the application title unless a title
// is given. Returns the button pressed.
int ShowMessage(const QString &prompt, int flags = 0, const QString &title = QString());

// Passes a form's key to the main window's key handling. Category forms
// pass enableAll True, detail forms False. Always False.
bool CtlKeyForward(int keyCode, int shift, bool enableAll);

// True when a loaded top-level form or loaded category form has that name
// (any case).
bool IsFormLoaded(const QString &formName);

} // namespace Shell
