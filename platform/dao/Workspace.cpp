#include "platform/dao/Workspace.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetErrors.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/values/VbError.h"

namespace {

QString savepointName(size_t level) { return QStringLiteral("dao_trans%1").arg(level); }

} // namespace

Workspace::Workspace(DBEngine &engine) : m_engine(engine) {}

Workspace::~Workspace() = default;

std::shared_ptr<Database> Workspace::track(std::shared_ptr<SqliteConnection> connection)
{
    std::erase_if(m_connections, [](const std::weak_ptr<SqliteConnection> &c) { return c.expired(); });
    bool known = false;
    for (const auto &c : m_connections)
        known = known || c.lock() == connection;
    if (!known)
        m_connections.push_back(connection);
    return std::make_shared<Database>(std::move(connection));
}

std::shared_ptr<Database> Workspace::OpenDatabase(const QString &name, bool exclusive, bool readOnly,
                                                  const QString &connect)
{
    if (!connect.isEmpty())
        raiseJetError(JetError::NotSupported);
    return track(m_engine.connect(name, exclusive, readOnly));
}

std::shared_ptr<Database> Workspace::CreateDatabase(const QString &name)
{
    return track(m_engine.create(name));
}

void Workspace::BeginTrans()
{
    std::vector<std::weak_ptr<SqliteConnection>> frame;
    const QString name = savepointName(m_frames.size() + 1);
    for (const auto &weak : m_connections) {
        const auto connection = weak.lock();
        if (!connection || !connection->isOpen())
            continue;
        connection->execute(QStringLiteral("SAVEPOINT ") + name);
        frame.push_back(connection);
    }
    m_frames.push_back(std::move(frame));
}

void Workspace::CommitTrans()
{
    if (m_frames.empty())
        raiseJetError(JetError::NoTransaction);
    const QString name = savepointName(m_frames.size());
    const auto frame = std::move(m_frames.back());
    m_frames.pop_back();
    for (const auto &weak : frame)
        if (const auto connection = weak.lock(); connection && connection->isOpen())
            connection->execute(QStringLiteral("RELEASE ") + name);
}

void Workspace::Rollback()
{
    if (m_frames.empty())
        raiseJetError(JetError::NoTransaction);
    const QString name = savepointName(m_frames.size());
    const auto frame = std::move(m_frames.back());
    m_frames.pop_back();
    for (const auto &weak : frame) {
        if (const auto connection = weak.lock(); connection && connection->isOpen()) {
            connection->execute(QStringLiteral("ROLLBACK TO ") + name);
            connection->execute(QStringLiteral("RELEASE ") + name);
        }
    }
}

Transaction::Transaction(Workspace &workspace) : m_workspace(workspace) { m_workspace.BeginTrans(); }

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        m_workspace.Rollback();
    } catch (const VbError &) {
    }
}

void Transaction::Commit()
{
    m_workspace.CommitTrans();
    m_open = false;
}
