/*
 * Runs nested transactions over several SQLite connections at once, turning each nesting level
 * into a savepoint named after its depth. Opening or creating a database registers its connection.
 * BeginTrans then notes in a frame which connections took the savepoint, and CommitTrans and
 * Rollback act on the newest frame. Connections are held weakly, so one closed in mid-transaction
 * is passed over. Transaction ties a level to a scope, so levels must end in the reverse order of
 * their start.
 */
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
    // A file already open in the engine may come back as a known connection. Listing it twice
    // would set the same savepoint on it twice in one level.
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
    Frame frame;
    // Counted before the push, so the first level is dao_trans1, the same number CommitTrans and
    // Rollback get from the size afterwards.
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
    const size_t level = m_frames.size();
    const QString name = savepointName(level);
    Frame &frame = m_frames.back();
    for (size_t i = 0; i < frame.size(); ++i) {
        const auto connection = frame[i].lock();
        if (!connection || !connection->isOpen())
            continue;
        try {
            // In SQLite, releasing an inner savepoint merges its changes into the enclosing one;
            // releasing the outermost commits, which is where a busy file shows up.
            connection->execute(QStringLiteral("RELEASE ") + name);
        } catch (const VbError &) {
            // The file could not take the changes (another holds it): undo
            // what is still open so no later write joins a transaction that
            // never ends, and report the failure.
            const Frame open(frame.begin() + std::ptrdiff_t(i), frame.end());
            // The reference frame dies here, which is why the connections from i onwards were
            // copied out first.
            m_frames.pop_back();
            rollBack(open, level);
            throw;
        }
    }
    m_frames.pop_back();
}

void Workspace::Rollback()
{
    if (m_frames.empty())
        raiseJetError(JetError::NoTransaction);
    const size_t level = m_frames.size();
    const Frame frame = std::move(m_frames.back());
    // Popped before the undo, so the level is over even when a connection reports an error.
    m_frames.pop_back();
    if (const std::exception_ptr error = rollBack(frame, level))
        std::rethrow_exception(error);
}

std::exception_ptr Workspace::rollBack(const Frame &frame, size_t level)
{
    const QString name = savepointName(level);
    std::exception_ptr first;
    for (const auto &weak : frame) {
        const auto connection = weak.lock();
        if (!connection || !connection->isOpen())
            continue;
        try {
            // ROLLBACK ends the whole transaction, but SQLite may already have ended it after a
            // serious error, and a second ROLLBACK would fail. Deeper down, ROLLBACK TO undoes the
            // changes yet leaves the savepoint on the stack, so RELEASE must follow.
            if (level == 1) {
                if (connection->inTransaction())
                    connection->execute(QStringLiteral("ROLLBACK"));
            } else {
                connection->execute(QStringLiteral("ROLLBACK TO ") + name);
                connection->execute(QStringLiteral("RELEASE ") + name);
            }
        } catch (const VbError &) {
            // The loop goes on after a failure so that the remaining connections are still undone.
            if (!first)
                first = std::current_exception();
        }
    }
    return first;
}

Transaction::Transaction(Workspace &workspace) : m_workspace(workspace) { m_workspace.BeginTrans(); }

Transaction::~Transaction()
{
    if (!m_open)
        return;
    // An exception leaving a destructor would end the program, so the engine's error is dropped
    // here.
    try {
        m_workspace.Rollback();
    } catch (const VbError &) {
    }
}

void Transaction::Commit()
{
    // A failed commit has rolled back its own frame; the error reaches the caller.
    m_open = false;
    m_workspace.CommitTrans();
}
