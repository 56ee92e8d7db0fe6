/*
 * Opens the letter, About and completion windows over the main window and feeds the export and
 * import hooks' progress to its SetProgress; clicks on the toolbar boxes come in through the event
 * filter.
 */
#include "Categories/shell/window/frmMainActions.h"

#include "Categories/shell/about/AboutFirm.h"
#include "Categories/shell/about/AboutProduct.h"
#include "Categories/shell/about/frmCompletion.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/shell/startup/ProcessingHooks.h"
#include "Categories/shell/window/WelcomeLetter.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QEvent>

void frmMain::Actions::ShowLetter()
{
    WelcomeLetter::ShowLetter(QString());
    window->update();
}

void frmMain::Actions::ShowAbout(bool firm)
{
    CClientData *cd = Shell::gClientData();
    if (firm) {
        // With no client data or an empty first firm name no window opens, yet eventFilter still
        // consumes the click.
        if (!cd || cd->FirmName1().isEmpty())
            return;
        AboutFirm::Show();
    } else {
        AboutProduct::Show();
    }
    window->update();
}

void frmMain::Actions::PreExport(CClientData &store)
{
    ProcessingHooks::PreExport(store, [this](int progress) { window->SetProgress(progress); });
}

// Works on the shell's current client data and does nothing when there is none, whereas PreExport
// is handed its store.
void frmMain::Actions::PostImport()
{
    if (CClientData *cd = Shell::gClientData())
        ProcessingHooks::PostImport(*cd, [this](int progress) { window->SetProgress(progress); });
}

bool frmMain::Actions::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        CClientData *cd = Shell::gClientData();
        if (watched == firmBox) {
            ShowAbout(true);
            return true;
        }
        // Box and label are separate watched objects, so both are tested; without a file name the
        // release passes on to the base class.
        if ((watched == completionBox || watched == completionLabel) && cd && !cd->FileName().isEmpty()) {
            frmCompletion report(*window);
            report.exec();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
