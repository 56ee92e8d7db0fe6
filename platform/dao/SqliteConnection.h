#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <exception>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;
class Variant;

// One open SQLite file. Every SQLite call of this layer goes through here:
// each result code passes check(), which throws VbError with the engine's
// number; statements come from a cache of prepared statements.
class SqliteConnection {
public:
    class Statement {
    public:
        Statement(Statement &&other) noexcept;
        Statement &operator=(Statement &&) = delete;
        ~Statement();

        sqlite3_stmt *get() const { return m_stmt; }
        // True while a row is available; throws on failure.
        bool step();
        static bool ReadsOnly(sqlite3_stmt *stmt);
        const QString &sql() const { return m_sql; }
        // A column of the current row as text (a null QString for Null).
        QString text(int column) const;
        // Every bind of this layer goes through these; each result is checked.
        // Parameters count from 1.
        void bindText(int parameter, const QString &text);
        void bindInt64(int parameter, qint64 value);
        void bindValue(int parameter, const sqlite3_value *value);
        void bind(int parameter, const Variant &value);
        // Binds the values to ?1, ?2, ... in order: fewer values than the
        // statement has parameters raise 3061, more raise 3001.
        void bindAll(const QList<Variant> &values);
        int parameterCount() const;

    private:
        friend class SqliteConnection;
        Statement(SqliteConnection *owner, sqlite3_stmt *stmt, QString sql, bool cached);
        SqliteConnection *m_owner;
        sqlite3_stmt *m_stmt;
        QString m_sql;
        bool m_cached;
    };

    // Opens an existing file; missing 3024, held by another 3045, damaged 3049.
    // Exclusive: no other connection can read or write it until this one closes.
    static std::shared_ptr<SqliteConnection> open(const QString &path, bool exclusive, bool readOnly);
    // Opens a file without checking it or taking locks (for repair and compact).
    static std::shared_ptr<SqliteConnection> openUnchecked(const QString &path, bool readOnly);
    // Makes a new empty file (3204 when it exists).
    static std::shared_ptr<SqliteConnection> create(const QString &path);
    // Writes a new database into target: made here for the owner alone when
    // it is not there, else an empty file made for it (never a link, a
    // folder or a file that holds anything: 3204).
    static std::shared_ptr<SqliteConnection> openTarget(const QString &target);

    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString &path() const { return m_path; }
    bool readOnly() const { return m_readOnly; }
    bool exclusive() const { return m_exclusive; }

    // True while a connection of this process has the file open. Code that
    // must not open the file itself (closing any descriptor of a file drops
    // every lock the process holds on it) asks this first.
    static bool isOpenInProcess(const QString &path);

    // A name in SQLite's quotes ("Form 101").
    static QString quoteName(const QString &name);

    // A prepared statement of SQLite text; context names it in errors (the caller's SQL).
    Statement prepare(const QString &sql, const QString &context = QString());
    // Runs SQLite text that returns no rows.
    void execute(const QString &sql, const QString &context = QString());
    int changes() const;
    // Rows changed through this connection since it opened.
    qint64 totalChanges() const;
    qint64 lastInsertRowid() const;
    bool inTransaction() const;

    // Copies the database, as last committed, into `target` through the
    // engine's online backup, the connection kept open: a new file, made
    // exclusively with mode 0600, or an empty file made for it (3204 for
    // anything else there, a link included; a link is never followed). The copy is byte for byte the file: the header
    // fields the backup rewrites (change counter, schema cookie) are taken
    // from the file itself.
    void backupTo(const QString &target);
    // A digest of what the tables hold (each table's values in stored order,
    // as stored, rowids left out): equal for equal contents, whatever rows
    // were rewritten with the same values. Not read again while nothing was
    // written to the file since the last one.
    QByteArray contentDigest();

    // Throws the engine's error for a failed SQLite result code.
    void check(int rc, const QString &context);
    // writing: the failed call may write (a write that failed is a
    // StoreFailure; a read that failed is a plain error).
    [[noreturn]] void raise(int rc, const QString &context, bool writing = true);

    sqlite3 *handle() const { return m_db; }

private:
    SqliteConnection(sqlite3 *db, QString path, bool exclusive, bool readOnly);
    static std::shared_ptr<SqliteConnection> openFile(const QString &path, int flags, bool exclusive, bool readOnly);
    // A file written anew: a rollback journal, every write synced.
    void setUpNewFile();
    void release(sqlite3_stmt *stmt, const QString &sql, bool cached);
    void clearCache();

    // What SQLite counts of the writes to the file: the rows this
    // connection changed, the commits of other connections (data version)
    // and the changes of its tables (schema version).
    struct ChangeMark {
        qint64 changes = 0;
        qint64 version = 0;
        qint64 schema = 0;
        bool operator==(const ChangeMark &) const = default;
    };
    ChangeMark changeMark();

    struct CacheEntry {
        sqlite3_stmt *stmt = nullptr;
        bool inUse = false;
    };

    sqlite3 *m_db;
    QString m_path;
    bool m_exclusive;
    bool m_readOnly;
    QString m_openKey; // the file's key in the process's list of open files; empty while none
    QHash<QString, CacheEntry> m_cache;
    std::exception_ptr m_functionError; // raised inside a SQL function
    QByteArray m_digest;                // the last content digest, and the file's writes then
    ChangeMark m_digestMark;
};
