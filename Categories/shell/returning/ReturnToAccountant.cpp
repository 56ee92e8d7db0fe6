/*
 * Returns the chosen client files as data images, one after another, through the one shared
 * CClientData. ReturnFiles opens a file, settles its number, asks about incomplete categories,
 * leads through checklist and comments, writes the image and closes the file before it takes the
 * next. Whatever needs the user goes through Steps, whose methods here show the dialogs, so the
 * loop itself runs with other answers too. The results gather in an Outcome, which ReportOutcome
 * turns into one closing message.
 */
#include "Categories/shell/returning/ReturnToAccountant.h"

#include "Categories/protocol/ShellState.h"
#include "Categories/shell/returning/ReturnDialogs.h"
#include "Categories/shell/startup/PLQMain.h"
#include "Categories/shell/taxpayers/ClientFileInfo.h"
#include "Categories/shell/window/frmMain.h"
#include "PLGlobal/utilities/ChecklistItems.h"
#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/utilities/CChecklist.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/DaoEnums.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventBoundary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void SetStatus(const QString &text)
{
    // The text is dropped when the main window is not a frmMain, so a return also runs without
    // one.
    if (auto *window = dynamic_cast<frmMain *>(Shell::MainWindow()))
        window->SetStatus(text);
}

// Compressed firm files of the program's name in the destination.
void DeleteFirmFiles(const QString &destination)
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QDir folder(destination);
    for (const QString &name : folder.entryList({program + QStringLiteral(".~??")}, QDir::Files))
        FileUtilities::DeleteFile(folder.filePath(name));
}

} // namespace

namespace ReturnToAccountant {

QList<ClientRow> ListClients(const QString &dataFolder)
{
    QList<ClientRow> rows;
    const QDir folder(dataFolder);
    for (const QString &name : folder.entryList({QStringLiteral("*.pl1")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        // A file that cannot be scanned, or that has neither name, gets no row. One name is
        // enough: a last name alone is listed as "Smith, ". Rows follow the file names, letter
        // case ignored, not the clients' names.
        ClientFileFacts facts;
        if (!Returns::ScanClientFileInfo(folder.filePath(name), facts) || (facts.LastName + facts.FirstName).isEmpty())
            continue;
        rows.append({facts.LastName + QStringLiteral(", ") + facts.FirstName + QLatin1Char('\t') + name, name});
    }
    return rows;
}

QStringList IncompleteCategories(Database &db)
{
    QStringList captions;
    // Only 2 in Completion counts as complete. The order set here is the order in which
    // IncompleteQuestion names the categories.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [Panel Status] WHERE [Panel #] = -1 and [Answer] = 'Y' AND "
                                              "[Completion] <> 2 ORDER BY [Category #]"),
                               dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        captions << rs->value(QStringLiteral("List Caption")).toString();
    rs->Close();
    return captions;
}

bool ChecklistIncomplete(Database &db) { return ChecklistItems::AnyUnanswered(db); }

QString Steps::AskSsn(CClientData &cd) { return SSNSend::Ask(cd); }

bool Steps::ReturnIncomplete(CClientData &cd, const QStringList &categories)
{
    // The second button, No, is the default, so pressing Enter does not send an incomplete file.
    return Shell::ShowMessage(IncompleteQuestion(cd.TPName(), categories), vbYesNo | vbQuestion | vbDefaultButton2) ==
           vbYes;
}

QString IncompleteQuestion(const QString &taxpayer, const QStringList &categories)
{
    // ReturnFiles asks only with at least one category, so the plural stands for two or more:
    // "These categories are not complete: Wages, Interest."
    return QStringLiteral("Pelory file (") + taxpayer + QStringLiteral(") is not complete.\n\n") +
           (categories.size() == 1 ? QStringLiteral("This category is not complete: ")
                                   : QStringLiteral("These categories are not complete: ")) +
           categories.join(QStringLiteral(", ")) +
           QStringLiteral(".\n\nDo you still want to return this file to your accountant?");
}

void Steps::ShowChecklist()
{
    Shell::ShowMessage(QStringLiteral("Your checklist is incomplete, please select a response for each item. The "
                                      "Checklist will now appear as your final step in preparing your Pelory for the "
                                      "Return to Accountant process."),
                       vbInformation);
    // The checklist opens after the message is closed, and only if both objects exist. Nothing is
    // handed back: ReturnFiles goes on to the comments whether or not the items were answered.
    if (Utilities *utilities = Shell::gUtilities())
        if (CChecklist *checklist = utilities->Checklist())
            checklist->Display();
}

void Steps::Comments(CClientData &cd) { frmComments::Show(cd); }

bool Steps::ReplaceImage(CClientData &cd, const QString &image, const QString &owner)
{
    // No is the default here as well, so Enter keeps the image that is already there.
    return Shell::ShowMessage(ReplaceQuestion(image, owner, cd.TPName()), vbYesNo | vbQuestion | vbDefaultButton2) ==
           vbYes;
}

QString ReplaceQuestion(const QString &image, const QString &owner, const QString &taxpayer)
{
    // An empty owner covers an image that names nobody and one that could not be read, since
    // ImageOwner gives the same empty text for both.
    const QFileInfo file(image);
    return QStringLiteral("The folder ") + QDir::toNativeSeparators(file.absolutePath()) +
           QStringLiteral(" already holds a returned file ") + file.fileName() +
           (owner.isEmpty() ? QStringLiteral(" that names no client.")
                            : QStringLiteral(" of ") + owner + QLatin1Char('.')) +
           QStringLiteral("\n\nDo you want to replace it with the file of ") + taxpayer + QLatin1Char('?');
}

QString ImageOwner(const QString &image)
{
    QFile file(image);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A file shorter than one header record yields no owner, so FromBytes is given a full record.
    // Trimming removes the joining space when one of the names is empty.
    const QByteArray bytes = file.read(ClientHeaderRecord::Size);
    if (bytes.size() < ClientHeaderRecord::Size)
        return {};
    const ClientHeaderRecord header = ClientHeaderRecord::FromBytes(bytes);
    return (header.FirstName + QLatin1Char(' ') + header.LastName).trimmed();
}

Outcome ReturnFiles(const QStringList &fileNames, const QString &destination, Steps &steps)
{
    Outcome outcome;
    // Without a client object the outcome stays empty, and ReportOutcome then shows no message.
    CClientData *cd = Shell::gClientData();
    if (!cd)
        return outcome;
    const Shell::Modes &modes = Shell::gModes();
    // Worked out once for the run and passed to each close that keeps the file's changes.
    const bool proforma = modes.FileMode == fmEdit || modes.FileMode == fmPreProforma;
    bool measureSpace = !destination.isEmpty();
    for (const QString &fileName : fileNames) {
        const QString name = QFileInfo(fileName).fileName();
        // A file that fails to open is skipped before the guard below exists, so no close is
        // attempted for it.
        if (!cd->FileOpen(fileName, true)) {
            outcome.Skipped.append({name, QStringLiteral("it could not be opened")});
            continue;
        }
        // What cannot be stored in it (a full disk) closes it as it was.
        const EventBoundary::OnFailure closed([cd] {
            if (!cd->FileName().isEmpty())
                cd->FileClose(false);
        });
        SetStatus(QString());
        // What the return reads of the organizer tabs (the checklist's
        // categories in use) is this client's.
        if (auto *window = dynamic_cast<frmMain *>(Shell::MainWindow()))
            window->ShowCategoriesInUse();
        if (cd->TpSSN().isEmpty()) {
            const QString ssn = steps.AskSsn(*cd);
            if (!ssn.isEmpty())
                cd->SetTpSSN(ssn);
        }
        // The number is read again from the file, not from the answer, so a skipped question and a
        // number that did not reach the file both end here.
        if (cd->TpSSN().isEmpty()) {
            outcome.Skipped.append({name, QStringLiteral("it has no Social Security Number")});
            cd->FileClose(true, proforma);
            continue;
        }
        Database &db = cd->CurrentDatabase();
        const QStringList incomplete = IncompleteCategories(db);
        // The question comes only when something is incomplete. After a No the file still closes
        // with its changes kept, a number typed above included.
        if (!incomplete.isEmpty() && !steps.ReturnIncomplete(*cd, incomplete)) {
            outcome.Skipped.append({name, QStringLiteral("it is not complete")});
            cd->FileClose(true, proforma);
            continue;
        }
        if (ChecklistIncomplete(db))
            steps.ShowChecklist();
        steps.Comments(*cd);
        Utility::BusyCursor(1);
        SetStatus(QStringLiteral("Writing return information..."));
        // Space is measured only for a given destination, before each image, until it first falls
        // below 25. The firm files are then deleted and the check is over for this run.
        if (measureSpace) {
            double freeKb = 0;
            PLQMain::CheckDiskSpace(&freeKb, destination);
            if (freeKb < 25) {
                DeleteFirmFiles(destination);
                measureSpace = false;
            }
        }
        // For pl000001.pl1 this gives pl000001.d1i. SaveAsDataImage is handed only the folder, so
        // this path must match the one it writes: the owner, the question and the Written list all
        // rely on it.
        const QString image = QDir(destination.isEmpty() ? cd->DatabasePath() : destination)
                                  .filePath(StringUtilities::ChangeExtension(name, QStringLiteral("d1i")));
        // Every client's first file has one name: an image there may be
        // another household's, and goes only when the client says so. The
        // write itself looks: it never replaces a file, one another run
        // wrote a moment before included, and the client is asked then.
        const auto keepImage = [&] {
            // True means the old image stays: the file is then already noted as skipped and
            // closed, and the caller may only go on to the next. False leaves it open, with the
            // busy cursor back on, for the second write.
            const QString owner = ImageOwner(image);
            Utility::BusyCursor(0);
            if (steps.ReplaceImage(*cd, image, owner)) {
                Utility::BusyCursor(1);
                return false;
            }
            outcome.Skipped.append({name, QStringLiteral("the file ") + QFileInfo(image).fileName() +
                                              (owner.isEmpty() ? QString() : QStringLiteral(" of ") + owner) +
                                              QStringLiteral(" already in ") +
                                              QDir::toNativeSeparators(QFileInfo(image).absolutePath()) +
                                              QStringLiteral(" was kept, and nothing was written there")});
            cd->FileClose(true, proforma);
            return true;
        };
        bool existed = false;
        // The first write reports an image in the way through existed. The second leaves that
        // argument out and is reached only after the client agreed to the replacement.
        bool written = cd->SaveAsDataImage(destination, QString(), &existed);
        if (existed) {
            if (keepImage())
                continue;
            written = cd->SaveAsDataImage(destination, QString());
        }
        Utility::BusyCursor(0);
        // Closed before the result is looked at, so the changes made on the way are kept even when
        // the image failed.
        cd->FileClose(true, proforma);
        if (!written) {
            // A failed write ends the whole run. The files after it appear in neither list; only
            // Stopped tells of them.
            outcome.Stopped = true;
            outcome.Skipped.append({name, QStringLiteral("its image could not be written")});
            break;
        }
        outcome.Written << image;
    }
    SetStatus(QString());
    return outcome;
}

void ReportOutcome(const Outcome &outcome)
{
    QString text;
    if (outcome.Stopped)
        text = QStringLiteral("File transfer was not completed successfully!");
    if (!outcome.Skipped.isEmpty()) {
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        text += QStringLiteral("These files were not returned:\n");
        for (const NotReturned &file : outcome.Skipped)
            text += QLatin1Char('\n') + file.FileName + QStringLiteral(": ") + file.Reason;
    } else if (!outcome.Written.isEmpty()) {
        // This assigns instead of appending: ReturnFiles adds a Skipped entry whenever it sets
        // Stopped, so no stop text is lost here.
        text = QStringLiteral("The selected files have been successfully transferred!");
    }
    if (!outcome.Written.isEmpty()) {
        // The folder comes from the first image and stands for the whole list, as the images of a
        // run with a given destination share one folder.
        text += QStringLiteral("\n\nWritten to ") +
                QDir::toNativeSeparators(QFileInfo(outcome.Written.first()).absolutePath()) + QLatin1Char(':');
        for (const QString &image : outcome.Written)
            text += QLatin1Char('\n') + QFileInfo(image).fileName();
    }
    // Every file returned is news, not a warning.
    const bool failed = outcome.Stopped || !outcome.Skipped.isEmpty();
    if (!text.isEmpty())
        Shell::ShowMessage(text, failed ? vbExclamation : vbInformation);
}

} // namespace ReturnToAccountant
