#pragma once

#include "PLPrint/PageParameters.h"
#include "PLPrint/PrintJobState.h"
#include "platform/values/VbError.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CClientData;
class Database;

namespace Gdi {
class PrintDestination;
}

// One print job: the main program makes a PrintOut, calls Initialize with
// the print definitions "plprnt01.mst" in the program folder, the open
// client database and the client data store, LoadLogo, SetDestination with
// the printer (or a preview), PrintReturn with the sections picked, and
// Terminate. Both databases are only read.
class PrintOut {
public:
    // Prints one print list: a print form and its attachments.
    using Dispatcher = std::function<void(PrintJobState &job, PrintList &forms, PrintMethodEnums printBy)>;

    PrintOut();
    ~PrintOut();
    PrintOut(const PrintOut &) = delete;
    PrintOut &operator=(const PrintOut &) = delete;

    // Drops the databases and the client data store.
    void Terminate();
    // Opens the print definitions read-only and sets the firm lines and run
    // flags. cdCurrent may be null: a test run that asks before printing
    // each part and prints a sample firm. Mode: bit 0 shows detail and is
    // the Brandel mode of a test run; Mode / 256 not 0 is the diagnostic mode.
    void Initialize(const QString &prtDBName, std::shared_ptr<Database> db, CClientData *cdCurrent, qint32 mode = 0);
    // The printer (a system printer or a PDF file) or a preview surface.
    void SetDestination(Gdi::PrintDestination *objDest);
    // An empty text closes the status window; any other shows it.
    void SetPrintStatus(const QString &status);
    // The firm logo "pelrik01.bm3" beside the print definitions, fitted to
    // 2.25 x 1 in; none when the file is missing or unreadable.
    void LoadLogo();
    // The print run: PrintForms holds section captions each followed by a
    // TAB (Category), or one print form's name (TopLevel: with its
    // attachments; All: alone).
    void PrintReturn(QString printForms, PrintMethodEnums printBy = PrintMethodEnums::Category);
    // True when the last PrintReturn ended its document without an error and
    // without being stopped: the print-out was written whole.
    bool Printed() const { return m_printed; }
    // The error that ended the last PrintReturn, when one did.
    const std::optional<VbError> &Failure() const { return m_failure; }

    // The job's state, for the print routines.
    PrintJobState &state() { return m_job; }
    // The routine that prints each print list.
    void setDispatcher(Dispatcher dispatcher) { m_dispatch = std::move(dispatcher); }

private:
    bool RunStep(const std::function<void()> &step);
    void Dispatch(PrintList &forms, PrintMethodEnums printBy);
    bool Stopped() const;
    void ReadClientFacts();
    bool PrintCategories(QString printForms);
    bool PrintCategory(const QString &caption);
    void PrintTopLevel(const QString &printForm);
    void Finish();

    PrintJobState m_job;
    Dispatcher m_dispatch;
    bool m_printed = false;
    std::optional<VbError> m_failure;
};
