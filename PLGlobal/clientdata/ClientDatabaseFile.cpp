// Opening a client database or the master template: the closed-file mark,
// files held by another user, and the repair of a damaged file.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetErrors.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace {

bool IsInUse(int number)
{
    switch (number) {
    case 3006: case 3045: case 3051: case 3356: case 3576:
        return true;
    default:
        return false;
    }
}

bool IsDamaged(int number)
{
    return number == JetError::DatabaseDamaged || number == JetError::NeedsRepair;
}

QString UpperName(const QString &fileName)
{
    return StringUtilities::FileNameFromPath(fileName).toUpper();
}

// Tells what a repair had to set aside, and where the damaged file is kept.
void ReportSetAside(const QString &shownName, const RepairReport &report)
{
    if (report.setAside.isEmpty())
        return;
    QString text = QStringLiteral("The file ") + shownName +
                   QStringLiteral(" was damaged and has been repaired. Rows that repeated the key of another row "
                                  "could not stay in their tables and were set aside in the repaired file:\n");
    for (const RepairReport::SetAside &entry : report.setAside)
        text += QStringLiteral("\n    ") + entry.table + QStringLiteral(": ") + QString::number(entry.rows) +
                (entry.rows == 1 ? QStringLiteral(" row, in the table ") : QStringLiteral(" rows, in the table ")) +
                entry.sideTable;
    text += QStringLiteral("\n\nThe damaged file is kept as ") + report.damagedCopy + QLatin1Char('.');
    Utility::BusyCursor(3);
    MsgBox(text, vbInformation);
    Utility::BusyCursor(2);
}

// The message of an open that failed for any reason but a file in use or damaged.
void ShowOpenError(int number, const QString &description)
{
    Utility::BusyCursor(-1);
    MsgBox(QStringLiteral("Error ") + QString::number(number) + QLatin1Char('\n') + description, vbCritical,
           QStringLiteral("Error occurred while attempting to open database"));
}

bool Writable(const QString &path)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

// What keeps a database from being opened as asked although it may be
// sound: an open for changes needs its file and its folder (for the
// engine's journal) written to, and a closed file its mark cleared. Empty
// when nothing does.
QString UnwritablePlace(const QString &fileName, bool readOnly)
{
    const QFileInfo file(fileName);
    if (!file.exists())
        return {};
    if (!readOnly && !Writable(file.absolutePath()))
        return QStringLiteral("The folder ") + QDir::toNativeSeparators(file.absolutePath()) +
               QStringLiteral(" cannot be written to.");
    if ((!readOnly || ClosedFileMark::IsMarked(fileName)) && !Writable(fileName))
        return QStringLiteral("The file ") + UpperName(fileName) + QStringLiteral(" cannot be written to.");
    return {};
}

} // namespace

// The process's engine: bound data controls open the client file through
// it too, sharing the store's open.
DBEngine &CClientData::Engine()
{
    return DBEngine::Default();
}

std::shared_ptr<Database> CClientData::OpenClientDatabase(const QString &fileName, bool exclusive,
                                                          bool readOnly, bool showInUseMessage,
                                                          const QString &shownFile)
{
    if (fileName.isEmpty())
        return {};
    const QString shownName = UpperName(shownFile.isEmpty() ? fileName : shownFile);
    // Not written to, a file is no damage: told once, where a file is opened.
    if (const QString place = UnwritablePlace(fileName, readOnly); !place.isEmpty()) {
        if (showInUseMessage) {
            ShowOpenError(JetError::ReadOnly, place);
        }
        return {};
    }
    // A disk too full to take the mark's byte takes none of the changes of
    // a file opened to be written: a failed store, the file left as it was.
    bool full = false;
    if (!ClosedFileMark::SetFileMark(fileName, false, &full) && full && !readOnly)
        raiseStoreError(JetError::DiskFull, fileName);
    Workspace &workspace = Engine().Workspaces(0);
    try {
        return workspace.OpenDatabase(fileName, exclusive, readOnly);
    } catch (const VbError &error) {
        if (IsInUse(error.number())) {
            if (showInUseMessage) {
                Utility::BusyCursor(-1);
                MsgBox(QStringLiteral("The file ") + shownName +
                           QStringLiteral(" has already been opened by another user."),
                       vbInformation);
            }
        } else if (IsDamaged(error.number())) {
            // The engine rebuilds the file in place, keeping the original
            // until the rebuilt copy has replaced it.
            try {
                const RepairReport report = Engine().RepairDatabase(fileName);
                auto db = workspace.OpenDatabase(fileName, exclusive, readOnly);
                ReportSetAside(shownName, report);
                return db;
            } catch (const VbError &) {
                Utility::BusyCursor(-1);
                MsgBox(QStringLiteral("The file ") + shownName +
                           QStringLiteral(" was corrupt and could not be repaired."),
                       vbCritical);
                m_toldOpenFailure = shownFile.isEmpty() ? fileName : shownFile;
            }
        } else {
            ShowOpenError(error.number(), error.description());
        }
    }
    ClosedFileMark::SetFileMark(fileName, true);
    return {};
}

bool CClientData::OpenFailureTold(const QString &fileName) const
{
    return !m_toldOpenFailure.isEmpty() && QFileInfo(m_toldOpenFailure) == QFileInfo(fileName);
}

QString CClientData::OpenObstacle(const QString &fileName) const
{
    if (FileUtilities::FileIsLocked(fileName))
        return QStringLiteral("The file ") + UpperName(fileName) + QStringLiteral(" has already been opened by another user.");
    return UnwritablePlace(fileName, false);
}

std::shared_ptr<Database> CClientData::OpenDatabaseQuietly(const QString &fileName, bool writable)
{
    // A file someone holds may be in the middle of a change, and one this
    // process's engine holds is not opened here (closing a descriptor would
    // drop the engine's locks). A journal beside a file nobody holds is a
    // change a killed program left half done: it comes with the copy, which
    // the engine then returns to the file as it was last stored.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile() || FileUtilities::FileIsLocked(fileName))
        return {};
    const QString copy = ClosedFileMark::ReadOnlyCopy(fileName);
    if (copy.isEmpty())
        return {};
    const bool journal = QFileInfo::exists(copy + QStringLiteral("-journal"));
    try {
        auto db = Engine().Workspaces(0).OpenDatabase(copy, false, !writable && !journal);
        // The copy goes with the last holder of the database.
        return std::shared_ptr<Database>(db.get(), [db, copy](Database *) mutable {
            db->Close();
            db.reset();
            ClosedFileMark::RemoveCopy(copy);
        });
    } catch (const VbError &) {
        ClosedFileMark::RemoveCopy(copy);
        return {};
    }
}

bool CClientData::HoldsClientOrganizer(const QString &fileName)
{
    // A file carrying the closed-file mark is one this program closed.
    if (ClosedFileMark::IsMarked(fileName))
        return true;
    auto db = OpenDatabaseQuietly(fileName);
    if (!db)
        return true;
    try {
        db->OpenRecordset(QStringLiteral("SELECT [Form Number] FROM [Form Info]"), dbOpenSnapshot)->Close();
        db->OpenRecordset(QStringLiteral("SELECT [File Date Time] FROM [Options]"), dbOpenSnapshot)->Close();
        return true;
    } catch (const VbError &) {
        return false;
    }
}

void CClientData::CloseDatabase()
{
    if (m_database)
        m_database->Close();
    m_database.reset();
}
