/*
 * Works out which sections of a client file can be printed and runs the print job for the chosen
 * ones. LoadSections gives the captions, frmPrint joins the selected ones through SectionList, and
 * PrintOrganizer hands that string to a PrintOut job writing to the destination from
 * ProgramPrinter::MakeTarget. The destination is settled before anything else, so cancelling the
 * file name neither saves answers nor starts a job.
 */
#include "Categories/shell/print/PrintSections.h"

#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/shell/print/ProgramPrinter.h"
#include "Categories/protocol/Category.h"
#include "Categories/protocol/CategoryForm.h"
#include "Categories/protocol/CategoryFormDuties.h"
#include "Categories/protocol/RegisteredForm.h"
#include "Categories/protocol/ShellState.h"
#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLPrint/PrintOut.h"
#include "platform/dao/DaoEnums.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/gdi/PrintDestination.h"

namespace PrintSections {

QStringList LoadSections(CClientData &cd, bool fromModel)
{
    QStringList names;
    Database &db = cd.CurrentDatabase();
    if (fromModel) {
        const class Category &categories = Shell::gCategories();
        // Panel -1 stands for the category as a whole, as in the [Panel #] = -1 query of the other
        // branch.
        for (int category = 0; category < categories.Count() && category < 9; ++category)
            if (categories.GetPanelEnabled(category, -1))
                names << categories.Caption(category);
    } else {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [Panel Status] WHERE [Panel #] = -1 AND [Answer] = "
                                                  "'Y' ORDER BY [Category #]"),
                                   dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            const Variant caption = rs->value(QStringLiteral("List Caption"));
            if (!caption.isNull())
                names << caption.toString();
        }
    }
    if (!cd.KivBrandel &&
        ShellUtility::RowsExist(db, QStringLiteral("SELECT * FROM [Questions] Where [TextFormID] = 'Cheklist' And ([Display Code] = "
                                     "1 or ([Display Code] = 3 and [Flag] = True))")))
        names << QStringLiteral("Checklist");
    if (ShellUtility::RowsExist(db, QStringLiteral("SELECT * FROM [Notes]")))
        names << QStringLiteral("Notes");
    return names;
}

QString SectionList(const QStringList &names)
{
    QString list;
    // The TAB also follows the last name: Personal and Notes give "Personal\tNotes\t". An empty
    // list gives an empty string, which frmPrint::Ok takes as nothing to print.
    for (const QString &name : names)
        list += name + QLatin1Char('\t');
    return list;
}

bool PrintOrganizer(CClientData &cd, const QString &sections, bool saveForms, const QString &pdfFile,
                    std::optional<VbError> *failure, QString *writtenTo)
{
    const Shell::Modes &modes = Shell::gModes();
    // Must stay declared before job, which gets only a raw pointer to the destination: locals are
    // destroyed in reverse order, so the destination outlives the job.
    ProgramPrinter::Target target = ProgramPrinter::MakeTarget(pdfFile);
    if (!target.destination)
        return false;
    // Set before printing starts, so the caller can name the file even when the print-out fails.
    if (writtenTo)
        *writtenTo = target.pdfFile;
    Utility::BusyCursor(1);
    // Answers that cannot be stored (a full disk): nothing is printed.
    if (saveForms)
        CategoryFormDuties::TakeEveryAnswer();
    PrintOut job;
    job.SetPrintStatus(QStringLiteral("Starting print."));
    job.Initialize(modes.AppPath + QStringLiteral("plprnt01.mst"), cd.GetDatabase(), &cd,
                   modes.TeamMode && saveForms ? 256 : 0);
    job.LoadLogo();
    job.SetDestination(target.destination.get());
    job.PrintReturn(sections, PrintMethodEnums::Category);
    job.SetPrintStatus(QString());
    job.Terminate();
    Utility::BusyCursor(0);
    if (failure)
        *failure = job.Failure();
    return job.Printed();
}

} // namespace PrintSections
