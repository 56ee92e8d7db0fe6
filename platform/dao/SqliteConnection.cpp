/*
 * Wraps one sqlite3 handle, lends out prepared statements and turns SQLite result codes into Jet
 * errors. The ways to open a file meet in openFile, which also counts it in a process-wide table
 * that close() counts down. prepare() takes a statement from a cache keyed by its SQL text, and
 * the Statement's destructor gives it back through release(). Failures end in raise(), which
 * throws. A Statement keeps a plain pointer to its connection, so the connection must outlive it.
 */
#include "platform/dao/SqliteConnection.h"

#include "platform/dao/JetErrors.h"
#include "platform/dao/JetFunctions.h"
#include "platform/dao/StoredValue.h"
#include "platform/values/VbError.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for every statement of a whole print-out (about 240 texts over wide
// tables, ~12 KB each), so a second print-out finds them all prepared.
constexpr int CacheLimit = 500;
constexpr int OpenBusyTimeoutMs = 250; // a file held by another process is "in use" quickly
constexpr int BusyTimeoutMs = 2000;    // shared opens wait this long for one another's writes

// Cuts the useful part out of an engine message: with ":" as prefix, "no such table: Parts" gives
// "Parts". Without the prefix the result is empty.
QString messageAfter(const QString &message, const char *prefix)
{
    const qsizetype at = message.indexOf(QLatin1String(prefix));
    return at < 0 ? QString() : message.mid(at + qstrlen(prefix)).trimmed();
}

} // namespace

SqliteConnection::Statement::Statement(SqliteConnection *owner, sqlite3_stmt *stmt, QString sql, bool cached)
    : m_owner(owner), m_stmt(stmt), m_sql(std::move(sql)), m_cached(cached)
{
}

SqliteConnection::Statement::Statement(Statement &&other) noexcept
    : m_owner(other.m_owner), m_stmt(other.m_stmt), m_sql(std::move(other.m_sql)), m_cached(other.m_cached)
{
    // The moved-from statement must hold nothing, or its destructor would release the same
    // sqlite3_stmt a second time.
    other.m_stmt = nullptr;
}

SqliteConnection::Statement::~Statement()
{
    if (m_stmt)
        m_owner->release(m_stmt, m_sql, m_cached);
}

QString SqliteConnection::Statement::text(int column) const
{
    // The text call comes before the byte count, as it may convert the column to UTF-8 and the
    // count must be that of the converted text. A NULL column gives a null QString.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)) : QString();
}

void SqliteConnection::Statement::bindText(int parameter, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the bytes, which are gone when this method returns.
    // Parameters count from 1.
    m_owner->check(sqlite3_bind_text(m_stmt, parameter, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT), m_sql);
}

void SqliteConnection::Statement::bindInt64(int parameter, qint64 value)
{
    m_owner->check(sqlite3_bind_int64(m_stmt, parameter, value), m_sql);
}

void SqliteConnection::Statement::bindValue(int parameter, const sqlite3_value *value)
{
    m_owner->check(sqlite3_bind_value(m_stmt, parameter, value), m_sql);
}

void SqliteConnection::Statement::bind(int parameter, const Variant &value)
{
    m_owner->check(StoredValue::bind(m_stmt, parameter, value), m_sql);
}

int SqliteConnection::Statement::parameterCount() const { return sqlite3_bind_parameter_count(m_stmt); }

void SqliteConnection::Statement::bindAll(const QList<Variant> &values)
{
    // The count must match exactly. With three parameters and one value the error names the 2 that
    // are lacking; a surplus raises InvalidArgument. Nothing is bound in either case.
    const int expected = parameterCount();
    if (values.size() < expected)
        raiseJetError(JetError::TooFewParameters, QString::number(expected - values.size()));
    if (values.size() > expected)
        raiseJetError(JetError::InvalidArgument);
    for (int i = 0; i < expected; ++i)
        bind(i + 1, values[i]);
}

bool SqliteConnection::Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // raise() does not return, so a result of false always means that the statement ran to its
    // end. The last argument lets raise() tell a failed write from a failed read.
    m_owner->raise(rc, m_sql, !ReadsOnly(m_stmt));
}

// A statement that only reads; the engine counts the statements that end a
// transaction (a commit, the write itself) as read-only too.
bool SqliteConnection::Statement::ReadsOnly(sqlite3_stmt *stmt)
{
    if (!sqlite3_stmt_readonly(stmt))
        return false;
    // Looks at the first word only, so "BEGIN EXCLUSIVE" is recognised by BEGIN and an I/O error
    // in it can count as a failed store.
    const QByteArray first = QByteArray(sqlite3_sql(stmt)).trimmed().split(' ').value(0).toUpper();
    return first != "BEGIN" && first != "COMMIT" && first != "END" && first != "ROLLBACK" && first != "SAVEPOINT" &&
           first != "RELEASE";
}

QString SqliteConnection::quoteName(const QString &name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

namespace {

// The files connections of this process have open, with their counts.
QHash<QString, int> &openFiles()
{
    static QHash<QString, int> files;
    return files;
}

QString openFileKey(const QString &path)
{
    const QFileInfo info(path);
    // The canonical path resolves links, so two spellings of one existing file share a count. It
    // is empty for a file that does not exist, hence the absolute path there.
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

} // namespace

bool SqliteConnection::isOpenInProcess(const QString &path)
{
    // value() is used rather than [], which would leave an entry with count 0 for each path asked
    // about.
    return openFiles().value(openFileKey(path)) > 0;
}

SqliteConnection::SqliteConnection(sqlite3 *db, QString path, bool exclusive, bool readOnly)
    : m_db(db), m_path(std::move(path)), m_exclusive(exclusive), m_readOnly(readOnly)
{
}

SqliteConnection::~SqliteConnection() { close(); }

std::shared_ptr<SqliteConnection> SqliteConnection::openFile(const QString &path, int flags, bool exclusive,
                                                             bool readOnly)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // The connection takes the handle before the result is looked at, because SQLite usually
    // returns a handle even when opening fails; the destructor then closes it on the throw below.
    std::shared_ptr<SqliteConnection> connection(new SqliteConnection(db, path, exclusive, readOnly));
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_CANTOPEN)
            raiseJetError(JetError::CannotOpenFile, path);
        connection->raise(rc, path);
    }
    // Set only after a successful open, so close() on a failed one leaves the counts alone. The
    // key is kept because the path could resolve differently by the time of closing.
    connection->m_openKey = openFileKey(path);
    ++openFiles()[connection->m_openKey];
    // raise() tells a validation rule and a failed read apart by extended codes, which the engine
    // reports only with this switched on.
    sqlite3_extended_result_codes(db, 1);
    // A double-quoted name that names nothing is an error, never a text literal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // The functions get the address of m_functionError, and raise() looks there first. The address
    // stays good because the connection lives on the heap and is handed around by shared_ptr.
    JetFunctions::registerAll(db, &connection->m_functionError);
    return connection;
}

std::shared_ptr<SqliteConnection> SqliteConnection::open(const QString &path, bool exclusive, bool readOnly)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir())
        raiseJetError(JetError::InvalidPath, path);
    if (!info.exists())
        raiseJetError(JetError::FileNotFound, path);

    auto connection = openFile(path, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, exclusive, readOnly);
    sqlite3 *db = connection->m_db;
    // The short wait holds for the opening checks only; the longer one for normal work is set once
    // they have passed.
    sqlite3_busy_timeout(db, OpenBusyTimeoutMs);
    try {
        // The locking mode has to be set before the transaction below, as it is what makes the
        // engine keep the lock after COMMIT.
        if (exclusive)
            connection->execute(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"), path);
        // Take the lock now (kept until close in exclusive mode) and read the
        // schema, so a held or damaged file fails here rather than later.
        if (exclusive && !readOnly) {
            connection->execute(QStringLiteral("BEGIN EXCLUSIVE"), path);
            connection->execute(QStringLiteral("COMMIT"), path);
        }
        // The argument 1 stops the check at the first problem. A sound file yields a single row
        // "ok"; any other text means damage.
        Statement check = connection->prepare(QStringLiteral("PRAGMA quick_check(1)"), path);
        if (!check.step() || qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(check.get(), 0)), "ok") != 0)
            raiseJetError(JetError::DatabaseDamaged, path);
    } catch (const VbError &error) {
        // Unwinding has already destroyed the check statement here, so close() finalizes a cache
        // that nobody is using. A lock met while opening is then reported as a file in use instead
        // of a locked record.
        connection->close();
        if (error.number() == JetError::CurrentlyLocked)
            raiseJetError(JetError::FileInUse, path);
        throw;
    }
    if (!readOnly)
        connection->execute(QStringLiteral("PRAGMA synchronous=FULL"), path);
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    return connection;
}

std::shared_ptr<SqliteConnection> SqliteConnection::openUnchecked(const QString &path, bool readOnly)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir())
        raiseJetError(JetError::InvalidPath, path);
    if (!info.exists())
        raiseJetError(JetError::FileNotFound, path);
    // Unlike open(), this neither takes an exclusive lock nor runs quick_check, so damage shows up
    // only when a later statement meets it. The short busy timeout stays in force too.
    auto connection = openFile(path, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, false, readOnly);
    sqlite3_busy_timeout(connection->m_db, OpenBusyTimeoutMs);
    return connection;
}

std::shared_ptr<SqliteConnection> SqliteConnection::create(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir())
        raiseJetError(JetError::InvalidPath, path);
    if (info.exists())
        raiseJetError(JetError::DatabaseExists, path);
    auto connection = openFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false, false);
    connection->setUpNewFile();
    return connection;
}

// Shared by create() and openTarget(), which both start from a file without content. The rollback
// journal is deleted after each transaction, leaving a single file at rest.
void SqliteConnection::setUpNewFile()
{
    execute(QStringLiteral("PRAGMA journal_mode=DELETE"), m_path);
    execute(QStringLiteral("PRAGMA synchronous=FULL"), m_path);
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
}

void SqliteConnection::clearCache()
{
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        // A Statement somewhere still points to this sqlite3_stmt, so finalizing it would leave
        // that pointer dangling. The cache can therefore stay above its limit while many
        // statements are out.
        if (it->inUse) {
            ++it;
            continue;
        }
        sqlite3_finalize(it->stmt);
        it = m_cache.erase(it);
    }
}

// Safe to call twice, as the destructor does after an explicit close. Cached statements are
// finalized even when lent out, so a Statement still held may be destroyed afterwards but not
// stepped or read.
void SqliteConnection::close()
{
    if (!m_db)
        return;
    for (CacheEntry &entry : m_cache)
        sqlite3_finalize(entry.stmt);
    m_cache.clear();
    // The v2 close accepts statements that are still open: an uncached one keeps the handle alive
    // inside the engine until release() finalizes it.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    // With a file open twice the count goes from 2 to 1 and the entry stays; the second close
    // brings it to 0 and removes it.
    if (!m_openKey.isEmpty() && --openFiles()[m_openKey] <= 0)
        openFiles().remove(m_openKey);
    m_openKey.clear();
}

SqliteConnection::Statement SqliteConnection::prepare(const QString &sql, const QString &context)
{
    if (!m_db)
        raiseJetError(JetError::ObjectClosed);
    // One sqlite3_stmt can serve only one user at a time. If the same text is already lent out, as
    // in nested loops over one query, a second statement is compiled outside the cache and
    // finalized on release.
    auto it = m_cache.find(sql);
    if (it != m_cache.end() && !it->inUse) {
        it->inUse = true;
        return Statement(this, it->stmt, sql, true);
    }
    const bool cache = it == m_cache.end();
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), cache ? SQLITE_PREPARE_PERSISTENT : 0,
                                      &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        // The context, where given, replaces the SQL in the error, so callers can name the file or
        // their own text.
        raise(rc, context.isEmpty() ? sql : context);
    }
    if (!stmt) // only blanks or a comment
        raiseJetError(JetError::SyntaxError, context.isEmpty() ? sql : context);
    if (cache) {
        // Making room comes before the insert, so the new statement is not part of the sweep. At
        // the limit all idle entries go at once, not just the oldest.
        if (m_cache.size() >= CacheLimit)
            clearCache();
        m_cache.insert(sql, CacheEntry{stmt, true});
    }
    return Statement(this, stmt, sql, cache);
}

void SqliteConnection::release(sqlite3_stmt *stmt, const QString &sql, bool cached)
{
    // After close() a cached statement has already been finalized and must not be touched. An
    // uncached one belongs to its Statement alone and is finalized here in either case.
    if (!cached || !m_db) {
        if (!cached)
            sqlite3_finalize(stmt);
        return;
    }
    // The reset ends the statement's read, which could otherwise hold a lock on the file. Clearing
    // the bindings drops old values, so the next user starts with NULL parameters.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    auto it = m_cache.find(sql);
    if (it != m_cache.end())
        it->inUse = false;
}

void SqliteConnection::execute(const QString &sql, const QString &context)
{
    Statement statement = prepare(sql, context);
    while (statement.step()) {
    }
}

int SqliteConnection::changes() const { return m_db ? sqlite3_changes(m_db) : 0; }

qint64 SqliteConnection::totalChanges() const { return m_db ? sqlite3_total_changes64(m_db) : 0; }

qint64 SqliteConnection::lastInsertRowid() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

// The engine leaves autocommit mode at BEGIN and returns to it at COMMIT or ROLLBACK, so "off"
// means a transaction is open.
bool SqliteConnection::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

namespace {

// The engine's file header: the bytes the online backup writes anew.
constexpr int HeaderSize = 100;

} // namespace

void SqliteConnection::backupTo(const QString &target)
{
    if (!m_db)
        raiseJetError(JetError::ObjectClosed);
    if (inTransaction())
        raiseJetError(JetError::CurrentlyLocked);
    // The file's own header, read through the engine's open file (a second
    // descriptor of it would drop the engine's locks when closed).
    char header[HeaderSize] = {};
    sqlite3_file *file = nullptr;
    check(sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file), m_path);
    if (!file || !file->pMethods)
        raiseJetError(JetError::DiskError);
    // A file shorter than 100 bytes gives a short read, which ends the backup here before the
    // target is touched.
    check(file->pMethods->xRead(file, header, HeaderSize, 0), m_path);

    {
        // The block ends the copy's connection before the target is opened again below: closing a
        // second descriptor of a file drops the locks the process holds on it.
        std::shared_ptr<SqliteConnection> copy = openTarget(target);
        sqlite3_backup *backup = sqlite3_backup_init(copy->m_db, "main", m_db, "main");
        if (!backup)
            copy->raise(sqlite3_errcode(copy->m_db), target);
        const int stepped = sqlite3_backup_step(backup, -1);
        const int finished = sqlite3_backup_finish(backup);
        // A step of -1 asks for all pages at once. SQLITE_DONE leaves the verdict to finish;
        // SQLITE_OK would mean pages remain, so it is treated as busy; other codes are reported as
        // they are.
        copy->check(stepped == SQLITE_DONE ? finished : stepped == SQLITE_OK ? SQLITE_BUSY : stepped, target);
        copy->close();
    }
    const int fd = ::open(QFile::encodeName(target).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    // The conditions run in order and stop at the first failure: the target must be open and hold
    // a full header, all 100 bytes must be written, and they must reach the disk.
    const bool written = fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size >= HeaderSize &&
                         ::pwrite(fd, header, HeaderSize, 0) == HeaderSize && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!written)
        raiseJetError(JetError::DiskError, target);
}

std::shared_ptr<SqliteConnection> SqliteConnection::openTarget(const QString &target)
{
    const QByteArray name = QFile::encodeName(target);
    if (target.isEmpty())
        raiseJetError(JetError::InvalidPath, target);
    // Made here, exclusively and for the owner alone, when it is not there;
    // else only an empty file made for it (never a link, a folder or a file
    // that holds anything) is written.
    int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno != EEXIST)
            raiseJetError(JetError::CannotOpenFile, target);
        // O_NONBLOCK keeps the open from hanging on a pipe without a reader. A link fails through
        // O_NOFOLLOW, leaves fd negative and so ends in DatabaseExists.
        fd = ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }
    struct stat info {};
    // Asks about the opened descriptor rather than the path, so the answer concerns the very file
    // that was opened.
    const bool empty = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
    if (fd >= 0)
        ::close(fd);
    if (!empty)
        raiseJetError(JetError::DatabaseExists, target);
    // No create flag here: the file was just made or found, and if it has vanished since, opening
    // fails.
    auto connection = openFile(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, false, false);
    connection->setUpNewFile();
    return connection;
}

SqliteConnection::ChangeMark SqliteConnection::changeMark()
{
    const auto number = [this](const QString &pragma) {
        Statement statement = prepare(pragma);
        return statement.step() ? qint64(sqlite3_column_int64(statement.get(), 0)) : -1;
    };
    return {sqlite3_total_changes64(m_db), number(QStringLiteral("PRAGMA data_version")),
            number(QStringLiteral("PRAGMA schema_version"))};
}

QByteArray SqliteConnection::contentDigest()
{
    if (!m_db)
        raiseJetError(JetError::ObjectClosed);
    // Nothing written since the last digest, by this connection or another
    // (rows, tables, a commit anywhere): it still stands. Inside a
    // transaction every digest is made anew, as a rollback could undo
    // what it saw.
    const bool settled = !inTransaction();
    if (settled && !m_digest.isEmpty() && changeMark() == m_digestMark)
        return m_digest;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Names are sorted so that the order in which tables were created does not affect the digest.
    // Table names and stored values are hashed, column names are not.
    QStringList tables;
    {
        Statement names = prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
        while (names.step())
            tables << names.text(0);
    }
    auto add = [&hash](const void *bytes, qsizetype size) {
        hash.addData(QByteArrayView(static_cast<const char *>(bytes), size));
    };
    for (const QString &table : tables) {
        hash.addData(table.toUtf8());
        Statement rows = prepare(QStringLiteral("SELECT * FROM ") + quoteName(table) + QStringLiteral(" ORDER BY rowid"));
        sqlite3_stmt *row = rows.get();
        const int columns = sqlite3_column_count(row);
        while (rows.step()) {
            for (int c = 0; c < columns; ++c) {
                // Each value as stored: a real by its bits, never through
                // its text of fifteen digits.
                const int type = sqlite3_column_type(row, c);
                // The type goes in before the value, so the integer 1, the text "1" and NULL hash
                // differently. NULL adds nothing beyond this byte.
                const char kind = char(type);
                add(&kind, 1);
                if (type == SQLITE_INTEGER) {
                    const sqlite3_int64 value = sqlite3_column_int64(row, c);
                    add(&value, sizeof value);
                } else if (type == SQLITE_FLOAT) {
                    const double value = sqlite3_column_double(row, c);
                    add(&value, sizeof value);
                } else if (type != SQLITE_NULL) {
                    const void *bytes = type == SQLITE_BLOB ? sqlite3_column_blob(row, c)
                                                            : static_cast<const void *>(sqlite3_column_text(row, c));
                    const int size = sqlite3_column_bytes(row, c);
                    // The length keeps neighbouring values apart: without it "ab" and "c" would
                    // feed the same bytes as "a" and "bc" but for the type bytes between them.
                    add(&size, sizeof size);
                    if (bytes && size > 0)
                        add(bytes, size);
                }
            }
        }
    }
    const QByteArray digest = hash.result();
    if (settled) {
        m_digest = digest;
        m_digestMark = changeMark();
    }
    return digest;
}

void SqliteConnection::check(int rc, const QString &context)
{
    // ROW and DONE are results of a step that went well, so they pass like OK.
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        raise(rc, context);
}

void SqliteConnection::raise(int rc, const QString &context, bool writing)
{
    // An exception stored by an SQL function says more than the engine's code for it, so it goes
    // first. It is cleared before the rethrow, or the next unrelated failure would raise it again.
    if (m_functionError) {
        std::exception_ptr error = m_functionError;
        m_functionError = nullptr;
        std::rethrow_exception(error);
    }
    const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
    // The low byte is the primary code: a failed check arrives as 275, and 275 & 0xff is 19,
    // SQLITE_CONSTRAINT. The cases have no break and rely on the raise functions not returning.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: raiseJetError(JetError::CurrentlyLocked);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: raiseJetError(JetError::DatabaseDamaged, m_path);
    case SQLITE_CANTOPEN: raiseJetError(JetError::CannotOpenFile, m_path);
    case SQLITE_READONLY: raiseStoreError(JetError::ReadOnly, m_path);
    case SQLITE_FULL: raiseStoreError(JetError::DiskFull, m_path);
    case SQLITE_IOERR:
        // A read that failed (a statement that only reads) is no failed store.
        if (writing && rc != SQLITE_IOERR_READ && rc != SQLITE_IOERR_SHORT_READ)
            raiseStoreError(JetError::DiskError, m_path);
        raiseJetError(JetError::DiskError);
    case SQLITE_NOMEM:
    case SQLITE_TOOBIG:
    case SQLITE_INTERRUPT: raiseJetError(JetError::ResourceExceeded);
    case SQLITE_MISMATCH: raiseJetError(JetError::TypeConversion);
    case SQLITE_CONSTRAINT:
        // A column's validation rule is a check named "table.column".
        if (rc == SQLITE_CONSTRAINT_CHECK)
            raiseJetError(JetError::ValidationRule, messageAfter(message, ":"));
        raiseJetError(JetError::DuplicateValue);
    case SQLITE_ERROR:
        if (message.startsWith(QLatin1String("no such table")))
            raiseJetError(JetError::TableNotFound, messageAfter(message, ":"));
        // Jet takes an unknown name for a parameter without a value, so a misspelt column is
        // reported as one parameter too few.
        if (message.startsWith(QLatin1String("no such column")) || message.contains(QLatin1String("has no column named")))
            raiseJetError(JetError::TooFewParameters, QStringLiteral("1"));
        if (message.startsWith(QLatin1String("ambiguous column name")))
            raiseJetError(JetError::AmbiguousField, messageAfter(message, ":"));
        raiseJetError(JetError::SyntaxError, context);
    // Codes without a Jet counterpart keep their full number and the engine's message in the error
    // text.
    default: raiseJetError(JetError::Reserved, QStringLiteral("%1: %2").arg(rc).arg(message));
    }
}
