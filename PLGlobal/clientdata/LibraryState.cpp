/*
 * Keeps the library's process-wide values in one static State that the accessors read and the
 * setters replace. The message box title is the exception: it is held by Dialogs. Nothing here
 * locks, so callers on several threads would have to coordinate themselves.
 */
#include "PLGlobal/clientdata/LibraryState.h"

#include "PLGlobal/clientdata/IPLQMain.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbErrors.h"

#include <QPointer>
#include <QWidget>

namespace LibraryState {

namespace {

struct State {
    QString appPath;
    QString helpFile;
    bool kivBrandel = false;
    bool debugMode = false;
    // A plain pointer that is not owned: whoever destroys the store must first clear it through
    // SetClientData.
    CClientData *clientData = nullptr;
    // QPointer turns null by itself when the window is destroyed, so the accessors never return a
    // dangling form.
    QPointer<QWidget> mainForm;
    QPointer<QWidget> activeCategoryForm;
};

State &Current()
{
    static State state;
    return state;
}

} // namespace

QString AppPath() { return Current().appPath; }
QString AppTitle() { return Dialogs::applicationTitle(); }
bool KivBrandel() { return Current().kivBrandel; }
bool DebugMode() { return Current().debugMode; }

void SetGlobalParameters(const QString &appPath, const QString &appTitle, bool kivBrandel,
                         bool debugMode)
{
    State &s = Current();
    s.appPath = appPath;
    // "C:/App" becomes "C:/App/"; an empty path stays empty rather than turning into the root.
    if (!s.appPath.isEmpty() && !s.appPath.endsWith(QLatin1Char('/')))
        s.appPath += QLatin1Char('/');
    s.kivBrandel = kivBrandel;
    s.debugMode = debugMode;
    Dialogs::setApplicationTitle(appTitle);
}

QString HelpFile() { return Current().helpFile; }
void SetHelpFile(const QString &helpFile) { Current().helpFile = helpFile; }

CClientData *ClientData() { return Current().clientData; }

CClientData &Store()
{
    CClientData *store = Current().clientData;
    if (!store)
        RaiseObjectNotSet();
    return *store;
}
void SetClientData(CClientData *clientData) { Current().clientData = clientData; }

QWidget *MainForm() { return Current().mainForm; }
// Null also when the window does not implement the interface.
IPLQMain *MainWindow() { return dynamic_cast<IPLQMain *>(Current().mainForm.data()); }
void SetMainWindow(QWidget *mainForm) { Current().mainForm = mainForm; }

QWidget *ActiveCategoryForm() { return Current().activeCategoryForm; }
void SetActiveCategoryForm(QWidget *form) { Current().activeCategoryForm = form; }

} // namespace LibraryState
