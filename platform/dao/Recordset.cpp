/*
 * Runs a translated Jet SELECT against SQLite and keeps the whole result in memory, so that
 * moving, finding and bookmarks work on row numbers instead of an open statement. open() decides
 * whether the rows can be written and load() fills three parallel stores: rows, values and rowids.
 * Reads go through freshValues(), which fetches a row again by rowid when the connection has
 * changed data since it was last read. Edit or AddNew fills a buffer, setValue changes it and
 * Update writes only the changed fields, table by table. Moves run between beginMove() and
 * endMove(), which tell the observer and end any edit.
 */
#include "platform/dao/Recordset.h"

#include "platform/dao/Database.h"
#include "platform/dao/JetErrors.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/dao/StoredValue.h"
#include "platform/values/VbError.h"

#include <sqlite3.h>

#include <QHash>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// SQLite gives a null pointer for the origin of a computed column; it becomes an empty name, which
// load() tests for.
QString columnText(const char *text) { return text ? QString::fromUtf8(text) : QString(); }

// The table names of one statement's columns, in order: a name equal to the
// one before shares its text.
class TableNames {
public:
    const QString &of(const char *text)
    {
        if (!text || !m_text || std::strcmp(text, m_text) != 0)
            m_name = columnText(text);
        // Only the pointer is kept, so the text must still be alive at the next call. Within
        // load() it belongs to the statement being described.
        m_text = text;
        return m_name;
    }

private:
    const char *m_text = nullptr;
    QString m_name;
};

// Must fold case just as sameFolded() does, or equal names would start at different slots and not
// meet. "Id" and "ID" both give 105 * 31 + 100 = 3355.
size_t foldedHash(QStringView text)
{
    size_t hash = 0;
    for (QChar c : text)
        hash = hash * 31 + c.toCaseFolded().unicode();
    return hash;
}

bool sameFolded(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && a[i].toCaseFolded() != b[i].toCaseFolded())
            return false;
    return true;
}

// Marks the fields whose name another field has too, but for case; empty
// when every name is its own.
std::vector<bool> sharedNames(const FieldInfoList &fields)
{
    // An open-addressed table of field numbers, with -1 for a free slot. Its size is a power of
    // two, so the mask can replace a modulo, and at least twice the field count, so each probe
    // ends at a free slot or an equal name. For 20 fields it grows 16, 32, 64.
    const size_t count = fields.size();
    size_t size = 16;
    while (size < 2 * count)
        size *= 2;
    std::vector<int> firstOfName(size, -1);
    std::vector<bool> shared;
    for (size_t i = 0; i < count; ++i) {
        for (size_t slot = foldedHash(fields[i].name) & (size - 1);; slot = (slot + 1) & (size - 1)) {
            const int seen = firstOfName[slot];
            if (seen < 0) {
                firstOfName[slot] = int(i);
                break;
            }
            if (sameFolded(fields[size_t(seen)].name, fields[i].name)) {
                // Allocated at the first duplicate; later calls change nothing. The slot keeps the
                // first field of the name, so a third "Id" is matched with the first one and all
                // three end up marked.
                shared.resize(count, false);
                shared[size_t(seen)] = shared[i] = true;
                break;
            }
        }
    }
    return shared;
}

// Binds the values set for one table's fields to ?1, ?2, ... in field order,
// as the write statement names them; returns how many.
int bindSet(SqliteConnection::Statement &statement, const std::vector<bool> &set, const FieldInfoList &fields,
            const std::vector<Variant> &values, int table)
{
    // Counts only the fields that pass the test, so the numbers have no gaps. The test and the
    // order must match the mask in writeSql(), or values would land in the wrong columns.
    int parameter = 0;
    for (size_t i = 0; i < set.size(); ++i)
        if (set[i] && fields[i].tableIndex == table)
            statement.bind(++parameter, values[i]);
    return parameter;
}

// Types without a case of their own count as text, Null included; load() asks only about values
// that are not Null.
int typeOfValue(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Boolean: return dbBoolean;
    case Variant::Type::Long: return dbLong;
    case Variant::Type::Double: return dbDouble;
    case Variant::Type::Currency: return dbCurrency;
    case Variant::Type::Date: return dbDate;
    default: return dbText;
    }
}

// Writes to several tables as one: all or nothing.
class WriteScope {
public:
    // With needed false the scope does nothing, since a single statement is already atomic in
    // SQLite. A savepoint, unlike BEGIN, also works inside a transaction that is already open.
    WriteScope(SqliteConnection &connection, bool needed) : m_connection(connection), m_active(needed)
    {
        if (m_active)
            m_connection.execute(QStringLiteral("SAVEPOINT dao_write"));
    }
    // Without a commit() this undoes the writes. ROLLBACK TO leaves the savepoint on the stack, so
    // RELEASE has to follow. Errors are swallowed because the destructor may run while another
    // exception is unwinding, where a second one would end the program.
    ~WriteScope()
    {
        if (!m_active)
            return;
        try {
            m_connection.execute(QStringLiteral("ROLLBACK TO dao_write"));
            m_connection.execute(QStringLiteral("RELEASE dao_write"));
        } catch (const VbError &) {
        }
    }
    void commit()
    {
        if (m_active)
            m_connection.execute(QStringLiteral("RELEASE dao_write"));
        // Cleared only after RELEASE has succeeded; if it throws, the destructor still rolls back.
        m_active = false;
    }

private:
    SqliteConnection &m_connection;
    bool m_active;
};

} // namespace

Recordset::Recordset(std::shared_ptr<Database> database, QString name, int type)
    : m_database(std::move(database)), m_name(std::move(name)), m_type(type)
{
}

Recordset::~Recordset() = default;

SqliteConnection &Recordset::connection() const { return m_database->connection(); }

// Closing the database closes its recordsets too: they raise the same error as after their own
// Close().
void Recordset::checkOpen() const
{
    if (m_closed || !m_database->isOpen())
        raiseJetError(JetError::ObjectClosed);
}

bool Recordset::Updatable() const { return m_updatable; }

void Recordset::checkUpdatable() const
{
    if (!m_updatable)
        raiseJetError(JetError::ReadOnly);
}

// Settles m_updatable and m_sql before load(), which relies on both to know how many rowid columns
// stand in front of the selected ones.
void Recordset::open(const QString &jetSql, const QList<Variant> &parameters)
{
    const JetSql::Statement statement = m_database->translate(jetSql);
    if (!statement.select)
        raiseJetError(JetError::InvalidOperation);
    m_parameters = parameters;
    m_jetSql = jetSql;
    m_tables = statement.tables;
    // Writing needs a row of a table behind each result row, which DISTINCT, GROUP BY or a
    // compound would blur; hence plainSelect. Any other recordset type, or a read-only connection,
    // gives rows that can only be read.
    m_updatable = (m_type == dbOpenTable || m_type == dbOpenDynaset) && statement.plainSelect
                  && !connection().readOnly();
    for (int i = 0; m_updatable && i < m_tables.size(); ++i)
        for (int j = 0; j < i; ++j)
            if (m_tables[i].compare(m_tables[j], Qt::CaseInsensitive) == 0)
                m_updatable = false; // a table named twice: its rows cannot be told apart
    m_sql = statement.sql;
    // Puts one rowid column per table at the front of the select list. "SELECT Name FROM People"
    // becomes, apart from quoting, SELECT People.rowid AS "__dao_rowid0", Name FROM People.
    if (m_updatable) {
        QString rowids;
        for (int k = 0; k < m_tables.size(); ++k)
            rowids += QStringLiteral("%1.rowid AS \"__dao_rowid%2\", ").arg(SqliteConnection::quoteName(m_tables[k])).arg(k);
        const QString withRowids =
            statement.sql.left(statement.selectListAt) + QLatin1Char(' ') + rowids
            + statement.sql.mid(statement.selectListAt).trimmed();
        // A trial run of the preparation. A table without a rowid makes it fail; the recordset
        // then opens for reading only, with the unextended statement still in m_sql.
        try {
            connection().prepare(withRowids, jetSql);
            m_sql = withRowids;
        } catch (const VbError &) {
            m_updatable = false;
        }
    }
    load();
    // Also right for an empty result: Eof() and Bof() are then both true because there are no
    // rows.
    m_position = 0;
}

// Builds the field list and reads all rows; called by open() and again by Requery(), with the same
// SQL and parameters.
void Recordset::load()
{
    SqliteConnection::Statement st = connection().prepare(m_sql, m_jetSql);
    st.bindAll(m_parameters);
    sqlite3_stmt *stmt = st.get();
    // The rowid columns come first, so field c is statement column c + hidden. With two tables,
    // field 0 is column 2.
    const int hidden = m_updatable ? int(m_tables.size()) : 0;
    const int count = sqlite3_column_count(stmt) - hidden;

    auto fields = std::make_shared<FieldInfoList>();
    fields->reserve(count);
    TableNames tableNames;
    for (int c = 0; c < count; ++c) {
        const int column = c + hidden;
        FieldInfo info;
        const char *name = sqlite3_column_name(stmt, column);
        const char *origin = sqlite3_column_origin_name(stmt, column);
        info.name = columnText(name);
        info.sourceTable = tableNames.of(sqlite3_column_table_name(stmt, column));
        // When the column has no alias the two names are equal and share one string instead of
        // converting the text twice.
        info.sourceField = origin && name && std::strcmp(origin, name) == 0 ? info.name : columnText(origin);
        info.type = StoredValue::typeFromDeclared(sqlite3_column_decltype(stmt, column));
        info.ordinalPosition = c;
        // Ties the field to the position of its table in m_tables. Fields that match no table,
        // such as computed ones, cannot be set and are found under "__dao_row" in findSql().
        if (m_updatable && !info.sourceField.isEmpty()) {
            for (int k = 0; k < m_tables.size(); ++k)
                if (m_tables[k].compare(info.sourceTable, Qt::CaseInsensitive) == 0)
                    info.tableIndex = k;
        }
        fields->push_back(info);
    }
    // A name that two tables of a join share is qualified with its table.
    const std::vector<bool> shared = sharedNames(*fields);
    // The vector is empty when no name repeats, so the loop then does nothing. Id of Orders and ID
    // of Customers become "Orders.Id" and "Customers.ID"; sourceField keeps the bare name for
    // writing.
    for (size_t c = 0; c < shared.size(); ++c) {
        FieldInfo &info = (*fields)[c];
        if (shared[c] && !info.sourceTable.isEmpty())
            info.name = info.sourceTable + QLatin1Char('.') + info.name;
    }

    m_rows.clear();
    m_rowids.clear();
    m_values.reset(count);
    while (st.step()) {
        // m_nextBookmark is not set back here, so bookmarks rise from row to row, as indexOf()
        // needs, and one taken before a Requery() matches no row afterwards.
        m_rows.push_back(Row{m_nextBookmark++, 0});
        // Rowids lie flat, one per table for each row: with two tables, row 3 has entries 6 and 7.
        // A Null rowid means the outer side of a join had no match, and NoRow keeps writes and
        // rereads away from it.
        for (int k = 0; k < hidden; ++k)
            m_rowids.push_back(sqlite3_column_type(stmt, k) == SQLITE_NULL ? NoRow : sqlite3_column_int64(stmt, k));
        m_values.append([&](int c) { return StoredValue::read(stmt, c + hidden, (*fields)[c].type); });
    }
    // Computed columns take the type of their first value.
    for (int c = 0; c < count; ++c) {
        FieldInfo &info = (*fields)[c];
        if (info.type != 0)
            continue;
        // Text is the fallback if all values are Null or there are no rows. A column with Null in
        // the first row and a Double in the second becomes dbDouble.
        info.type = dbText;
        for (int row = 0; row < m_values.rows(); ++row) {
            const Variant &value = m_values.row(row)[c];
            if (!value.isNull()) {
                info.type = typeOfValue(value);
                break;
            }
        }
    }
    m_fields = fields;
    // The remembered hits hold indexes into the old field list, so they must go when the list is
    // replaced.
    m_nameHits.fill(NameHit{});
    // Taken after the reading, so each row starts as current and its first access needs no query.
    const qint64 readAt = connection().totalChanges();
    for (Row &row : m_rows)
        row.readAt = readAt;
    prepareRereads();
    m_currentDeleted = false;
    m_editMode = dbEditNone;
}

// After Delete() the position already belongs to the following row, so the flag must be tested as
// well as the range.
bool Recordset::hasCurrent() const { return !m_currentDeleted && m_position >= 0 && m_position < rowCount(); }

// The gate for access to the current row. The deleted case is tested first, because hasCurrent()
// is false for it too and would give the less exact error.
int Recordset::currentIndex() const
{
    checkOpen();
    if (m_currentDeleted)
        raiseJetError(JetError::RecordDeleted);
    if (!hasCurrent())
        raiseJetError(JetError::NoCurrentRecord);
    return m_position;
}

// A binary search, valid because rows are only appended with rising bookmarks and erased, not
// reordered. Gives -1 for a bookmark whose row is gone.
int Recordset::indexOf(RecordBookmark bookmark) const
{
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), bookmark,
                                     [](const Row &row, RecordBookmark b) { return row.bookmark < b; });
    return it == m_rows.end() || it->bookmark != bookmark ? -1 : int(it - m_rows.begin());
}

// One statement per table, with NULL in place of the other tables' fields, so column i is always
// field i. For the fields Orders.Id and Customers.Name the first is, apart from quoting, SELECT
// Id,NULL FROM Orders WHERE rowid = ?1. A recordset that is not updatable has no rowids, so it
// gets none and its rows stay as loaded.
void Recordset::prepareRereads()
{
    m_rereadSql.clear();
    if (!m_updatable)
        return;
    for (int k = 0; k < m_tables.size(); ++k) {
        QStringList columns;
        for (const FieldInfo &info : *m_fields)
            columns << (info.tableIndex == k ? SqliteConnection::quoteName(info.sourceField) : QStringLiteral("NULL"));
        m_rereadSql.push_back(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1")
                                  .arg(columns.join(QLatin1Char(',')), SqliteConnection::quoteName(m_tables[k])));
    }
}

// Returns the row's stored values, not a copy, after bringing them up to date. A row read at
// change count 40 is fetched again when the count is 42, then marked 42, so further reads cost no
// query until the next change. Computed fields are not fetched again.
const Variant *Recordset::freshValues(int row) const
{
    Row &r = m_rows[row];
    Variant *values = rowValues(row);
    if (m_rereadSql.empty())
        return values;
    SqliteConnection &db = connection();
    const qint64 now = db.totalChanges();
    if (r.readAt == now)
        return values;
    for (int k = 0; k < int(m_rereadSql.size()); ++k) {
        if (rowid(row, k) == NoRow)
            continue;
        SqliteConnection::Statement st = db.prepare(m_rereadSql[k], m_jetSql);
        st.bindInt64(1, rowid(row, k));
        if (!st.step())
            continue; // deleted meanwhile: it keeps the values it had
        for (int i = 0; i < int(m_fields->size()); ++i)
            if ((*m_fields)[i].tableIndex == k)
                values[i] = StoredValue::read(st.get(), i, (*m_fields)[i].type);
    }
    r.readAt = now;
    return values;
}

// Keeps the three stores in step. With two tables, erasing row 2 removes rowid entries 4 and 5.
void Recordset::eraseRow(int row)
{
    const size_t tables = m_tables.size();
    m_rows.erase(m_rows.begin() + row);
    m_values.erase(row);
    m_rowids.erase(m_rowids.begin() + row * tables, m_rowids.begin() + (row + 1) * tables);
}

// On a deleted record neither Eof() nor Bof() is true, even if it was the last row. MoveNext() and
// MovePrevious() depend on this to leave it without an error.
bool Recordset::Eof() const
{
    checkOpen();
    return !m_currentDeleted && (m_rows.empty() || m_position >= rowCount());
}

bool Recordset::Bof() const
{
    checkOpen();
    return !m_currentDeleted && (m_rows.empty() || m_position < 0);
}

int Recordset::RecordCount() const
{
    checkOpen();
    return rowCount();
}

int Recordset::AbsolutePosition() const
{
    checkOpen();
    return hasCurrent() ? m_position : -1;
}

// The observer is told first, while the edit is still there, and may save it. If it throws, the
// move stops before the edit is dropped. Rows may have changed when this returns.
void Recordset::beginMove()
{
    if (m_observer)
        m_observer->recordsetWillMove(*this);
    m_editMode = dbEditNone;
    m_buffer.clear();
}

// The range includes one place before the first row and one after the last: -1 to 3 for three
// rows. The deleted mark is cleared before the observer is told, so it can read the new record.
void Recordset::endMove(int position)
{
    m_position = std::clamp(position, -1, rowCount());
    m_currentDeleted = false;
    if (m_observer)
        m_observer->recordsetMoved(*this);
}

void Recordset::setAbsolutePosition(int position)
{
    checkOpen();
    if (position < 0 || position >= rowCount())
        raiseJetError(JetError::InvalidArgument);
    beginMove();
    endMove(position);
}

void Recordset::MoveFirst()
{
    checkOpen();
    if (m_rows.empty())
        raiseJetError(JetError::NoCurrentRecord);
    beginMove();
    endMove(0);
}

void Recordset::MoveLast()
{
    checkOpen();
    if (m_rows.empty())
        raiseJetError(JetError::NoCurrentRecord);
    beginMove();
    // The count is read after beginMove(), so a row the observer has just added is the one moved
    // to.
    endMove(rowCount() - 1);
}

void Recordset::MoveNext()
{
    checkOpen();
    if (Eof())
        raiseJetError(JetError::NoCurrentRecord);
    if (m_currentDeleted) {
        beginMove();
        endMove(m_position); // the row after the deleted one now sits at its place
        return;
    }
    // With no observer nothing can change the rows during the move, so this short way skips
    // finding the row again. The buffer may keep old content: it is read only during an edit, and
    // Edit() and AddNew() fill it anew.
    if (!m_observer) {
        m_editMode = dbEditNone;
        m_position = std::min(m_position + 1, rowCount());
        return;
    }
    const RecordBookmark from = hasCurrent() ? m_rows[m_position].bookmark : 0;
    beginMove();
    // Find the row again: saving the current record may have moved the end.
    const int index = from ? indexOf(from) : -1;
    endMove(index < 0 ? rowCount() : index + 1);
}

void Recordset::MovePrevious()
{
    checkOpen();
    if (Bof())
        raiseJetError(JetError::NoCurrentRecord);
    beginMove();
    // From the end this reaches the last row, and from a deleted record the row before it, since
    // the position has not moved. From row 0 it gives -1, which is Bof().
    endMove(m_position - 1);
}

RecordBookmark Recordset::Bookmark() const { return m_rows[currentIndex()].bookmark; }

// An unknown bookmark raises the error before the observer hears of a move, so a pending edit
// survives it.
void Recordset::setBookmark(RecordBookmark bookmark)
{
    checkOpen();
    const int position = indexOf(bookmark);
    if (position < 0)
        raiseJetError(JetError::BadBookmark);
    beginMove();
    endMove(position);
}

RecordBookmark Recordset::LastModified() const
{
    checkOpen();
    // Zero stands for no row written yet.
    if (m_lastModified == 0)
        raiseJetError(JetError::NoCurrentRecord);
    return m_lastModified;
}

int Recordset::FieldCount() const
{
    checkOpen();
    return int(m_fields->size());
}

int Recordset::fieldIndex(const QString &name) const
{
    checkOpen();
    // A hit stands only for the same name exactly: the first field of that name.
    const quint64 spread = quint64(quintptr(name.constData())) * 0x9E3779B97F4A7C15ull;
    // Remembers hits by the address of the name's text, which stays the same when a caller passes
    // the same string again. The multiplication spreads nearby addresses, and the top four bits, 0
    // to 15, choose the entry.
    NameHit &hit = m_nameHits[(spread >> 60) % m_nameHits.size()];
    // An address can be reused for other text, so a hit also has to match the field's name before
    // it counts.
    if (hit.text == name.constData() && hit.index >= 0 && (*m_fields)[hit.index].name == name)
        return hit.index;
    const int index = findFieldIndex(*m_fields, name);
    if (index < 0)
        raiseJetError(JetError::ItemNotFound);
    // A name found in other case is not remembered, since the exact comparison above would reject
    // it each time.
    if ((*m_fields)[index].name == name)
        hit = NameHit{name.constData(), index};
    return index;
}

Field Recordset::Fields(int index)
{
    checkOpen();
    if (index < 0 || index >= int(m_fields->size()))
        raiseJetError(JetError::ItemNotFound);
    // shared_from_this() requires the recordset to be owned by a shared_ptr.
    return Field(shared_from_this(), index);
}

Field Recordset::Fields(const QString &name) { return Field(shared_from_this(), fieldIndex(name)); }

QList<Field> Recordset::Fields()
{
    checkOpen();
    QList<Field> list;
    for (int i = 0; i < int(m_fields->size()); ++i)
        list << Field(shared_from_this(), i);
    return list;
}

Variant Recordset::value(const QString &name) const { return value(fieldIndex(name)); }

void Recordset::setValue(const QString &name, const Variant &value) { setValue(fieldIndex(name), value); }

// During an edit the buffer answers, so values already set are visible before Update(), and after
// AddNew() no current row is needed.
Variant Recordset::value(int index) const
{
    checkOpen();
    if (index < 0 || index >= int(m_fields->size()))
        raiseJetError(JetError::ItemNotFound);
    if (m_editMode != dbEditNone)
        return m_buffer[index];
    return freshValues(currentIndex())[index];
}

// Changes only the buffer; the table and the stored row wait for Update(). The value is converted
// to the field's type first, so a failing conversion leaves the field unmarked.
void Recordset::setValue(int index, const Variant &value)
{
    checkOpen();
    if (index < 0 || index >= int(m_fields->size()))
        raiseJetError(JetError::ItemNotFound);
    if (m_editMode == dbEditNone)
        raiseJetError(JetError::UpdateWithoutEdit);
    const FieldInfo &info = (*m_fields)[index];
    if (info.tableIndex < 0)
        raiseJetError(JetError::FieldNotUpdatable);
    m_buffer[index] = StoredValue::coerce(value, DataTypeEnum(info.type));
    m_dirty[index] = true;
}

void Recordset::Edit()
{
    checkOpen();
    checkUpdatable();
    // Starts from the values now in the table, not those read at load time. Raises an error if
    // there is no current record.
    const Variant *values = freshValues(currentIndex());
    m_buffer.assign(values, values + columnCount());
    m_dirty.assign(m_fields->size(), false);
    m_editMode = dbEditInProgress;
}

// The position stays where it was, so CancelUpdate() can return to the same record. The observer
// is told of a move because value() now shows the blank record.
void Recordset::AddNew()
{
    checkOpen();
    checkUpdatable();
    if (m_observer)
        m_observer->recordsetWillMove(*this);
    m_buffer.assign(m_fields->size(), Variant::null());
    m_dirty.assign(m_fields->size(), false);
    m_editMode = dbEditAdd;
    if (m_observer)
        m_observer->recordsetMoved(*this);
}

void Recordset::Update()
{
    checkOpen();
    if (m_editMode == dbEditNone)
        raiseJetError(JetError::UpdateWithoutEdit);
    if (m_editMode == dbEditInProgress) {
        updateEdited();
        return;
    }
    // The new row goes to the end without becoming current, so the observer is told that the shown
    // record is again the one before AddNew().
    insertAdded();
    if (m_observer)
        m_observer->recordsetMoved(*this);
}

// Keeps the last statement's text, so a loop that sets the same fields on many rows builds it
// once. The key is insert or update, the table and the set of changed fields.
QString Recordset::writeSql(bool add, int table)
{
    bool same = add == m_lastWriteAdd && table == m_lastWriteTable && m_lastWriteMask.size() == m_dirty.size();
    for (size_t i = 0; same && i < m_dirty.size(); ++i)
        same = m_lastWriteMask[i] == (m_dirty[i] && (*m_fields)[i].tableIndex == table);
    if (same)
        return m_lastWriteSql;

    std::vector<bool> mask(m_dirty.size(), false);
    for (size_t i = 0; i < m_dirty.size(); ++i)
        mask[i] = m_dirty[i] && (*m_fields)[i].tableIndex == table;

    QStringList columns;
    for (size_t i = 0; i < mask.size(); ++i)
        if (mask[i])
            columns << SqliteConnection::quoteName((*m_fields)[i].sourceField);
    const QString name = SqliteConnection::quoteName(m_tables[table]);
    QString sql;
    // With no field of this table set there is no column list to write, and INSERT with empty
    // brackets is not valid SQL.
    if (add && columns.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(name);
    } else if (add) {
        QStringList marks;
        for (int i = 1; i <= columns.size(); ++i)
            marks << QStringLiteral("?%1").arg(i);
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(name, columns.join(QLatin1Char(',')),
                                                                   marks.join(QLatin1Char(',')));
    } else {
        QStringList sets;
        for (int i = 0; i < columns.size(); ++i)
            sets << QStringLiteral("%1 = ?%2").arg(columns[i]).arg(i + 1);
        // The rowid takes the number after the last value: two changed fields give, apart from
        // quoting, UPDATE T SET Name = ?1,City = ?2 WHERE rowid = ?3. The caller skips tables
        // without a changed field, so SET is not empty.
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                  .arg(name, sets.join(QLatin1Char(',')))
                  .arg(columns.size() + 1);
    }
    m_lastWriteAdd = add;
    m_lastWriteTable = table;
    m_lastWriteMask = std::move(mask);
    m_lastWriteSql = sql;
    return sql;
}

void Recordset::updateEdited()
{
    const int row = m_position;
    SqliteConnection &db = connection();
    // Must be read before the first write, to tell this update's own changes from earlier ones.
    const qint64 changesBefore = db.totalChanges();
    WriteScope scope(db, m_tables.size() > 1);
    for (int k = 0; k < m_tables.size(); ++k) {
        bool any = false;
        for (size_t i = 0; i < m_dirty.size(); ++i)
            any = any || (m_dirty[i] && (*m_fields)[i].tableIndex == k);
        if (!any)
            continue;
        // Throwing here leaves the scope uncommitted, so writes already made to earlier tables are
        // undone.
        if (rowid(row, k) == NoRow)
            raiseJetError(JetError::FieldNotUpdatable); // the outer side of a join has no row here
        SqliteConnection::Statement st = db.prepare(writeSql(false, k), m_jetSql);
        // bindSet() returns the number of values bound, so the next parameter is the rowid.
        st.bindInt64(bindSet(st, m_dirty, *m_fields, m_buffer, k) + 1, rowid(row, k));
        st.step();
    }
    scope.commit();
    // The stored row changes only after the commit. If a write fails, it keeps its old values and
    // the edit stays open with its buffer.
    Variant *values = rowValues(row);
    for (size_t i = 0; i < m_dirty.size(); ++i)
        if (m_dirty[i])
            values[i] = m_buffer[i];
    // If the row was current at count 40 and this write makes it 41, the row is marked 41 and
    // needs no reread. A row already behind keeps its old mark and is fetched at the next access.
    if (m_rows[row].readAt == changesBefore)
        m_rows[row].readAt = db.totalChanges(); // nothing else changed it meanwhile
    m_lastModified = m_rows[row].bookmark;
    m_editMode = dbEditNone;
    m_buffer.clear();
}

// Adds one row to each table of the join, even to those with no field set, and then one row to the
// memory stores.
void Recordset::insertAdded()
{
    std::vector<qint64> rowids(m_tables.size(), NoRow);
    SqliteConnection &db = connection();
    WriteScope scope(db, m_tables.size() > 1);
    for (int k = 0; k < m_tables.size(); ++k) {
        SqliteConnection::Statement st = db.prepare(writeSql(true, k), m_jetSql);
        bindSet(st, m_dirty, *m_fields, m_buffer, k);
        st.step();
        // Has to be read before the next table's INSERT, which replaces it.
        rowids[k] = db.lastInsertRowid();
    }
    scope.commit();
    // Tested before the row is appended. At the end of three rows the position is 3, which would
    // become the new row; it is moved to 4 to stay at the end.
    const bool atEnd = m_position >= rowCount();
    m_rows.push_back(Row{m_nextBookmark++, db.totalChanges()});
    // Moves the values out of the buffer, which is why it is cleared right after.
    m_values.append([this](int c) { return std::move(m_buffer[size_t(c)]); });
    m_rowids.insert(m_rowids.end(), rowids.begin(), rowids.end());
    m_buffer.clear();
    if (atEnd)
        m_position = rowCount();
    m_lastModified = m_rows.back().bookmark;
    m_editMode = dbEditNone;
}

void Recordset::CancelUpdate()
{
    checkOpen();
    if (m_editMode == dbEditNone)
        raiseJetError(JetError::UpdateWithoutEdit);
    const bool wasAdd = m_editMode == dbEditAdd;
    m_editMode = dbEditNone;
    m_buffer.clear();
    // Only AddNew() had announced a blank record, so only then must the observer return to the
    // current one.
    if (wasAdd && m_observer)
        m_observer->recordsetMoved(*this);
}

// Deletes the matching row from each joined table that has one. The memory row goes only after the
// commit, so a failure leaves the record current.
void Recordset::Delete()
{
    checkOpen();
    checkUpdatable();
    const int row = currentIndex();
    SqliteConnection &db = connection();
    WriteScope scope(db, m_tables.size() > 1);
    for (int k = 0; k < m_tables.size(); ++k) {
        if (rowid(row, k) == NoRow)
            continue;
        SqliteConnection::Statement st =
            db.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(SqliteConnection::quoteName(m_tables[k])), m_jetSql);
        st.bindInt64(1, rowid(row, k));
        st.step();
    }
    scope.commit();
    eraseRow(row);
    // The position now holds the following row, but reading raises RecordDeleted until a move or
    // find.
    m_currentDeleted = true;
    m_editMode = dbEditNone;
    m_buffer.clear();
}

void Recordset::Requery()
{
    checkOpen();
    // The observer must be told while the old rows still exist, because load() discards them along
    // with any edit.
    beginMove();
    load();
    endMove(0);
}

// Makes no open check, so it may be called again. Later calls that pass checkOpen() raise
// ObjectClosed.
void Recordset::Close()
{
    m_closed = true;
    m_rows.clear();
    m_rowids.clear();
    m_values.reset(0);
    m_buffer.clear();
    m_editMode = dbEditNone;
}

// Turns the criteria into a query over one row made of parameters, so SQLite evaluates it without
// touching the tables. For People with Id and Name it is, apart from quoting, SELECT (criteria)
// FROM (SELECT ?1 AS Id,?2 COLLATE NOCASE AS Name) AS People. Entry n of boundFields names the
// field for parameter n + 1.
QString Recordset::findSql(const QString &criteria, std::vector<int> *boundFields) const
{
    // One derived row per table, named after it, so [T].[Field] and [Field] both resolve.
    QStringList groups;
    int parameter = 0;
    // Round -1 collects the fields that belong to no table, under the names they show.
    for (int k = -1; k < int(m_tables.size()); ++k) {
        QStringList columns;
        QStringList seen;
        for (int i = 0; i < int(m_fields->size()); ++i) {
            const FieldInfo &info = (*m_fields)[i];
            if (info.tableIndex != k)
                continue;
            const QString column = k < 0 ? info.name : info.sourceField;
            // A field selected twice would make its name ambiguous in the criteria, so the first
            // one stands for it.
            if (seen.contains(column, Qt::CaseInsensitive))
                continue;
            seen << column;
            boundFields->push_back(i);
            // A bare parameter has no collation, so text fields are given the one that ignores
            // case.
            columns << QStringLiteral("?%1%2 AS %3")
                           .arg(++parameter)
                           .arg(StoredValue::isTextType(info.type) ? QStringLiteral(" COLLATE NOCASE") : QString())
                           .arg(SqliteConnection::quoteName(column));
        }
        if (!columns.isEmpty())
            groups << QStringLiteral("(SELECT %1) AS %2")
                          .arg(columns.join(QLatin1Char(',')),
                               SqliteConnection::quoteName(k < 0 ? QStringLiteral("__dao_row") : m_tables[k]));
    }
    return QStringLiteral("SELECT (%1) FROM %2").arg(JetSql::translateExpression(criteria), groups.join(QLatin1Char(',')));
}

// Tests rows from the given one in steps of 1 or -1, preparing the statement once and binding each
// row's values. A start outside the rows, as in an empty recordset, simply finds nothing.
void Recordset::find(const QString &criteria, int from, int step)
{
    checkOpen();
    std::vector<int> boundFields;
    const QString sql = findSql(criteria, &boundFields);
    std::optional<SqliteConnection::Statement> st;
    try {
        st.emplace(connection().prepare(sql, criteria));
    } catch (const VbError &error) {
        // A name the criteria use that is not among the fields comes back as a missing parameter;
        // here it can only be an unknown field.
        if (error.number() == JetError::TooFewParameters)
            raiseJetError(JetError::UnknownFieldName, criteria);
        throw;
    }
    sqlite3_stmt *stmt = st->get();
    QList<Variant> values;
    values.reserve(qsizetype(boundFields.size()));
    for (int i = from; i >= 0 && i < rowCount(); i += step) {
        // SQLite refuses new bindings on a statement that has been stepped, until it is reset.
        sqlite3_reset(stmt);
        values.clear();
        for (const int field : boundFields)
            values << freshValues(i)[field];
        st->bindAll(values);
        if (!st->step())
            continue;
        const int kind = sqlite3_column_type(stmt, 0);
        // Any number but zero counts as true, -1 and 0.5 alike. Null, as from comparing an empty
        // field, and text do not match.
        const bool match = (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT) && sqlite3_column_double(stmt, 0) != 0;
        if (match) {
            m_noMatch = false;
            // The observer may save a record and shift the rows, so the match is remembered by
            // bookmark and looked up again after beginMove(). The statement is dropped first, so
            // it is not still open while the observer writes.
            const RecordBookmark found = m_rows[i].bookmark;
            st.reset();
            beginMove();
            endMove(std::max(indexOf(found), 0));
            return;
        }
    }
    // The position and any edit stay as they were.
    m_noMatch = true;
}

void Recordset::FindFirst(const QString &criteria) { find(criteria, 0, 1); }

void Recordset::FindLast(const QString &criteria) { find(criteria, rowCount() - 1, -1); }

void Recordset::FindNext(const QString &criteria)
{
    checkOpen();
    // After a delete the position already holds the next row, which must not be skipped: with row
    // 2 deleted the search starts at 2, otherwise at 3.
    find(criteria, m_currentDeleted ? m_position : m_position + 1, 1);
}

void Recordset::FindPrevious(const QString &criteria)
{
    checkOpen();
    // Needs no such case: the row before is at position - 1 whether or not the current one was
    // deleted.
    find(criteria, m_position - 1, -1);
}
