#include "Categories/shell/window/frmMainActions.h"

#include "Categories/shell/about/AboutProduct.h"
#include "Categories/shell/protocol/ShellState.h"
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
        if (!cd || cd->FirmName1().isEmpty())
            return;
        QString name1, name2, address1, address2, city, phone, fax, internet, contact;
        cd->GetFirmInfo(name1, name2, address1, address2, city, phone, fax, internet, contact);
        QStringList lines;
        for (const QString &line : {name1, name2, address1, address2, city, phone, internet})
            if (!line.isEmpty())
                lines << line;
        Shell::ShowMessage(lines.join(QLatin1Char('\n')), vbInformation, QStringLiteral("About ") + name1);
    } else {
        AboutProduct::Show();
    }
    window->update();
}

void frmMain::Actions::PreExport()
{
    if (CClientData *cd = Shell::gClientData())
        ProcessingHooks::PreExport(*cd, [this](int progress) { window->SetProgress(progress); });
}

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
        if ((watched == completionBox || watched == completionLabel) && cd && !cd->FileName().isEmpty()) {
            Shell::ShowMessage(QStringLiteral("The completion report is not available in this version."),
                               vbInformation);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
