#pragma once

#include "platform/dao/DaoEnums.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/JetSql.h"
#include "platform/values/Variant.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class SqliteConnection;

// An open database file. SQL is Jet's dialect; "?" marks a bound parameter.
// A source or statement that is a plain name runs the stored query of that
// name from the table MSysStoredQueries (columns Name, SQL).
class Database : public std::enable_shared_from_this<Database> {
public:
    explicit Database(std::shared_ptr<SqliteConnection> connection);
    ~Database();

    QString Name() const;
    bool Updatable() const;

    // A table name (default: table type), a stored query name or a SELECT (default: dynaset).
    std::shared_ptr<Recordset> OpenRecordset(const QString &source, int type = dbOpenDefault);
    std::shared_ptr<Recordset> OpenRecordset(const QString &source, int type, const QList<Variant> &parameters);

    // An action statement (3065 for a SELECT); RecordsAffected tells how many rows it touched.
    void Execute(const QString &sql);
    void Execute(const QString &sql, const QList<Variant> &parameters);
    int RecordsAffected() const { return m_recordsAffected; }

    // The tables in name order, system tables ("MSys...") included.
    QList<TableDef> TableDefs();
    // 3265 when there is no such table.
    TableDef TableDefs(const QString &name);
    // Makes a table with the columns in the given order.
    void CreateTable(const QString &name, const QList<FieldSpec> &fields);

    // A copy of the database as last committed in `target` (a new file, or
    // an empty one made for it), byte for byte the file, the database kept
    // open (SqliteConnection::backupTo).
    void BackUpTo(const QString &target);
    // A digest of what the tables hold; equal for equal contents.
    QByteArray ContentDigest();

    void Close();
    bool isOpen() const { return m_connection != nullptr; }

    // Internal to this layer.
    SqliteConnection &connection() const;
    JetSql::Statement translate(const QString &jet);

private:
    // An append's SQL with the target's fields named after the selected ones.
    QString appendByName(const JetSql::Statement &statement);
    QString storedQuery(const QString &name);
    QString tableName(const QString &name);

    std::shared_ptr<SqliteConnection> m_connection;
    QString m_name;
    int m_recordsAffected = 0;
    QHash<QString, JetSql::Statement> m_translations;
};
