#pragma once

#include <QString>

#include <exception>
#include <memory>
#include <vector>

class Database;
class DBEngine;
class SqliteConnection;

// A session of the engine: opens databases and runs transactions over every
// database it has open (nested transactions are SQLite savepoints).
class Workspace {
public:
    explicit Workspace(DBEngine &engine);
    ~Workspace();

    // exclusive: no other process or engine can open the file until it is
    // closed ("in use", 3045). readOnly: nothing is ever written. A file that
    // this engine already has open is shared. connect must be empty.
    std::shared_ptr<Database> OpenDatabase(const QString &name, bool exclusive = false, bool readOnly = false,
                                           const QString &connect = QString());
    // A new empty database file (3204 when it exists).
    std::shared_ptr<Database> CreateDatabase(const QString &name);

    void BeginTrans();
    // Ends the innermost transaction. When a file cannot take its changes
    // (another process holds it), the transaction is rolled back and the
    // engine's error raised.
    void CommitTrans();
    void Rollback();
    int transactionLevel() const { return int(m_frames.size()); }

private:
    using Frame = std::vector<std::weak_ptr<SqliteConnection>>;

    std::shared_ptr<Database> track(std::shared_ptr<SqliteConnection> connection);
    // Undoes the frame's savepoint on each of its connections; the first error, if any.
    static std::exception_ptr rollBack(const Frame &frame, size_t level);

    DBEngine &m_engine;
    std::vector<std::weak_ptr<SqliteConnection>> m_connections;
    std::vector<Frame> m_frames; // one per open transaction
};

// A transaction that rolls back when it leaves scope without Commit.
class Transaction {
public:
    explicit Transaction(Workspace &workspace);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void Commit();

private:
    Workspace &m_workspace;
    bool m_open = true;
};
