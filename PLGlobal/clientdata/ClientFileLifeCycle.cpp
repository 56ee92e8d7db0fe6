// The file life cycle of the client data store: new, open, save, close.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "platform/ui/EventBoundary.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/LibraryVersion.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/clientdata/Utility.h"
#include "PLGlobal/clientdata/WorkingFolder.h"
#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetErrors.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

using namespace FileUtilities;
using namespace StringUtilities;

namespace {

const QString kClientExtension = QStringLiteral("pl1");
// Recall files: the pro forma copy and the file of a batch run.
const QString kRecallExtension = QStringLiteral("r1i");
const QString kBatchRecallExtension = QStringLiteral("t1i");

QString InUseMessage(const QString &fileName)
{
    return QStringLiteral("The file ") + FileNameFromPath(fileName).toUpper() +
           QStringLiteral(" has already been opened by another user.");
}

// Two client files alike but for the closed-file mark (the first byte).
bool SameBesidesMark(const QString &first, const QString &second)
{
    QFile one;
    QFile other;
    if (!OpenRegularFile(one, first) || !OpenRegularFile(other, second) || one.size() != other.size())
        return false;
    one.read(1);
    other.read(1);
    while (!one.atEnd()) {
        const QByteArray block = one.read(64 * 1024);
        if (block.isEmpty() || other.read(block.size()) != block)
            return false;
    }
    return other.atEnd();
}

void LetEventsRun()
{
    QCoreApplication::processEvents();
}

// The highest number of the client files "plNNNNNN.pl1" of a folder.
int HighestClientFileNumber(const QString &folder)
{
    Variant highest(0);
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("pl??????.pl1")}, QDir::Files);
    for (const QString &name : names) {
        QString rest = name.mid(2);
        const QString number = SplitAtDelimiter(rest, QStringLiteral("."));
        if (number.size() == 6 && IsNumeric(Variant(number)))
            highest = Utility::LargerValue(Variant(number), highest);
    }
    return int(Val(highest));
}

// The base names (before the first dot, in lower case) of the files of a folder.
QStringList TakenBaseNames(const QString &folder)
{
    QStringList names;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        names << name.section(QLatin1Char('.'), 0, 0).toLower();
    return names;
}

} // namespace

// Six digits leave no number after 999999; an existing file is never replaced.
bool CClientData::NextClientFileName(QString &name) const
{
    int next = HighestClientFileNumber(m_databasePath) + 1;
    const QStringList taken = TakenBaseNames(m_databasePath);
    auto baseName = [](int number) { return QStringLiteral("pl") + QString::number(number + 1000000).right(6); };
    while (next <= 999999 && taken.contains(baseName(next)))
        ++next;
    name = m_databasePath + baseName(next) + QLatin1Char('.') + kClientExtension;
    return next <= 999999 && !QFileInfo::exists(name);
}

bool CClientData::IsClientDatabaseExtension() const
{
    return m_fileExtension.compare(kClientExtension, Qt::CaseInsensitive) == 0;
}

void CClientData::FileNew()
{
    if (!m_fileName.isEmpty()) {
        ShowStoreMessage(QStringLiteral("Previous file not yet closed!"), QStringLiteral("FileOpen"));
        return;
    }
    Utility::BusyCursor(1);

    const bool available = NextClientFileName(m_fileName);
    m_databaseName = m_fileName;
    m_shortFileName = FileNameFromPath(m_fileName);
    m_fileExtension = m_shortFileName.right(3);
    m_workingFileName.clear();
    m_openInPlace = true;
    m_fromR6i = m_isProforma = m_isDataImage = false;
    m_cachedClientID.clear();
    m_cachedOfficeGroupID.clear();

    emit StatusChanged(QStringLiteral("Creating new file"));
    emit ProgressChanged(10);
    // The status and the progress are cleared however the new file ends; a
    // disk too full for it (a failed store) leaves no file behind.
    const auto cleared = qScopeGuard([this] {
        emit StatusChanged(QString());
        emit ProgressChanged(0);
        Utility::BusyCursor(0);
    });
    const EventBoundary::OnFailure dropped([this] {
        CloseDatabase();
        ProcessingInfo.reset();
        DeleteFile(m_databaseName);
        ClearOpenState();
    });
    std::optional<VbError> copyError;
    if (available)
        copyError = CopyFileError(MasterTemplateFile(), m_databaseName);
    emit ProgressChanged(50);
    if (copyError && copyError->number() == FileError(ENOSPC).number())
        raiseStoreError(JetError::DiskFull, m_databaseName);
    if (available && !copyError)
        m_database = OpenClientDatabase(m_databaseName, !LibraryState::DebugMode(), false, false);

    bool created = false;
    if (m_database) {
        try {
            SetOptionsEntry(QStringLiteral("PL Version"), Variant(LibraryVersionText()));
            SetOptionsEntry(QStringLiteral("File Date Time"),
                            Variant(FormatMMDDYY(QDate::currentDate())));
            LoadFormInfo();
            emit ProgressChanged(100);
            LoadClientState();
            ProcessingInfo = std::make_shared<CProcessingInfo>(this);
            ProcessingInfo->LoadProcessingInfo();
            created = true;
        } catch (const VbError &error) {
            if (error.isStoreFailure())
                throw;
            // The template lacks what a client file needs: drop the new file.
            CloseDatabase();
            DeleteFile(m_databaseName);
            ProcessingInfo.reset();
        }
    }
    if (!created) {
        Utility::BusyCursor(3);
        MsgBox(QStringLiteral("Unable to create a new file."), vbCritical);
        Utility::BusyCursor(2);
        ClearOpenState();
    }
}

bool CClientData::FileOpen(const QString &openFileName, bool editMode)
{
    if (!m_fileName.isEmpty()) {
        ShowStoreMessage(QStringLiteral("Previous file not yet closed!"), QStringLiteral("FileOpen"));
        return false;
    }
    // Every open keeps a copy in the temporary folder: one that cannot be
    // used is named as such, not taken for a missing client file.
    if (const QString fault = TempFolderFault(); !fault.isEmpty()) {
        MsgBox(fault, vbExclamation);
        return false;
    }
    Utility::BusyCursor(1);
    m_importNote.clear();
    m_notImported.clear();
    m_statusRecordFault.clear();
    m_openInPlace = editMode;
    m_fileName = openFileName;
    m_shortFileName = FileNameFromPath(openFileName);
    m_fileExtension = m_shortFileName.right(3);
    m_isFacsimile = false;
    m_isDataImage = m_fileExtension.compare(QStringLiteral("d1i"), Qt::CaseInsensitive) == 0 &&
                    LibraryState::DebugMode();

    QString createdBackup;
    if (m_openInPlace)
        createdBackup = m_workingFileName = TempFileName();

    if (CheckFileAccess(openFileName, true) != 0) {
        FailOpen(createdBackup);
        return false;
    }

    const bool imports = !IsClientDatabaseExtension();
    if (imports) {
        if (!ImportForOpen(createdBackup)) {
            // The user kept the changed client file over the image: it is
            // the file opened.
            if (const QString kept = std::exchange(m_keptClientFile, QString()); !kept.isEmpty())
                return FileOpen(kept, editMode);
            return false;
        }
    } else {
        // Another program's database is refused before anything is written
        // to it, its closed-file mark included.
        if (!HoldsClientOrganizer(openFileName)) {
            Utility::BusyCursor(-1);
            MsgBox(QStringLiteral("The file ") + m_shortFileName.toUpper() +
                       QStringLiteral(" does not hold a client's organizer."),
                   vbExclamation);
            FailOpen(createdBackup);
            return false;
        }
        emit StatusChanged(QStringLiteral("Reading file..."));
        emit ProgressChanged(10);
        if (m_openInPlace) {
            // A client file that is a link is the file it names, resolved
            // once here: the backup, every write, the restore and the mark
            // go to that one file, and the link stays.
            m_databaseName = ResolvedFile(openFileName);
            if (!BackUp(m_databaseName, m_workingFileName)) {
                FailOpen(createdBackup);
                return false;
            }
        } else {
            m_databaseName = TempFileName();
            if (!BackUp(openFileName, m_databaseName)) {
                DeleteFile(m_databaseName);
                FailOpen(createdBackup);
                return false;
            }
        }
        emit ProgressChanged(50);
        m_fromR6i = false;
    }

    // A working copy's messages name the user's file. A disk too full to
    // open the file for changes gives the open up, the file as it was.
    {
        const EventBoundary::OnFailure unopened([this, &createdBackup] {
            if (!m_openInPlace)
                DeleteFile(m_databaseName);
            FailOpen(createdBackup);
        });
        m_database = OpenClientDatabase(m_databaseName, !LibraryState::DebugMode(), false, true, m_fileName);
    }
    if (!m_database) {
        if (!m_openInPlace)
            DeleteFile(m_databaseName);
        FailOpen(createdBackup);
        return false;
    }
    if (!openFileName.endsWith(kClientExtension, Qt::CaseInsensitive)) {
        emit ProgressChanged(99);
        LetEventsRun();
    }
    // A client file opened as its last import left it (that import's open
    // not kept: stopped, or killed before its writes) is as one just made.
    const bool asImported = !imports && m_openInPlace && OpenFileAsImported();
    if (!LoadOpenedFile())
        return false;
    // What the open wrote into a client file just made is no change since
    // (the main window records it again once its forms have written theirs).
    m_asImported = (imports && m_openInPlace && !m_isDataImage) || asImported;
    RecordImportedContent();

    // A run without a person writes nothing for a file not imported whole.
    if (m_notImported.isEmpty() || !Dialogs::unattended())
        WriteStatusFile(m_fileName, m_tpLast, m_tpFirst, m_tpSSN, m_cachedClientID,
                        GetOptionsEntry(QStringLiteral("File Date Time")));
    emit ProgressChanged(0);
    Utility::BusyCursor(0);
    return true;
}

// Builds the client database of a data image or recall file being opened;
// in edit mode outside team mode the new database replaces the file.
bool CClientData::ImportForOpen(const QString &createdBackup)
{
    m_cachedClientID.clear();
    m_cachedOfficeGroupID.clear();
    const bool recall = m_fileExtension.compare(kRecallExtension, Qt::CaseInsensitive) == 0 ||
                        m_fileExtension.compare(kBatchRecallExtension, Qt::CaseInsensitive) == 0;
    if (CheckFileAccess(ChangeExtension(m_fileName, kClientExtension), false) == 1) {
        Utility::BusyCursor(-1);
        MsgBox(InUseMessage(m_fileName), vbExclamation);
        FailOpen(createdBackup);
        return false;
    }
    QString textFile = m_fileName;
    if (!recall) {
        ClientHeaderRecord header;
        textFile = OpenImage(m_fileName, header, true);
        if (textFile.isEmpty()) {
            FailOpen(createdBackup);
            return false;
        }
    }
    const bool converted = ConvertFileToDatabase(textFile);
    if (!recall)
        DeleteFile(textFile);
    if (!converted) {
        FailOpen(createdBackup);
        return false;
    }

    if (m_openInPlace) {
        if (!BackUp(m_isDataImage ? m_fileName : m_databaseName, m_workingFileName)) {
            FailOpen(createdBackup);
            return false;
        }
        if (recall) {
            emit ProgressChanged(91);
            LetEventsRun();
        }
        if (!m_isDataImage && !LibraryState::DebugMode()) {
            // A file not imported whole stays beside the client file made of
            // it; one that cannot be removed is named.
            if (m_notImported.isEmpty() && !DeleteFile(m_fileName)) {
                const int error = errno;
                const QString folder = QFileInfo(m_fileName).absolutePath();
                Utility::BusyCursor(3);
                MsgBox(QStringLiteral("The file '") + m_fileName + QStringLiteral("' was imported as ") +
                           FileNameFromPath(m_importedAs).toUpper() + QStringLiteral(" but could not be removed: ") +
                           (error == EACCES || error == EPERM || error == EROFS
                                ? QStringLiteral("the folder '") + folder + QStringLiteral("' cannot be written to.")
                                : QString::fromLocal8Bit(std::strerror(error)) + QLatin1Char('.')),
                       vbExclamation);
                Utility::BusyCursor(2);
            }
            m_fileName = m_importedAs;
            m_fileExtension = kClientExtension;
        }
    }
    if (!recall) {
        emit ProgressChanged(98);
        LetEventsRun();
    }
    return true;
}

// The loaders of an open: the form table, the cached facts and the
// processing record. A failure closes the file again and undoes what the
// loaders wrote.
bool CClientData::LoadOpenedFile()
{
    try {
        LoadFormInfo();
        emit ProgressChanged(100);
        LetEventsRun();
        LoadClientState();
        ProcessingInfo = std::make_shared<CProcessingInfo>(this);
        ProcessingInfo->LoadProcessingInfo();
        return true;
    } catch (const VbError &error) {
        ProcessingInfo.reset();
        CloseDatabase();
        ClosedFileMark::SetFileMark(m_databaseName, true);
        if (m_openInPlace)
            RestoreBackup();
        else
            DeleteFile(m_databaseName);
        const QString name = FileNameFromPath(m_fileName).toUpper();
        FailOpen(QString());
        // A store that failed (a full disk) is told where the open was asked for.
        if (error.isStoreFailure())
            throw;
        ReportProcedureError(QStringLiteral("An error occurred attempting to open the file ") +
                                 name + QLatin1Char('.'),
                             QStringLiteral("FileOpen"), error);
        return false;
    }
}

// Copies a file for the life cycle; a failure is reported, with a retry.
bool CClientData::BackUp(const QString &source, const QString &backup)
{
    return CopyFile(source, backup, true);
}

// Returns the client file to its backup; on failure the backup is kept and
// the user told where it lies.
void CClientData::RestoreBackup()
{
    if (m_workingFileName.isEmpty() || !QFileInfo::exists(m_workingFileName)) {
        DeleteFile(m_databaseName); // a new file that was never saved
        return;
    }
    // The saved state already written beside the file: put in its place.
    if (const QString ready = std::exchange(m_savedStateCopy, QString()); !ready.isEmpty()) {
        if (PutFileInPlace(ready, m_databaseName)) {
            ClosedFileMark::SetFileMark(m_databaseName, true);
            DeleteFile(m_workingFileName);
            return;
        }
        DeleteFile(ready);
    }
    // A file nothing was stored into is its backup already: no copy, which
    // a full disk would refuse.
    if (SameBytes(m_workingFileName, m_databaseName) || BackUp(m_workingFileName, m_databaseName)) {
        ClosedFileMark::SetFileMark(m_databaseName, true);
        DeleteFile(m_workingFileName);
        return;
    }
    // Kept for the user: out of the process's working folder, which goes.
    m_workingFileName = WorkingFolder::KeepOutside(m_workingFileName);
    Utility::BusyCursor(3);
    MsgBox(QStringLiteral("The file ") + FileNameFromPath(m_databaseName).toUpper() +
               QStringLiteral(" could not be returned to its saved state. The saved copy is kept as ") +
               m_workingFileName + QLatin1Char('.'),
           vbExclamation);
    Utility::BusyCursor(2);
}

bool CClientData::ReadyToCloseWithoutSaving(const QString &procedure)
{
    if (!m_savedStateCopy.isEmpty())
        DeleteFile(std::exchange(m_savedStateCopy, QString()));
    if (m_fileName.isEmpty() || !m_openInPlace || m_workingFileName.isEmpty() ||
        !QFileInfo::exists(m_workingFileName) || SameBesidesMark(m_workingFileName, m_databaseName))
        return true;
    const QString folder = QFileInfo(m_databaseName).absolutePath();
    const QString copy = TempFileName(folder);
    std::optional<VbError> error = copy.isEmpty() ? std::optional<VbError>(FileError(DiskFullError))
                                                  : CopyFileError(m_workingFileName, copy);
    if (!error) {
        m_savedStateCopy = copy;
        return true;
    }
    if (!copy.isEmpty())
        DeleteFile(copy);
    QString message = QStringLiteral("An error occurred attempting to save the file ") +
                      FileNameFromPath(m_fileName).toUpper() + QLatin1Char('.');
    if (error->number() == DiskFullError)
        message += QStringLiteral("\nThe disk ") + QStorageInfo(folder).rootPath() +
                   QStringLiteral(" is full. Please free some disk space and try again.");
    Utility::BusyCursor(3);
    ReportProcedureError(message, procedure, *error);
    Utility::BusyCursor(2);
    return false;
}

void CClientData::FailOpen(const QString &createdBackup)
{
    if (!createdBackup.isEmpty())
        DeleteFile(createdBackup);
    Utility::BusyCursor(-1);
    emit ProgressChanged(0);
    emit StatusChanged(QString());
    ClearOpenState();
}

void CClientData::ClearOpenState()
{
    if (!m_savedStateCopy.isEmpty())
        DeleteFile(std::exchange(m_savedStateCopy, QString()));
    m_asImported = false;
    m_importedAs.clear();
    m_database.reset();
    m_fileName.clear();
    m_shortFileName.clear();
    m_fileExtension.clear();
    m_databaseName.clear();
    m_workingFileName.clear();
}

bool CClientData::FileSave()
{
    if (m_fileName.isEmpty()) {
        ShowStoreMessage(QStringLiteral("No file open!"), QStringLiteral("FileSave"));
        return false;
    }
    Utility::BusyCursor(1);
    try {
        if (!m_database)
            throw VbError(3420, QStringLiteral("Object invalid or no longer set."));
        SyncClientAddress();
        if (ProcessingInfo)
            ProcessingInfo->SaveProcessingInfo();
    } catch (const VbError &error) {
        Utility::BusyCursor(-1);
        ReportSaveFailure(QStringLiteral("FileSave"), error);
        return false;
    }
    WriteStatusFile(m_fileName, m_tpLast, m_tpFirst, m_tpSSN, m_cachedClientID);
    const bool saved = BackUpOpenDatabase();
    Utility::BusyCursor(0);
    // Not saved whole while File > Open would list the client as before.
    return saved && StatusRecordWritten(QStringLiteral("FileSave"));
}

bool CClientData::StatusRecordWritten(const QString &procedure) const
{
    if (!m_statusRecordError)
        return true;
    const QString record = StringUtilities::ChangeExtension(m_fileName, QStringLiteral("sta"));
    QString message = QStringLiteral("An error occurred attempting to save the file ") +
                      FileNameFromPath(record).toUpper() + QLatin1Char('.');
    if (m_statusRecordError->number() == FileUtilities::DiskFullError)
        message += QStringLiteral("\nThe disk ") + QStorageInfo(QFileInfo(record).absolutePath()).rootPath() +
                   QStringLiteral(" is full. Please free some disk space and try again.");
    ReportProcedureError(message, procedure, *m_statusRecordError);
    return false;
}

void CClientData::ReportSaveFailure(const QString &procedure, const VbError &error, const QString &written) const
{
    const QString file = !written.isEmpty() ? written : !error.file().isEmpty() ? error.file() : m_databaseName;
    // The open file is named as the user knows it, whatever copy of it was written.
    const bool ofOpenFile = !m_fileName.isEmpty() && (!written.isEmpty() || error.file().isEmpty() ||
                                                      QFileInfo(error.file()) == QFileInfo(m_databaseName));
    QString message = QStringLiteral("An error occurred attempting to save the file ") +
                      FileNameFromPath(ofOpenFile ? m_fileName : file).toUpper() + QLatin1Char('.');
    if (error.number() == JetError::DiskFull)
        message += QStringLiteral("\nThe disk ") + QStorageInfo(QFileInfo(file).absolutePath()).rootPath() +
                   QStringLiteral(" is full. Please free some disk space and try again.");
    ReportProcedureError(message, procedure, error);
}

// The open database copied to the backup, the database kept open: the
// copy is the file as committed, with the closed-file mark. The backup is
// replaced only by a complete copy; a failed copy keeps the state of the
// last save (or none for a file that had no backup yet).
bool CClientData::BackUpOpenDatabase()
{
    const QString copy = CopyOfOpenDatabase(QStringLiteral("FileSave"));
    if (copy.isEmpty())
        return false;
    ClosedFileMark::SetFileMark(copy, true);
    if (m_workingFileName.isEmpty()) {
        m_workingFileName = copy;
        return true;
    }
    if (MoveFileOver(copy, m_workingFileName, true))
        return true;
    DeleteFile(copy);
    return false;
}

// A temporary copy of the open database (SQLite's online backup) written
// into the file made for it; empty, the error told, when it could not be
// made.
QString CClientData::CopyOfOpenDatabase(const QString &procedure)
{
    if (!m_database)
        return {};
    const QString copy = TempFileName();
    if (copy.isEmpty())
        return {};
    try {
        m_database->BackUpTo(copy);
    } catch (const VbError &error) {
        DeleteFile(copy);
        Utility::BusyCursor(-1);
        ReportSaveFailure(procedure, error, copy);
        return {};
    }
    return copy;
}

// The copy has a store of its own, so that this store's database stays the
// open file for whatever runs while the passes prepare the copy (a timer,
// a key): its reads and writes go to the open file, never the copy.
bool CClientData::WriteRecallFileOfCopy(const QString &destination)
{
    const QString copy = CopyOfOpenDatabase(QStringLiteral("WriteRecallFile"));
    if (copy.isEmpty())
        return false;
    const auto removeCopy = qScopeGuard([&copy] { DeleteFile(copy); });
    CClientData ofCopy;
    ofCopy.TakeFactsOf(*this);
    ofCopy.m_databaseName = copy;
    ofCopy.m_database = OpenClientDatabase(copy, !LibraryState::DebugMode(), false, false, m_fileName);
    if (!ofCopy.m_database)
        return false;
    connect(&ofCopy, &CClientData::ProgressChanged, this, &CClientData::ProgressChanged);
    connect(&ofCopy, &CClientData::StatusChanged, this, &CClientData::StatusChanged);
    connect(&ofCopy, &CClientData::PreExportProcessingNeeded, this, &CClientData::PreExportProcessingNeeded);
    const bool written = ofCopy.WriteRecallFile(destination, QString(), true);
    ofCopy.ProcessingInfo.reset();
    ofCopy.CloseDatabase();
    return written;
}

void CClientData::TakeFactsOf(const CClientData &other)
{
    static_cast<OpenFileFacts &>(*this) = other;
}

void CClientData::FileClose(bool saveFlag, bool saveAsProforma)
{
    if (m_fileName.isEmpty()) {
        ShowStoreMessage(QStringLiteral("No file open!"), QStringLiteral("FileClose"));
        return;
    }
    Utility::BusyCursor(1);
    if (saveFlag) {
        WriteStatusFile(m_fileName, m_tpLast, m_tpFirst, m_tpSSN, m_cachedClientID);
        StatusRecordWritten(QStringLiteral("FileClose"));
    }
    // Without saving, nothing written now would stay (the backup or the
    // copy's removal undoes it): nothing is, so a close gives up an open
    // the disk could not take without a word more.
    try {
        if (m_database && saveFlag) {
            SyncClientAddress();
            if (ProcessingInfo)
                ProcessingInfo->SaveProcessingInfo();
        }
    } catch (const VbError &error) {
        // The file is closed all the same; what was stored before stays.
        ReportProcedureError(QStringLiteral("An error occurred attempting to close the file ") +
                                 FileNameFromPath(m_fileName).toUpper() + QLatin1Char('.'),
                             QStringLiteral("FileClose"), error);
    }

    bool keepDatabase = true;
    if (saveAsProforma || m_isDataImage) {
        // The database only carries an image: it goes once the image is written.
        bool written = !saveFlag;
        if (saveFlag) {
            if (saveAsProforma)
                written = SaveAsDataImage(m_tempPath, QStringLiteral("c1i")) &&
                          WriteRecallFile(m_tempPath, QStringLiteral("r1i"), true);
            else
                written = SaveAsDataImage(QString(), QString());
        }
        if (written) {
            CloseDatabase();
            ClosedFileMark::SetFileMark(m_databaseName, true);
            if (m_openInPlace)
                DeleteFile(m_workingFileName);
            DeleteFile(m_databaseName);
            keepDatabase = false;
        }
    }
    if (keepDatabase) {
        CloseDatabase();
        ClosedFileMark::SetFileMark(m_databaseName, true);
        if (!m_openInPlace) {
            // The working copy goes, with any backup a save made of it.
            DeleteFile(m_databaseName);
            if (!m_workingFileName.isEmpty())
                DeleteFile(m_workingFileName);
        } else if (saveFlag)
            DeleteFile(m_workingFileName);
        else
            RestoreBackup();
    }

    ProcessingInfo.reset();
    ClearOpenState();
    Utility::BusyCursor(0);
}
