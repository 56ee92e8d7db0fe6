#include "Categories/shell/startup/BatchRun.h"

#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/shell/print/PrintSections.h"
#include "Categories/shell/print/ProgramPrinter.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/shell/startup/HeadlessShell.h"
#include "Categories/shell/startup/PLQMain.h"
#include "Categories/shell/startup/StartupMessages.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>

namespace {

// The organizer printed without its dialog: every category in use, the
// checklist and the notes. Without a printer the pages go to a PDF file
// beside the client file.
bool PrintFolvane(CClientData &cd)
{
    const QString pdf = ProgramPrinter::PrintsToPdf()
                            ? QFileInfo(cd.FileName()).path() + QLatin1Char('/') +
                                  QFileInfo(cd.FileName()).completeBaseName() + QStringLiteral(".pdf")
                            : QString();
    PrintSections::PrintOrganizer(cd, PrintSections::SectionList(PrintSections::LoadSections(cd, false)), false, pdf);
    return true;
}

bool IsResponseFile(const QString &file) { return file.right(4).compare(QStringLiteral(".rsp"), Qt::CaseInsensitive) == 0; }

} // namespace

namespace BatchRun {

int Run(bool print)
{
    const Shell::Modes &modes = Shell::gModes();
    if (!PLQMain::ObtainWorkspace()) {
        Shell::ShowMessage(StartupMessages::NoWorkspace, vbCritical);
        return 1;
    }
    PLQMain::CreateGlobalObjects(true);
    PLQMain::RegisterCategoryForms();
    CClientData &cd = *Shell::gClientData();
    bool allProcessed = true;
    {
        HeadlessShell shell(cd);
        const bool responseFile = IsResponseFile(modes.CommandFile);
        QString entry = responseFile ? ShellUtility::ReadLine(modes.CommandFile) : modes.CommandFile;
        while (!entry.isEmpty()) {
            if (!QFileInfo::exists(entry)) {
                Shell::ShowMessage(StartupMessages::FileNotFound(entry), vbExclamation);
                allProcessed = false;
            } else if (!cd.FileOpen(entry, false)) {
                Shell::ShowMessage(StartupMessages::FileSkipped(entry), vbExclamation);
                allProcessed = false;
            } else {
                if (print && !PrintFolvane(cd))
                    allProcessed = false;
                if (modes.FileMode == fmProcess && !cd.WriteRecallFile(QString(), QString(), true))
                    allProcessed = false;
                cd.FileClose(false, false);
            }
            entry = responseFile ? ShellUtility::ReadLine() : QString();
        }
        ShellUtility::ReadLine(QString());
    }
    PLQMain::ReleaseGlobalObjects();
    const bool showCommand =
        ShellUtility::ReadRegistry(HKEY_LOCAL_MACHINE, ShellUtility::DebugOptionsKey(), QStringLiteral("Show Command"),
                                   Variant(0))
            .toLong() != 0;
    if (showCommand && allProcessed)
        Shell::ShowMessage(StartupMessages::CompletedProcessing, vbOKOnly);
    return allProcessed ? 0 : 1;
}

} // namespace BatchRun
