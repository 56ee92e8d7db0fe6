#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class SqliteConnection;
class Workspace;

// What a repair set aside, and where the damaged file is kept.
struct RepairReport {
    // Rows of a table that a unique index or constraint refused, kept in a
    // side table of the repaired file that refuses nothing.
    struct SetAside {
        QString table;
        QString sideTable;
        int rows = 0;
    };
    QList<SetAside> setAside;
    QString damagedCopy; // the damaged file as it was, in the temporary folder
};

// The side table of a repaired file that keeps the rows of table its keys
// refused; a system object, so that catalogues and images pass over it.
QString SetAsideTableName(const QString &table);

// The database engine: its first workspace, and the repair and compact
// operations. Default() is the process's engine (made on first use); a
// library may make one of its own. Files one engine has open are shared by
// its opens; another engine is kept out of a file opened exclusively.
class DBEngine {
public:
    DBEngine();
    ~DBEngine();
    DBEngine(const DBEngine &) = delete;
    DBEngine &operator=(const DBEngine &) = delete;

    static DBEngine &Default();

    // True while any engine of this process has the file open.
    static bool IsFileOpenInProcess(const QString &name);

    // Workspace 0, made on first use; other indexes raise 3265.
    Workspace &Workspaces(int index);

    // Copies the database into a new compact file (3204 when it exists).
    void CompactDatabase(const QString &source, const QString &destination);
    // Rebuilds a damaged file from what can still be read, in place; the
    // original stays until the rebuilt copy has replaced it, and a copy of it
    // stays in the temporary folder. Rows that clash under a unique index or
    // constraint (all but the first row of each key) are moved to the
    // table's side table and reported.
    RepairReport RepairDatabase(const QString &name);

    // Internal to this layer: an open connection to the file, shared when this engine has one.
    std::shared_ptr<SqliteConnection> connect(const QString &name, bool exclusive, bool readOnly);
    std::shared_ptr<SqliteConnection> create(const QString &name);

private:
    std::unique_ptr<Workspace> m_workspace;
    QHash<QString, std::weak_ptr<SqliteConnection>> m_open;
};
