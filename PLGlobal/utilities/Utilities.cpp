#include "PLGlobal/utilities/Utilities.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/utilities/IPLQMain.h"
#include "PLGlobal/utilities/LibraryState.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"

#include <QWidget>

Utilities::Utilities(QObject *parent)
    : QObject(parent)
{
    if (!Resources::TablesLoaded())
        Resources::LoadResourceTables(false);
}

Utilities::~Utilities()
{
    Terminate();
}

void Utilities::SetGlobalParameters(const QString &aAppPath, const QString &aAppTitle, bool aKivBrandel,
                                    bool aDebugMode)
{
    LibraryState::SetGlobalParameters(aAppPath, aAppTitle, aKivBrandel, aDebugMode);
}

void Utilities::InitializeObjects(QWidget *objFrmMain, QObject *objForms)
{
    m_clientData = std::make_unique<CClientData>();
    LibraryState::SetClientData(m_clientData.get());
    if (objForms)
        m_clientData->KivBrandel = LibraryState::KivBrandel();
    m_clientData->Initialize();
    if (objForms) {
        m_mainWindow = objFrmMain;
        LibraryState::SetMainWindow(dynamic_cast<IPLQMain *>(objFrmMain));
    }
}

void Utilities::Terminate()
{
    m_mainWindow.clear();
    LibraryState::SetMainWindow(nullptr);
    LibraryState::SetClientData(nullptr);
    m_clientData.reset();
}

InvokeResult Utilities::InvokeFunction(const QString &functionName, const QList<Variant> &params)
{
    Q_UNUSED(params);
    InvokeResult result;
    const QString name = functionName.toLower();
    if (name == QLatin1String("openbackupdatabase")) {
        result.DatabaseObject = OpenBackupDatabase();
        return result;
    }
    GuardedSteps guard(QStringLiteral("InvokeFunction:") + functionName);
    if (name == QLatin1String("securebackupdatabase"))
        guard(1, [&] { SecureBackupDatabase(); });
    return result;
}

// Opens the backup copy of the open client file, read-only, through an
// engine of its own. The caller closes it and secures the backup again.
std::shared_ptr<Database> Utilities::OpenBackupDatabase()
{
    if (!m_clientData)
        return {};
    const QString backup = m_clientData->WorkingFileName();
    ClosedFileMark::SetFileMark(backup, false);
    std::shared_ptr<Database> db;
    try {
        DBEngine engine;
        db = engine.Workspaces(0).OpenDatabase(backup, false, true);
    } catch (const VbError &) {
    }
    if (!db)
        ClosedFileMark::SetFileMark(backup, true);
    return db;
}

void Utilities::SecureBackupDatabase()
{
    if (m_clientData)
        ClosedFileMark::SetFileMark(m_clientData->WorkingFileName(), true);
}
