#pragma once

#include <QString>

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
    void CommitTrans();
    void Rollback();
    int transactionLevel() const { return int(m_frames.size()); }

private:
    std::shared_ptr<Database> track(std::shared_ptr<SqliteConnection> connection);

    DBEngine &m_engine;
    std::vector<std::weak_ptr<SqliteConnection>> m_connections;
    std::vector<std::vector<std::weak_ptr<SqliteConnection>>> m_frames; // one per open transaction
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
