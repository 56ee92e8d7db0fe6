// The TXF import of the client data store: a new client file built from the
// master template and filled from one TXF file (and a second one of capital
// gains), then left open as the current client file.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/LibraryVersion.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/clientdata/ExchangeTextReader.h"
#include "PLGlobal/interchange/TxfFileReader.h"
#include "PLGlobal/interchange/frmTxf.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventBoundary.h"
#include "platform/values/NumberText.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QCoreApplication>
#include <QDate>

#include <cmath>

namespace {

// TXF files come from other programs: UTF-8 or Windows-1252, any line ends.
const ExchangeTextReader::Options kTxfText = ExchangeTextReader::BroughtIn();

// Null outside debug mode, so whoever takes the pointer tests it before use.
TxfReport *Report()
{
    return LibraryState::DebugMode() ? frmTxf::Instance(true) : nullptr;
}

// Asks whether the import goes on after an error; the file is named as it
// is on disk, the error says where in it.
bool GoOnAfter(const VbError &error, const QString &file)
{
    return ReportProcedureError(QStringLiteral("An error occurred attempting to import the file ") + file +
                                    QLatin1Char('.'),
                                QStringLiteral("ImportTXF"), error, true);
}

} // namespace

// The flag changes before the signal goes out, so a listener that asks the store finds the new
// state.
void CClientData::SetTXFImportRunning(bool running)
{
    m_txfImportRunning = running;
    emit TXFImportRunningChanged(running);
}

// True when the file has at least one "N" line and each of them holds 321 or 323: N321 and N323
// give true, N321 and N400 false. The header is not checked here, and a file that cannot be opened
// or read answers false without a message.
bool CClientData::TXFIsCapitalGains(const QString &fileName)
{
    try {
        ExchangeTextReader file;
        file.Open(fileName, kTxfText);
        bool answer = false;
        while (!file.AtEnd()) {
            const QString line = file.ReadLine();
            if (!line.startsWith(QLatin1Char('N'), Qt::CaseInsensitive))
                continue;
            // A reference that is no whole number as written is neither.
            const qint64 refNumber = FileWholeNumber(line.mid(1), -32768, 32767);
            if (refNumber != 321 && refNumber != 323)
                return false;
            // Set only by a matching reference, so a file with no "N" line at all answers false.
            answer = true;
        }
        return answer;
    } catch (const VbError &) {
        return false;
    }
}

// Needs the new database open. True only when the file was read to its end: after a No the reader
// has committed the rows before the bad record, yet the answer is false and ImportTXF deletes the
// database with them.
bool CClientData::ReadTXFFile(const QString &fileName)
{
    m_isFacsimile = false;
    m_txfTables.Load(CurrentDatabase(), LibraryState::DebugMode());
    emit ProgressChanged(5);

    const Txf::TxfFileRead read = Txf::ReadTxfFile(
        fileName, {CurrentDatabase(), Engine().Workspaces(0), m_txfTables, Report(), [this] { SetFilingStatus(2); },
                   [&fileName](const VbError &error) { return GoOnAfter(error, fileName); },
                   [this](double share) {
                       // The share read, 0 to 1, becomes 5 to 88 on the progress bar: 0.2 gives
                       // 21.6, shown as 22. Each file runs through this range anew.
                       emit ProgressChanged(int(std::nearbyint(share * 83 + 5)));
                       // Lets a waiting stop request be handled before the reader asks stopAsked,
                       // which it does right after this. Other events run too, which is why
                       // ImportTXF refuses to start twice.
                       QCoreApplication::processEvents();
                   },
                   [this] { return m_txfStopAsked && m_txfStopAsked(); }});
    // Only this ending is told here; a stopped reading follows the user's own answer or request.
    if (read == Txf::TxfFileRead::NotTxf)
        MsgBox(QStringLiteral("The file '") + fileName + QStringLiteral("' does not appear to be valid TXF file."),
               vbCritical);
    return read == Txf::TxfFileRead::Read;
}

// Copies the master template to a new client file, fills it from the TXF files, then closes and
// reopens it as the current file. True leaves that file open; a false after the copy leaves no new
// file behind.
bool CClientData::ImportTXF(const QString &fileName, const QString &capGainsFileName)
{
    if (m_txfImportRunning)
        return false;
    if (!m_fileName.isEmpty()) {
        ShowStoreMessage(QStringLiteral("Previous file not yet closed!"), QStringLiteral("ImportTXF"));
        return false;
    }
    // From here the flag is cleared by the destructor of running, on each return and when an error
    // passes through.
    SetTXFImportRunning(true);
    struct Running {
        CClientData *store;
        ~Running() { store->SetTXFImportRunning(false); }
    } running{this};

    // The held facts belong to no file now: a spouse is added only when
    // this file's records make the client married.
    SetFilingStatus(0);
    m_isImport = true;
    // Until the import is complete these names are those of the TXF file; the new database takes
    // their place before it is reopened.
    m_fileName = fileName;
    m_shortFileName = StringUtilities::FileNameFromPath(fileName);
    m_fileExtension = m_shortFileName.right(3);
    m_openInPlace = true;
    m_isDataImage = false;
    m_fromR6i = false;
    m_workingFileName.clear();
    m_cachedClientID.clear();
    m_cachedOfficeGroupID.clear();
    // The new client is named as File > New names one, so that File > Open
    // lists it.
    const bool available = NextClientFileName(m_databaseName);
    const QString name = m_shortFileName.toUpper();
    const QString client = StringUtilities::FileNameFromPath(m_databaseName).toUpper();

    auto leave = [this] {
        ClearOpenState();
        m_isImport = false;
        emit ProgressChanged(0);
        emit StatusChanged(QString());
    };
    // Every failure after the copy removes the new database.
    auto fail = [&] {
        // Closed first, so that the store no longer holds the file when it is deleted.
        CloseDatabase();
        FileUtilities::DeleteFile(m_databaseName);
        leave();
        Utility::BusyCursor(-1);
        return false;
    };
    // Cleans up before it tells, so the new database is already gone while the message stands.
    auto failWith = [&](const QString &message) {
        fail();
        MsgBox(message, vbExclamation);
        return false;
    };
    // A step that fails asks whether to go on with the next one; a store
    // that fails (a full disk) ends the import, nothing imported, and passes
    // on to be told.
    auto step = [&](const auto &run, const QString &file) {
        // True means "go on", not "it worked": a step that failed and was answered with Yes gives
        // true as well.
        try {
            run();
            return true;
        } catch (const VbError &error) {
            PassStoreFailure(error);
            return GoOnAfter(error, file);
        }
    };
    bool copied = false;
    const EventBoundary::OnFailure givenUp([this, &copied, leave] {
        // Before the copy there is nothing of this import to delete, so only the state is reset.
        if (copied) {
            CloseDatabase();
            FileUtilities::DeleteFile(m_databaseName);
        }
        leave();
        Utility::BusyCursor(-1);
    });

    Utility::BusyCursor(1);
    emit ProgressChanged(0);
    emit StatusChanged(QStringLiteral("Preparing to import file ") + name + QStringLiteral("..."));
    if (!available || !FileUtilities::CopyFile(MasterTemplateFile(), m_databaseName)) {
        leave();
        Utility::BusyCursor(0);
        MsgBox(QStringLiteral("Error encountered while creating database."), vbExclamation);
        return false;
    }
    // Set only once the copy has succeeded; from here giving up deletes the file too.
    copied = true;
    m_database = OpenClientDatabase(m_databaseName, !LibraryState::DebugMode(), false, false);
    if (!m_database)
        return failWith(QStringLiteral("Error encountered while opening database."));

    emit StatusChanged(QStringLiteral("Importing file ") + name + QStringLiteral(" into ") + client + QStringLiteral("..."));
    emit ProgressChanged(1);
    // Cleared once for the import rather than for each file, so the report gathers both files.
    if (TxfReport *report = Report()) {
        report->Clear();
        report->SetFileName(fileName);
    }

    QStringList files{fileName};
    if (!capGainsFileName.isEmpty())
        files << capGainsFileName;
    for (int i = 0; i < files.size(); ++i) {
        // Starts as true for the case where ReadTXFFile raises an error and the answer is Yes:
        // read is then never assigned, and the import goes on with the next file.
        bool read = true;
        if (!step([&] { read = ReadTXFFile(files.at(i)); }, files.at(i)))
            return fail();
        // Not a TXF file, or stopped. For the second file this also discards what the first one
        // brought in.
        if (!read)
            return fail();
    }
    if (TxfReport *report = Report())
        report->Display();

    // The steps run in order and the chain ends at the first one answered with No. After a Yes the
    // next step runs, although the failed one may be only partly done.
    const bool completed =
        step([&] { LoadFormInfo(); }, fileName) &&
        step([&] {
            // An unmarried client gets neither row. For a married one both inserts are one step:
            // if the first fails, the second is not tried, even after a Yes.
            if (!IsMarried())
                return;
            m_database->Execute(
                QStringLiteral("INSERT INTO [Form 101] ([Group Name],[Group ID],[Filing Status]) VALUES('Taxpayer',%1,%2)")
                    .arg(GetGroupID(101, QStringLiteral("Taxpayer")))
                    .arg(int(FilingStatus::MarriedJointly)));
            m_database->Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name],[Group ID]) VALUES('Spouse',%1)")
                                    .arg(GetGroupID(101, QStringLiteral("Spouse"))));
        }, fileName) &&
        step([&] { LoadClientState(); }, fileName) &&
        step([&] { emit PostImportProcessingNeeded(); }, fileName) &&
        step([&] {
            SetOptionsEntry(QStringLiteral("PL Version"), Variant(LibraryVersionText()));
            SetOptionsEntry(QStringLiteral("File Date Time"),
                            Variant(StringUtilities::FormatMMDDYY(QDate::currentDate())));
        }, fileName);
    if (!completed)
        return fail();

    // The filled database is closed, marked under its name while closed, and opened again below as
    // the current client file.
    CloseDatabase();
    ClosedFileMark::SetFileMark(m_databaseName, true);
    m_fileName = m_databaseName;
    m_shortFileName = StringUtilities::FileNameFromPath(m_fileName);
    m_fileExtension = m_shortFileName.right(3);
    emit ProgressChanged(98);
    QCoreApplication::processEvents();

    m_database = OpenClientDatabase(m_databaseName, !LibraryState::DebugMode(), false, true);
    // Still a failure of the whole import: the filled database is deleted here as well.
    if (!m_database)
        return failWith(QStringLiteral("Error encountered while opening database."));
    if (!step([&] {
            ProcessingInfo = std::make_shared<CProcessingInfo>(this);
            ProcessingInfo->LoadProcessingInfo();
        }, m_fileName)) {
        // Dropped before the clean-up, so that no half-loaded object stays behind for a file that
        // is deleted.
        ProcessingInfo.reset();
        return fail();
    }

    // Success resets the display by hand instead of calling leave, whose ClearOpenState would
    // clear the state of the file just opened.
    emit ProgressChanged(0);
    emit StatusChanged(QString());
    Utility::BusyCursor(-1);
    m_isImport = false;
    return true;
}
