/*
 * Runs a print job from the forms picked to the finished document. Initialize, LoadLogo and
 * SetDestination fill the shared job state; PrintReturn then prepares firm lines, client facts and
 * device measures, builds print lists, from [Print Order] where attachments or categories are
 * wanted, and hands each list to the dispatcher. These steps go through RunStep, which turns an
 * exception into a recorded error and a false result; the category loops give up on that or when
 * Stopped reports a cancel. Finish ends or discards the document and settles what Printed answers.
 */
#include "PLPrint/PrintOut.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLPrint/ClientLines.h"
#include "PLPrint/DeviceMeasure.h"
#include "PLPrint/FormDispatcher.h"
#include "PLPrint/PageFrame.h"
#include "PLPrint/PrintLogo.h"
#include "PLPrint/PrintStatus.h"
#include "PLPrint/PrintText.h"
#include "PLPrint/StateTables.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/gdi/PrintDestination.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <algorithm>

using Gdi::PrintDestination;

namespace {

// The library's own database engine, made on first use.
DBEngine &PrintEngine()
{
    // Initialize opens the definitions in workspace 0 of this engine and PrintReturn starts its
    // transaction in the same workspace. Both must use the same one, or the transaction would not
    // cover the definitions.
    static DBEngine engine;
    return engine;
}

// The folder part of a path, with its last separator; empty without one.
QString GetDirectory(const QString &path)
{
    // The later of the two separators counts, so a path that mixes them is cut at the right place.
    // With neither, both searches give -1.
    const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return at < 0 ? QString() : path.left(at + 1);
}

int Ask(const QString &prompt)
{
    return MsgBox(prompt, vbYesNo, PrintLibraryTitle());
}

} // namespace

PrintOut::PrintOut()
    : m_dispatch(FormDispatcher::PrintOut)
{
    LoadStateTables();
}

PrintOut::~PrintOut()
{
    // Only the print definitions are closed here; the client database is shared with the caller
    // and merely let go. After Terminate the pointer is null and nothing is left to close.
    if (m_job.PrintDB)
        m_job.PrintDB->Close();
}

void PrintOut::Terminate()
{
    m_job.PrintDB.reset();
    m_job.ClientData = nullptr;
    m_job.ClientDB.reset();
}

void PrintOut::Initialize(const QString &prtDBName, std::shared_ptr<Database> db, CClientData *cdCurrent, qint32 mode)
{
    // An error ends here in a message box and does not reach the caller. ClientDB is set last, so
    // when the definitions of a new job fail to open it stays null, and the client reads in
    // PrintReturn raise error 91.
    try {
        m_job.PrintDBFolder = GetDirectory(prtDBName);
        m_job.PrintDB = PrintEngine().Workspaces(0).OpenDatabase(prtDBName, false, true);
        m_job.ClientData = cdCurrent;
        m_job.NoClientData = cdCurrent == nullptr;
        // This is an integer division: 255 / 256 gives 0 and 256 / 256 gives 1. Without client
        // data the run is diagnostic whatever the mode.
        m_job.Diagnostic = cdCurrent ? mode / 256 != 0 : true;
        QString name1, name2, address1, address2, cityStateZip;
        if (!cdCurrent) {
            // Bit 0 counts only in this branch; with client data both flags come from the data
            // store.
            m_job.ShowDetail = m_job.BrandelMode = (mode & 1) != 0;
            name1 = QStringLiteral("ACME Tax Preparation");
            address1 = QStringLiteral("124 Redbrick Rd.");
            address2 = QStringLiteral("Suite 323");
            cityStateZip = QStringLiteral("New Yourk, NY  00231");
        } else {
            m_job.BrandelMode = cdCurrent->KivBrandel;
            m_job.ShowDetail = cdCurrent->FirmShowDetail || cdCurrent->KivBrandel;
            m_job.FileFederalELF = cdCurrent->ProcessingInfo && cdCurrent->ProcessingInfo->FileFederalELF;
            QString phone, fax, internet, contact;
            cdCurrent->GetFirmInfo(name1, name2, address1, address2, cityStateZip, phone, fax, internet, contact);
        }
        m_job.FirmName1 = name1;
        m_job.FirmName2 = name2;
        m_job.FirmLines = {name1, name2, address1, address2, cityStateZip};
        m_job.ClientDB = std::move(db);
    } catch (...) {
        const VbError error = CaughtPrintError();
        MsgBox(QStringLiteral("%1, %2").arg(error.number()).arg(error.description()), vbCritical,
               PrintLibraryTitle());
    }
}

void PrintOut::SetDestination(PrintDestination *objDest)
{
    // Both are cleared first so that no earlier destination stays beside the new one. Finish ends
    // a document only through PrinterDest, so a preview has none to end. The job keeps plain
    // pointers: objDest must live until the run is over.
    m_job.PrinterDest = nullptr;
    m_job.PreviewDest = nullptr;
    m_job.hDC = objDest ? &objDest->hdc() : nullptr;
    if (!objDest)
        return;
    if (objDest->kind() == PrintDestination::Printer)
        m_job.PrinterDest = objDest;
    else if (objDest->kind() == PrintDestination::Preview)
        m_job.PreviewDest = objDest;
}

void PrintOut::SetPrintStatus(const QString &status)
{
    PrintStatus::Shared().SetStatus(status);
}

void PrintOut::LoadLogo()
{
    const QString file = FileUtilities::FindFileNoCase(m_job.PrintDBFolder, QStringLiteral("pelrik01.bm3"));
    if (file.isEmpty()) {
        m_job.Logo = QImage();
        return;
    }
    const QImage picture = LoadPicture(file);
    if (picture.isNull())
        return;
    m_job.Logo = picture;
    // Only the drawing size is fitted; the picture itself is stored unscaled.
    const LogoSize size = FitLogo(HimetricWidth(picture), HimetricHeight(picture));
    m_job.LogoWidth = size.width;
    m_job.LogoHeight = size.height;
}

// Returns false when the run must end, and true when the step worked or when the user of a
// diagnostic run chose to go on after an error. Callers must therefore allow for a step that
// returned true but stopped halfway.
bool PrintOut::RunStep(const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (...) {
        const VbError error = CaughtPrintError();
        if (!m_job.Diagnostic) {
            MsgBox(QStringLiteral("An error occurred while printing.  The print job will be aborted."),
                   vbExclamation, PrintLibraryTitle());
            m_job.PrintError = error.number();
            m_failure = error;
            return false;
        }
        const QString prompt = QStringLiteral("The following error occurred while printing.  (Context = %1)\n\n"
                                              "%2, %3\n\nDo you want to abandon print?")
                                   .arg(m_job.ContextStack)
                                   .arg(error.number())
                                   .arg(error.description());
        if (MsgBox(prompt, vbExclamation | vbYesNo, PrintLibraryTitle()) == vbYes) {
            m_job.PrintError = error.number();
            m_failure = error;
            return false;
        }
        // The routines that failed left their names on the stack. It is cut back to its base so
        // that a later error does not show them as its context.
        m_job.ContextStack = QStringLiteral("PrintReturn");
        return true;
    }
}

void PrintOut::Dispatch(PrintList &forms, PrintMethodEnums printBy)
{
    if (m_dispatch)
        m_dispatch(m_job, forms, printBy);
}

bool PrintOut::Stopped() const
{
    // The dispatcher works on the job itself and can record a PrintError without throwing, so the
    // category loops ask this even after RunStep returned true.
    return PrintStatus::Shared().Abort() || m_job.PrintError != 0;
}

void PrintOut::PrintReturn(QString printForms, PrintMethodEnums printBy)
{
    // The definitions are only read: one read transaction over the whole
    // print-out spares SQLite a lock, a journal check and a header read at
    // every statement. Nothing is written, so it simply ends with the scope.
    Transaction definitionsRead(PrintEngine().Workspaces(0));
    // Printed and Failure answer for the latest run, so what an earlier run left must go before
    // the first step.
    m_job.PrintError = 0;
    m_printed = false;
    m_failure.reset();
    m_job.ContextStack = QStringLiteral("PrintReturn");

    // The chain keeps this order and skips the remaining steps after a failure. With a logo the
    // firm lines are emptied; without one they are compacted.
    const bool ready = RunStep([&] {
                           if (m_job.Logo.isNull())
                               CompactFirmLines(m_job);
                           else
                               m_job.FirmLines = {};
                       }) &&
                       RunStep([&] { ReadClientFacts(); }) && RunStep([&] { MeasureDevice(m_job); });
    if (ready) {
        m_job.PageCount = 0;
        switch (printBy) {
        case PrintMethodEnums::All: {
            PrintList list{{printForms, QString()}};
            m_job.SectionCaption = QStringLiteral("Print form: ") + printForms;
            RunStep([&] { Dispatch(list, printBy); });
            break;
        }
        case PrintMethodEnums::TopLevel:
            PrintTopLevel(printForms);
            break;
        case PrintMethodEnums::Category:
            PrintCategories(printForms);
            break;
        }
    }
    // Reached after a failed preparation too, so that the document is discarded and the status
    // window closed.
    Finish();
}

void PrintOut::ReadClientFacts()
{
    Database &client = m_job.clientDB();
    // Both names are cleared before the row is looked at, so a client without a spouse row does
    // not keep names from an earlier run.
    const auto names = [&](const QString &group, QString &first, QString &last) {
        auto rs = client.OpenRecordset(
            QStringLiteral("SELECT [First Name],[Last Name] FROM [Form 101] WHERE [Group Name] = '%1'").arg(group),
            dbOpenSnapshot);
        first.clear();
        last.clear();
        if (!rs->Eof()) {
            first = FieldText(rs->value(0));
            last = FieldText(rs->value(1));
        }
        rs->Close();
    };
    names(QStringLiteral("Spouse"), m_job.SPFirstName, m_job.SPLastName);
    names(QStringLiteral("Taxpayer"), m_job.TPFirstName, m_job.TPLastName);
    auto status = client.OpenRecordset(QStringLiteral("SELECT [Filing Status] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'"),
                                       dbOpenSnapshot);
    // Eof is tested first because without a row there is no value to read; the client then counts
    // as not married.
    m_job.Married = !status->Eof() && FilingStatus::IsMarried(int(Val(FieldText(status->value(0)))));
    status->Close();

    auto address = client.OpenRecordset(QStringLiteral("SELECT * FROM [Form 101] WHERE [Group Name] = 'Address'"),
                                        dbOpenSnapshot);
    if (!address->Eof()) {
        const auto field = [&](const char *name) { return FieldText(address->value(QString::fromLatin1(name))); };
        m_job.StreetLine = StreetAptLine(field("Street"), field("Apt"));
        m_job.CityLine =
            CityStateZipLine(field("City of Residence"), field("State"), field("ZIP"), field("Foreign Country"));
    }
    address->Close();

    auto footer = client.OpenRecordset(QStringLiteral("SELECT [Report Footer] FROM [General]"), dbOpenSnapshot);
    m_job.HasReportFooter = !footer->Eof() && Val(FieldText(footer->value(0))) == 1;
    footer->Close();

    // Needs both pairs of names, so it must come after the two reads above.
    m_job.BothNames = BothNamesLine(m_job.TPFirstName, m_job.TPLastName, m_job.SPFirstName, m_job.SPLastName);
}

void PrintOut::PrintTopLevel(const QString &printForm)
{
    // The form itself heads the list, so it is printed even when [Print Order] has no attachment
    // for it.
    PrintList list{{printForm, QString()}};
    const bool read = RunStep([&] {
        auto rs = m_job.printDB().OpenRecordset(
            QStringLiteral("SELECT [Attachment] FROM [Print Order] WHERE [Print Form] = ? ORDER BY [Attachment Position]"),
            dbOpenSnapshot, {Variant(printForm)});
        for (; !rs->Eof(); rs->MoveNext()) {
            // A row may stand for the form alone; its null attachment adds nothing to the list.
            if (!rs->value(0).isNull())
                list.append({CStr(rs->value(0)), QString()});
        }
        rs->Close();
    });
    if (!read)
        return;
    m_job.SectionCaption = QStringLiteral("Top level print form: ") + printForm;
    RunStep([&] { Dispatch(list, PrintMethodEnums::TopLevel); });
}

bool PrintOut::PrintCategories(QString printForms)
{
    PrintList cover{{QStringLiteral("Cover"), QString()}};
    if (!m_job.NoClientData)
        PrintStatus::Shared().SetStatus(QStringLiteral("Printing cover page..."));
    // The cover goes out before any caption is looked at, so it is printed even for an empty list
    // of captions.
    if (!RunStep([&] { Dispatch(cover, PrintMethodEnums::Category); }) || Stopped())
        return false;

    while (true) {
        // Each call must take its caption off the front of printForms, or the loop would not end;
        // that is why the text is passed by value. "A" TAB "B" TAB gives A, then B, then an empty
        // caption that ends the loop.
        const QString caption = StringUtilities::SplitAtDelimiter(printForms, QStringLiteral("\t"));
        if (caption.isEmpty())
            return true;
        if (m_job.NoClientData && Ask(QStringLiteral("Do you want to print category %1?").arg(caption)) == vbNo)
            continue;
        if (!PrintCategory(caption) || Stopped())
            return false;
    }
}

bool PrintOut::PrintCategory(const QString &caption)
{
    std::shared_ptr<Recordset> rows;
    if (!RunStep([&] {
            rows = m_job.printDB().OpenRecordset(
                QStringLiteral("SELECT * FROM [Print Order] WHERE [Category] = ? "
                               "ORDER BY [Form Position],[Attachment Position]"),
                dbOpenSnapshot, {Variant(caption)});
        }))
        return false;
    // Still null when opening failed and the user chose to go on: this category is passed over and
    // the next one gets its turn.
    if (!rows)
        return true;

    // A row passes when its mask shares a bit with this one. With ShowDetail and FileFederalELF
    // both set it is 2 + 4 = 6: a row with mask 4 passes, one with mask 1 does not, and a null
    // mask is left out.
    const int runMask = (m_job.ShowDetail ? 2 : 1) + (m_job.FileFederalELF ? 4 : 0);
    const auto passes = [&] {
        const Variant mask = rows->value(QStringLiteral("Selection Mask"));
        return !mask.isNull() && (CLng(mask) & runMask) != 0;
    };
    // Each turn gathers one section, a form with its attachments, and prints it. The recordset
    // keeps its place between turns, so the next turn starts at the row where this one stopped.
    while (true) {
        PrintList list;
        bool endCategory = false;
        const bool read = RunStep([&] {
            while (!rows->Eof() && !passes())
                rows->MoveNext();
            if (rows->Eof()) {
                endCategory = true;
                return;
            }
            const QString form = FieldText(rows->value(QStringLiteral("Print Form")));
            if (m_job.NoClientData && Ask(QStringLiteral("Do you want to print section %1?").arg(form)) == vbNo) {
                endCategory = true;
                return;
            }
            list.append({form, FieldText(rows->value(QStringLiteral("Form Criteria")))});
            m_job.SectionCaption = FieldText(rows->value(QStringLiteral("Category")));
            for (; !rows->Eof(); rows->MoveNext()) {
                // The first row of another form ends the section and is not consumed. Rows A with
                // X, A with Y and B without attachment give the lists A, X, Y and then B. This
                // relies on the sort order to keep the rows of a form together.
                if (FieldText(rows->value(QStringLiteral("Print Form"))).compare(form, Qt::CaseInsensitive) != 0)
                    break;
                const Variant attachment = rows->value(QStringLiteral("Attachment"));
                // The mask is tested again for each row, since only the row that opened the
                // section is known to pass. That row's own attachment is taken here as well.
                if (passes() && !attachment.isNull())
                    list.append({CStr(attachment), FieldText(rows->value(QStringLiteral("Form Criteria")))});
            }
        });
        if (!read)
            return false;
        if (endCategory || list.isEmpty())
            break;
        if (!m_job.NoClientData)
            PrintStatus::Shared().SetStatus(QStringLiteral("Printing %1...").arg(m_job.SectionCaption));
        // The whole section is dispatched as one list, so a cancel is noticed here between
        // sections.
        if (!RunStep([&] { Dispatch(list, PrintMethodEnums::Category); }) || Stopped()) {
            rows->Close();
            return false;
        }
    }
    rows->Close();
    return true;
}

void PrintOut::Finish()
{
    // An error ending or discarding the document is reported like any error
    // of the run: a document that could not be written never passes for printed.
    const auto endDocument = [&](bool discard) {
        try {
            if (discard)
                m_job.PrinterDest->KillDoc();
            else
                m_job.PrinterDest->EndDoc();
        } catch (...) {
            const VbError error = CaughtPrintError();
            // Set before m_printed is worked out, so a document that failed to close does not
            // count as printed.
            m_job.PrintError = error.number();
            if (!m_failure)
                m_failure = error; // the first error is why
            if (m_job.Diagnostic)
                m_job.ReportPrintError(error);
            else
                MsgBox(QStringLiteral("An error occurred while printing.  The print job will be aborted."),
                       vbExclamation, PrintLibraryTitle());
        }
    };
    // Must be read before SetStatus gets its empty text below: that deletes the status window, and
    // the cancel flag with it.
    const bool stopped = PrintStatus::Shared().Abort();
    // A document without errors is still discarded when the user stopped the run or no page was
    // started. The branches exclude each other, so an error raised while ending the document does
    // not lead to a second attempt.
    if (m_job.PrinterDest && m_job.PrintError == 0)
        endDocument(stopped || m_job.PageCount == 0);
    else if (m_job.PrintError != 0 && m_job.PrinterDest)
        endDocument(true);
    // A cancel is not an error: PrintError stays 0, and only the stopped flag makes this false.
    // The line must stay ahead of the reset of PrintError.
    m_printed = m_job.PrinterDest && m_job.PrintError == 0 && !stopped;
    m_job.PrintError = 0;
    if (m_job.ShadePattern != 0 && m_job.hDC) {
        // The bitmap is released through the device context, so hDC must still be valid here. The
        // handle is zeroed so that a later run does not use or delete it again.
        m_job.hDC->DeleteObject(m_job.ShadePattern);
        m_job.ShadePattern = 0;
    }
    PrintStatus::Shared().SetStatus(QString());
    m_job.PopContext();
}
