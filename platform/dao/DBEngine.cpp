#include "platform/dao/DBEngine.h"

#include "platform/dao/JetErrors.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/dao/Workspace.h"
#include "platform/files/ReplacingFile.h"
#include "platform/values/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString fileKey(const QString &name)
{
    const QFileInfo info(name);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

// Makes the side table of table in the repaired file: its columns, and no
// constraint or index that could refuse a row.
QString makeSideTable(SqliteConnection &to, const QString &table)
{
    const QString side = SetAsideTableName(table);
    to.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 AS SELECT * FROM %2 WHERE 0")
                   .arg(SqliteConnection::quoteName(side), SqliteConnection::quoteName(table)));
    return side;
}

// Copies the rows of one table that can still be read, in stored order. A
// row the table's own constraints refuse goes to its side table; returns
// how many.
int copyReadableRows(SqliteConnection &from, SqliteConnection &to, const QString &table)
{
    int setAside = 0;
    QString keep; // the insert into the side table, once made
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
                write.bindValue(c + 1, sqlite3_column_value(read.get(), c));
            try {
                write.step();
            } catch (const VbError &error) {
                if (error.number() != JetError::DuplicateValue)
                    throw;
                if (keep.isEmpty())
                    keep = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(SqliteConnection::quoteName(makeSideTable(to, table)),
                                    names.mid(1).join(QLatin1Char(',')), marks.mid(1).join(QLatin1Char(',')));
                SqliteConnection::Statement aside = to.prepare(keep);
                for (int c = 1; c < columns; ++c)
                    aside.bindValue(c + 1, sqlite3_column_value(read.get(), c));
                aside.step();
                ++setAside;
            }
        }
    } catch (const VbError &error) {
        if (error.number() != JetError::DatabaseDamaged)
            throw;
        // The rest of the table is lost; the rows read so far stay.
    }
    return setAside;
}

// Moves the rows of the unique index's table whose key an earlier row
// already has (rows with a Null in the key never clash) to its side table.
// Returns how many, or -1 when the index's key is not plain columns.
int setAsideDuplicateKeys(SqliteConnection &from, SqliteConnection &to, const QString &index, const QString &table)
{
    QStringList columns;
    {
        SqliteConnection::Statement info =
            from.prepare(QStringLiteral("SELECT cid, name, coll FROM pragma_index_xinfo(?1) WHERE key"));
        info.bindText(1, index);
        while (info.step()) {
            if (sqlite3_column_int(info.get(), 0) < 0)
                return -1;
            columns << SqliteConnection::quoteName(info.text(1)) + QStringLiteral(" COLLATE ")
                           + SqliteConnection::quoteName(info.text(2));
        }
    }
    if (columns.isEmpty())
        return -1;
    QStringList present;
    for (const QString &column : columns)
        present << column.left(column.indexOf(QStringLiteral(" COLLATE "))) + QStringLiteral(" IS NOT NULL");
    const QString name = SqliteConnection::quoteName(table);
    const QString where = present.join(QStringLiteral(" AND "));
    const QString clashing = QStringLiteral("%2 AND rowid NOT IN (SELECT min(rowid) FROM %1 WHERE %2 GROUP BY %3)")
                                 .arg(name, where, columns.join(QLatin1Char(',')));
    const QString side = SqliteConnection::quoteName(makeSideTable(to, table));
    to.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE %3").arg(side, name, clashing));
    const int moved = to.changes();
    to.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(name, clashing));
    return moved;
}

// A copy of the file in the temporary folder, under a name no other file
// has: made exclusively, for the owner alone, a link there never followed.
QString keepCopy(const QString &name)
{
    const QFileInfo info(name);
    const QDir temp(QDir::tempPath());
    QFile in(name);
    if (!in.open(QIODevice::ReadOnly))
        raiseJetError(JetError::DiskError);
    for (int n = 1;; ++n) {
        const QString copy = temp.filePath(QStringLiteral("%1.damaged%2").arg(info.fileName()).arg(n));
        const int fd = ::open(QFile::encodeName(copy).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        QFile out;
        if (fd < 0 || !out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            if (fd >= 0)
                ::close(fd);
            raiseJetError(JetError::DiskError);
        }
        bool written = true;
        while (written && !in.atEnd()) {
            const QByteArray block = in.read(64 * 1024);
            written = !block.isEmpty() && out.write(block) == block.size();
        }
        if (!written || !out.flush()) {
            out.close();
            QFile::remove(copy);
            raiseJetError(JetError::DiskError);
        }
        return copy;
    }
}

} // namespace

QString SetAsideTableName(const QString &table)
{
    return QStringLiteral("MSysSetAside ") + table;
}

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

RepairReport DBEngine::RepairDatabase(const QString &name)
{
    struct SchemaEntry {
        QString type, name, table, sql;
    };
    QList<SchemaEntry> schema;
    auto from = SqliteConnection::openUnchecked(name, true);
    {
        SqliteConnection::Statement st = from->prepare(QStringLiteral(
            "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL AND substr(name, 1, 7) <> 'sqlite_' "
            "ORDER BY rowid"));
        while (st.step())
            schema.append({st.text(0), st.text(1), st.text(2), st.text(3)});
    }
    const auto ofType = [&](const char *type) {
        QList<SchemaEntry> entries;
        for (const SchemaEntry &entry : schema)
            if (entry.type == QLatin1String(type))
                entries << entry;
        return entries;
    };

    RepairReport report;
    // Rebuilt through the one writer: into a file of its own made beside
    // the damaged one, which takes its place (mode, owner and group kept)
    // once complete; the damaged file stays as it is until then.
    platform::files::ReplacingFile rebuilt;
    if (rebuilt.Open(QFile::encodeName(name).toStdString()) != 0)
        raiseJetError(JetError::DiskError);
    {
        auto to = SqliteConnection::openTarget(QFile::decodeName(QByteArray::fromStdString(rebuilt.TemporaryPath())));
        to->execute(QStringLiteral("BEGIN"));
        // Tables, their rows, then indexes and the rest: no index refuses a
        // row before it is known which rows clash, and no trigger fires on
        // the copy.
        for (const SchemaEntry &entry : ofType("table"))
            to->execute(entry.sql);
        auto setAside = [&](const QString &table, int rows) {
            for (RepairReport::SetAside &entry : report.setAside)
                if (entry.table == table) {
                    entry.rows += rows;
                    return;
                }
            report.setAside.append({table, SetAsideTableName(table), rows});
        };
        for (const SchemaEntry &entry : ofType("table"))
            if (const int refused = copyReadableRows(*from, *to, entry.name))
                setAside(entry.name, refused);
        for (const SchemaEntry &entry : ofType("index")) {
            try {
                to->execute(entry.sql);
            } catch (const VbError &error) {
                if (error.number() != JetError::DuplicateValue)
                    throw;
                const int moved = setAsideDuplicateKeys(*from, *to, entry.name, entry.table);
                if (moved < 0)
                    throw;
                setAside(entry.table, moved);
                to->execute(entry.sql);
            }
        }
        for (const SchemaEntry &entry : schema)
            if (entry.type != QLatin1String("table") && entry.type != QLatin1String("index"))
                to->execute(entry.sql);
        to->execute(QStringLiteral("COMMIT"));
        to->close();
    }
    from->close();
    report.damagedCopy = keepCopy(name);
    if (rebuilt.Commit() != 0)
        raiseJetError(JetError::DiskError);
    return report;
}
