#include "platform/dao/DBEngine.h"

#include "platform/dao/JetErrors.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/dao/Workspace.h"
#include "platform/values/VbError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

#include <cstdio>

namespace {

QString fileKey(const QString &name)
{
    const QFileInfo info(name);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

// Copies the rows of one table that can still be read, in stored order.
void copyReadableRows(SqliteConnection &from, SqliteConnection &to, const QString &table)
{
    try {
        SqliteConnection::Statement read = from.prepare(QStringLiteral("SELECT rowid, * FROM %1").arg(SqliteConnection::quoteName(table)));
        const int columns = sqlite3_column_count(read.get());
        QStringList names{QStringLiteral("rowid")};
        QStringList marks{QStringLiteral("?1")};
        for (int c = 1; c < columns; ++c) {
            names << SqliteConnection::quoteName(QString::fromUtf8(sqlite3_column_name(read.get(), c)));
            marks << QStringLiteral("?%1").arg(c + 1);
        }
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(SqliteConnection::quoteName(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        while (read.step()) {
            SqliteConnection::Statement write = to.prepare(insert);
            for (int c = 0; c < columns; ++c)
                sqlite3_bind_value(write.get(), c + 1, sqlite3_column_value(read.get(), c));
            write.step();
        }
    } catch (const VbError &error) {
        if (error.number() != JetError::DatabaseDamaged)
            throw;
        // The rest of the table is lost; the rows read so far stay.
    }
}

} // namespace

DBEngine::DBEngine() = default;

DBEngine::~DBEngine() = default;

DBEngine &DBEngine::Default()
{
    static DBEngine engine;
    return engine;
}

bool DBEngine::IsFileOpenInProcess(const QString &name)
{
    return SqliteConnection::isOpenInProcess(name);
}

Workspace &DBEngine::Workspaces(int index)
{
    if (index != 0)
        raiseJetError(JetError::ItemNotFound);
    if (!m_workspace)
        m_workspace = std::make_unique<Workspace>(*this);
    return *m_workspace;
}

std::shared_ptr<SqliteConnection> DBEngine::connect(const QString &name, bool exclusive, bool readOnly)
{
    const QString key = fileKey(name);
    if (const auto shared = m_open.value(key).lock(); shared && shared->isOpen() && (readOnly || !shared->readOnly()))
        return shared;
    auto connection = SqliteConnection::open(name, exclusive, readOnly);
    m_open.insert(key, connection);
    return connection;
}

std::shared_ptr<SqliteConnection> DBEngine::create(const QString &name)
{
    auto connection = SqliteConnection::create(name);
    m_open.insert(fileKey(name), connection);
    return connection;
}

void DBEngine::CompactDatabase(const QString &source, const QString &destination)
{
    if (QFileInfo::exists(destination))
        raiseJetError(JetError::DatabaseExists, destination);
    auto from = SqliteConnection::open(source, false, true);
    SqliteConnection::Statement vacuum = from->prepare(QStringLiteral("VACUUM INTO ?1"));
    vacuum.bindText(1, destination);
    try {
        vacuum.step();
    } catch (const VbError &) {
        QFile::remove(destination);
        throw;
    }
}

void DBEngine::RepairDatabase(const QString &name)
{
    struct SchemaEntry {
        QString type, name, sql;
    };
    QList<SchemaEntry> schema;
    auto from = SqliteConnection::openUnchecked(name, true);
    {
        SqliteConnection::Statement st = from->prepare(QStringLiteral(
            "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND substr(name, 1, 7) <> 'sqlite_' "
            "ORDER BY type = 'table' DESC, rowid"));
        while (st.step())
            schema.append({st.text(0), st.text(1), st.text(2)});
    }

    const QString rebuilt = name + QStringLiteral(".repair");
    QFile::remove(rebuilt);
    try {
        auto to = SqliteConnection::create(rebuilt);
        to->execute(QStringLiteral("BEGIN"));
        for (const SchemaEntry &entry : schema)
            to->execute(entry.sql);
        for (const SchemaEntry &entry : schema)
            if (entry.type == QLatin1String("table"))
                copyReadableRows(*from, *to, entry.name);
        to->execute(QStringLiteral("COMMIT"));
        to->close();
        from->close();
        // rename() replaces the damaged file in one step.
        if (std::rename(QFile::encodeName(rebuilt).constData(), QFile::encodeName(name).constData()) != 0)
            raiseJetError(JetError::DiskError);
    } catch (...) {
        QFile::remove(rebuilt);
        throw;
    }
}
