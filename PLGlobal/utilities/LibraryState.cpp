/*
 * Holds the library's process-wide values in one function-local static, created on first use,
 * which the getters and setters reach through Current(). SetGlobalParameters fills the path and
 * the flags and hands the title to Dialogs, which keeps it. The two pointers are stored as given
 * and never deleted here.
 */
#include "PLGlobal/utilities/LibraryState.h"

#include "platform/ui/Dialogs.h"

namespace LibraryState {

namespace {

struct State {
    QString appPath;
    bool kivBrandel = false;
    bool debugMode = false;
    CClientData *clientData = nullptr;
    IPLQMain *mainWindow = nullptr;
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
    // "C:/App" becomes "C:/App/", so a file name can be appended directly; an empty path stays
    // empty instead of turning into the root "/".
    if (!s.appPath.isEmpty() && !s.appPath.endsWith(QLatin1Char('/')))
        s.appPath += QLatin1Char('/');
    s.kivBrandel = kivBrandel;
    s.debugMode = debugMode;
    Dialogs::setApplicationTitle(appTitle);
}

CClientData *ClientData() { return Current().clientData; }
void SetClientData(CClientData *clientData) { Current().clientData = clientData; }

IPLQMain *MainWindow() { return Current().mainWindow; }
void SetMainWindow(IPLQMain *mainWindow) { Current().mainWindow = mainWindow; }

} // namespace LibraryState
