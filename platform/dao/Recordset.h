#pragma once

#include "platform/dao/DaoEnums.h"
#include "platform/dao/Field.h"
#include "platform/dao/ValueRows.h"
#include "platform/values/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <limits>
#include <memory>
#include <vector>

class Database;
class SqliteConnection;
struct sqlite3_stmt;

// Identifies a record of one recordset for as long as the recordset is open.
using RecordBookmark = qint64;

// Told before and after a recordset changes its current record (the bound
// data control saves and reloads its controls there).
class RecordsetObserver {
public:
    virtual void recordsetWillMove(Recordset &recordset) = 0;
    virtual void recordsetMoved(Recordset &recordset) = 0;

protected:
    ~RecordsetObserver() = default;
};

// The rows of a table or query. Rows are read when the recordset opens; a
// table-type or dynaset recordset over plain tables (joins included) writes
// through to them, a snapshot or forward-only one is read-only. Added rows
// join the end; after Update of an added row the current record is the one
// that was current before AddNew, and LastModified is the new row.
// EOF and BOF are Eof() and Bof() (EOF is a C macro).
class Recordset : public std::enable_shared_from_this<Recordset> {
public:
    ~Recordset();

    QString Name() const { return m_name; }
    int Type() const { return m_type; }
    bool Updatable() const;

    bool Eof() const;
    bool Bof() const;
    int RecordCount() const;
    // The current row's 0-based position, -1 without a current record; set: 3001 out of range.
    int AbsolutePosition() const;
    void setAbsolutePosition(int position);

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    // Jet criteria ("[Box] = '79'"); NoMatch tells whether a row was found.
    // Without one the current record stays.
    void FindFirst(const QString &criteria);
    void FindNext(const QString &criteria);
    void FindLast(const QString &criteria);
    void FindPrevious(const QString &criteria);
    bool NoMatch() const { return m_noMatch; }

    RecordBookmark Bookmark() const;
    void setBookmark(RecordBookmark bookmark);
    RecordBookmark LastModified() const;

    int EditMode() const { return m_editMode; }
    void Edit();
    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();
    void Requery();
    void Close();

    int FieldCount() const;
    const FieldInfo &fieldInfo(int index) const { return (*m_fields)[index]; }
    Field Fields(int index);
    Field Fields(const QString &name);
    QList<Field> Fields();

    // Fields(name).Value() and setValue, without the Field object.
    Variant value(const QString &name) const;
    void setValue(const QString &name, const Variant &value);
    Variant value(int index) const;
    void setValue(int index, const Variant &value);

    void setObserver(RecordsetObserver *observer) { m_observer = observer; }
    RecordsetObserver *observer() const { return m_observer; }

private:
    friend class Database;
    struct Row {
        RecordBookmark bookmark;
        qint64 readAt; // the connection's change count when the values were read
    };
    static constexpr qint64 NoRow = std::numeric_limits<qint64>::min();

    Recordset(std::shared_ptr<Database> database, QString name, int type);
    void open(const QString &jetSql, const QList<Variant> &parameters);
    void load();

    SqliteConnection &connection() const;
    void checkOpen() const;
    void checkUpdatable() const;
    bool hasCurrent() const;
    int currentIndex() const; // 3021 / 3167 without a current record
    int rowCount() const { return int(m_rows.size()); }
    int indexOf(RecordBookmark bookmark) const; // -1 when gone
    qint64 rowid(int row, int table) const { return m_rowids[size_t(row) * m_tables.size() + table]; }
    void eraseRow(int row);
    int columnCount() const { return int(m_fields->size()); }
    Variant *rowValues(int row) const { return m_values.row(row); }
    const Variant *freshValues(int row) const;
    int fieldIndex(const QString &name) const;
    void beginMove();
    void endMove(int position);
    void find(const QString &criteria, int from, int step);
    void updateEdited();
    void insertAdded();
    QString writeSql(bool add, int table);
    QString findSql(const QString &criteria, std::vector<int> *boundFields) const;
    void prepareRereads();

    std::shared_ptr<Database> m_database;
    QString m_name;
    int m_type;
    QString m_jetSql;              // the caller's text, named in errors
    QString m_sql;                 // SQLite text the rows come from
    QList<Variant> m_parameters;
    QStringList m_tables;          // tables the rows are written to
    bool m_updatable = false;
    bool m_closed = false;
    std::shared_ptr<FieldInfoList> m_fields;
    // The rows with their bookmarks, their values (columnCount() a row) and
    // per row its rowid in each table (NoRow where a left join has none), row after row.
    // Rows of a table or dynaset are read again from their tables when the
    // connection has changed anything since (as the engine's dynasets show
    // other writers' changes), so they are refreshed from const readers too.
    mutable std::vector<Row> m_rows;
    mutable ValueRows m_values;
    std::vector<qint64> m_rowids;
    RecordBookmark m_nextBookmark = 1;
    int m_position = 0;            // -1 BOF, rowCount() EOF
    bool m_currentDeleted = false;
    bool m_noMatch = false;
    RecordBookmark m_lastModified = 0;
    int m_editMode = dbEditNone;
    std::vector<Variant> m_buffer; // the record being edited or added
    std::vector<bool> m_dirty;
    RecordsetObserver *m_observer = nullptr;
    std::vector<QString> m_rereadSql; // per table: its fields of one row by rowid
    // The last write statement made, kept for the next row that sets the same fields.
    std::vector<bool> m_lastWriteMask;
    int m_lastWriteTable = -1;
    bool m_lastWriteAdd = false;
    QString m_lastWriteSql;
    // Names found by fieldIndex, in slots chosen by where the caller's text is
    // stored (a literal name is the same text each time).
    struct NameHit {
        const QChar *text = nullptr;
        int index = -1;
    };
    mutable std::array<NameHit, 16> m_nameHits;
};
