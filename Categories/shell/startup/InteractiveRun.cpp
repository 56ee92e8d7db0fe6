#include "Categories/shell/startup/InteractiveRun.h"

#include "Categories/shell/install/frmInstallPL.h"
#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/shell/small/ProgressWindows.h"
#include "Categories/shell/small/frmSplash.h"
#include "Categories/shell/startup/PLQMain.h"
#include "Categories/shell/team/TeamTools.h"
#include "Categories/shell/startup/SingleInstance.h"
#include "Categories/shell/startup/StartupMessages.h"
#include "Categories/shell/window/ClientFolder.h"
#include "Categories/shell/window/frmMain.h"
#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QPointer>

#include <memory>

namespace {

QPointer<frmMain> g_mainWindow;

Variant ProductValue(const QString &name, int fallback)
{
    return ShellUtility::ReadRegistry(HKEY_LOCAL_MACHINE, ShellUtility::ProductKey(), name, Variant(fallback));
}

bool FromBrandel()
{
    const Shell::Modes &modes = Shell::gModes();
    return modes.BrandelMode && modes.FileMode != fmNormal;
}

// Another instance runs: a message when the accountant's system is involved,
// then the other instance comes to the front.
bool RefusedAsSecondInstance()
{
    if (!SingleInstance::RaiseRunningInstance())
        return false;
    if (FromBrandel())
        Shell::ShowMessage(StartupMessages::RunningForBrandel, vbExclamation);
    else if (ProductValue(QStringLiteral("Started by Brandel"), 0).toLong() != 0)
        Shell::ShowMessage(StartupMessages::BusyForBrandel, vbExclamation);
    return true;
}

void OfferInstall()
{
    const Shell::Modes &modes = Shell::gModes();
    CClientData *cd = Shell::gClientData();
    if (ProductValue(QStringLiteral("Prompt For Disk"), 0).toLong() == 0 || modes.BrandelMode || !cd ||
        ClientFolder::OnlyOneDB(cd->DatabasePath()) != QLatin1String("none"))
        return;
    Utility::BusyCursor(0);
    if (Shell::ShowMessage(StartupMessages::InstallOffer, vbYesNo | vbQuestion) == vbYes) {
        {
            frmInstallPL dialog;
            dialog.exec();
        }
        if (ClientFolder::OnlyOneDB(cd->DatabasePath()) != QLatin1String("none"))
            ShellUtility::WriteRegistry(HKEY_LOCAL_MACHINE, ShellUtility::ProductKey(), QStringLiteral("Prompt For Disk"),
                                        Variant(0));
    }
    Utility::BusyCursor(1);
}

} // namespace

namespace InteractiveRun {

int Run()
{
    if (RefusedAsSecondInstance())
        return 1; // nothing was done
    ShellUtility::WriteRegistry(HKEY_LOCAL_MACHINE, ShellUtility::ProductKey(), QStringLiteral("Started by Brandel"),
                                Variant(FromBrandel() ? 1 : 0));
    SingleInstance instance;
    instance.Listen();

    auto *window = new frmMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    g_mainWindow = window;
    PLQMain::CreateGlobalObjects(false, window);
    auto splash = std::make_unique<frmSplash>();
    splash->show();
    splash->repaint();
    Utility::BusyCursor(1);
    if (!PLQMain::ObtainWorkspace()) {
        Utility::BusyCursor(-1);
        Shell::ShowMessage(StartupMessages::NoWorkspace, vbCritical);
        UnloadMainWindow();
        PLQMain::ReleaseGlobalObjects();
        return 1;
    }
    splash->AdvanceProgress();
    OfferInstall();
    PLQMain::RegisterCategoryForms();
    splash->AdvanceProgress();
    QObject::connect(&instance, &SingleInstance::RaiseRequested, window, [window] {
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
    });
    const bool opened = window->Load();
    splash.reset();
    Utility::BusyCursor(0);
    int status = 0;
    if (opened)
        status = QApplication::exec();
    else
        status = 1;
    UnloadMainWindow();
    frmOptions::Release();
    frmStatusBar::Release();
    PLQMain::ReleaseGlobalObjects();
    if (Shell::gModes().BrandelMode)
        ShellUtility::WriteRegistry(HKEY_LOCAL_MACHINE, ShellUtility::ProductKey(), QStringLiteral("Started by Brandel"),
                                    Variant(0));
    return status;
}

void UnloadMainWindow()
{
    if (g_mainWindow) {
        g_mainWindow->hide();
        delete g_mainWindow.data();
    }
}

} // namespace InteractiveRun
