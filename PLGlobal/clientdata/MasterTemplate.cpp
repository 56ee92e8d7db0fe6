// The master template, "pelrik01.mst" in the data folder, which every new
// client file is copied from. The organizer (one per program folder) opens
// it in place, and repairs it when it is damaged; batch runs of the folder,
// which run side by side, each read it through a copy of their own.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/clientdata/WorkingFolder.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetErrors.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

QString SharedTemplate(const QString &databasePath) { return databasePath + QStringLiteral("pelrik01.mst"); }

QString ProgramFolder()
{
    return QDir::toNativeSeparators(QDir::cleanPath(LibraryState::AppPath()));
}

void TellTemplate(const QString &text)
{
    Utility::BusyCursor(-1);
    MsgBox(text, vbCritical);
}

} // namespace

QString CClientData::MasterTemplateFile() const
{
    return BatchRun ? m_templateCopy : SharedTemplate(m_databasePath);
}

void CClientData::TakeTemplateCopy()
{
    ClosedFileMark::RemoveCopy(m_templateCopy);
    m_templateCopy.clear();
    // Without a working folder nothing is copied; each entry says why.
    if (WorkingFolder::Path().isEmpty())
        return;
    const QString shared = SharedTemplate(m_databasePath);
    const QString copy = ClosedFileMark::ReadOnlyCopy(shared);
    if (copy.isEmpty()) {
        // A template that can be read and a copy that could not be written:
        // the temporary folder's fault, which each entry names.
        const QFileInfo file(shared);
        if (file.isFile() && file.isReadable())
            return;
        const VbError why = FileUtilities::FileError(!file.exists() ? ENOENT : file.isDir() ? EISDIR : EACCES);
        TellTemplate(QStringLiteral("The master template '") + shared + QStringLiteral("' could not be read: Error ") +
                     QString::number(why.number()) + QStringLiteral(", ") + why.description() + QLatin1Char('.'));
        return;
    }
    // Opened once here, never repaired: a change a killed organizer left
    // half done is rolled back in the copy.
    try {
        Engine().Workspaces(0).OpenDatabase(copy, false, false)->Close();
    } catch (const VbError &error) {
        ClosedFileMark::RemoveCopy(copy);
        if (error.number() == JetError::DatabaseDamaged || error.number() == JetError::NeedsRepair)
            TellTemplate(QStringLiteral("The master template '") + shared +
                         QStringLiteral("' is damaged. A batch run does not repair it: start the organizer from the "
                                        "program folder '") +
                         ProgramFolder() + QStringLiteral("' to have it repaired."));
        else
            TellTemplate(QStringLiteral("The master template '") + shared +
                         QStringLiteral("' could not be read: Error ") + QString::number(error.number()) +
                         QStringLiteral(", ") + error.description() + QLatin1Char('.'));
        return;
    }
    m_templateCopy = copy;
}

std::shared_ptr<Database> CClientData::OpenMasterTemplate(bool readOnly)
{
    if (!BatchRun)
        return OpenClientDatabase(SharedTemplate(m_databasePath), false, readOnly, false);
    if (m_templateCopy.isEmpty())
        return {};
    // The run's own copy, sound when it was taken.
    return OpenClientDatabase(m_templateCopy, false, false, false);
}

void CClientData::CloseMasterTemplate(std::shared_ptr<Database> &master)
{
    if (!master)
        return;
    master->Close();
    master.reset();
    if (!BatchRun)
        ClosedFileMark::SetFileMark(SharedTemplate(m_databasePath), true);
}
