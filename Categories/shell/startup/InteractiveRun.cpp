#include "Categories/shell/startup/InteractiveRun.h"

#include "Categories/shell/install/frmInstallPL.h"
#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/shell/small/ProgressWindows.h"
#include "Categories/shell/small/frmSplash.h"
#include "Categories/shell/startup/PLQMain.h"
#include "Categories/shell/team/TeamTools.h"
#include "Categories/shell/startup/ErrorStream.h"
#include "Categories/shell/startup/SingleInstance.h"
#include "Categories/shell/startup/StartupMessages.h"
#include "Categories/shell/startup/StopRequest.h"
#include "Categories/shell/startup/StoppableBoxes.h"
#include "Categories/shell/window/ClientFolder.h"
#include "Categories/shell/window/frmMain.h"
#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>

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

// Another instance of the program folder runs: a message when the
// accountant's system is involved, the other instance comes to the front,
// and the refusal is named on the error stream; the status. A stop while
// the message stands makes it give way and ends the start with 128 + the
// signal.
int RefuseAsSecondInstance(const SingleInstance &instance)
{
    const int stopped = StoppableBoxes::Show([] {
        if (FromBrandel())
            Shell::ShowMessage(StartupMessages::RunningForBrandel, vbExclamation);
        else if (ProductValue(QStringLiteral("Started by Brandel"), 0).toLong() != 0)
            Shell::ShowMessage(StartupMessages::BusyForBrandel, vbExclamation);
    });
    if (stopped)
        return stopped;
    instance.RaiseRunningInstance();
    ErrorStream::Say(StartupMessages::AlreadyRunning(instance.RunningFolder()));
    return 1; // nothing was done
}

// Set as the main event loop starts: a stop asked while the window loads
// only makes the boxes give way; the loaded window takes it up in the loop.
bool g_mainLoopRuns = false;

// Told to stop by the system: the window's open dialogs give way, and once
// the main event loop runs and no file operation does, the open file is
// closed as a batch run closes it; the event loop then ends with 128 + the
// signal.
void StopWhenIdle(frmMain *window)
{
    if (StoppableBoxes::GiveWay() || !g_mainLoopRuns || Utility::BusyCount() > 0 || window->OperationRuns()) {
        QTimer::singleShot(100, window, [window] { StopWhenIdle(window); });
        return;
    }
    const int signal = StopRequest::Signal();
    const QString file = window->CloseForStop();
    QString text = StartupMessages::Stopped(signal, {});
    if (!file.isEmpty())
        text += QLatin1Char('\n') + StartupMessages::ClosedWithoutSaving(file);
    ErrorStream::Say(text);
    QApplication::exit(128 + signal);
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
    // Taken before anything is opened, held to the end.
    SingleInstance instance(Shell::gModes().AppPath);
    if (!instance.Lock())
        return RefuseAsSecondInstance(instance);
    const StopRequest stopRequest;
    ShellUtility::WriteRegistry(HKEY_LOCAL_MACHINE, ShellUtility::ProductKey(), QStringLiteral("Started by Brandel"),
                                Variant(FromBrandel() ? 1 : 0));
    instance.Listen();

    auto *window = new frmMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    g_mainWindow = window;
    PLQMain::CreateGlobalObjects(false, window);
    QObject stopWatch;
    // From before the window loads (its boxes give way) to the end of the
    // event loop.
    StoppableBoxes::WatchForStop(&stopWatch, [loaded = QPointer<frmMain>(window)] {
        if (loaded)
            StopWhenIdle(loaded);
    });
    auto splash = std::make_unique<frmSplash>();
    splash->show();
    splash->repaint();
    Utility::BusyCursor(1);
    if (!PLQMain::ObtainWorkspace()) {
        Utility::BusyCursor(-1);
        Shell::ShowMessage(StartupMessages::NoWorkspace, vbCritical);
        Release();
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
        // A box or dialog it waits on stays above it, with the keyboard.
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window) {
            modal->raise();
            modal->activateWindow();
        }
    });
    const bool opened = window->Load();
    splash.reset();
    Utility::BusyCursor(0);
    int status = 1;
    if (opened) {
        g_mainLoopRuns = true;
        status = QApplication::exec();
    } else if (StopRequest::Signal()) {
        ErrorStream::Say(StartupMessages::Stopped(StopRequest::Signal(), {}));
        status = 128 + StopRequest::Signal();
    }
    Release();
    if (Shell::gModes().BrandelMode)
        ShellUtility::WriteRegistry(HKEY_LOCAL_MACHINE, ShellUtility::ProductKey(), QStringLiteral("Started by Brandel"),
                                    Variant(0));
    return status;
}

void Release()
{
    if (g_mainWindow) {
        g_mainWindow->hide();
        delete g_mainWindow.data();
    }
    frmOptions::Release();
    frmStatusBar::Release();
    PLQMain::ReleaseGlobalObjects();
}

} // namespace InteractiveRun
