/*
 * Runs Jet requests on a SQLite connection. A source is either SQL text, told by its first word,
 * or a name: OpenRecordset looks for a table and then a stored query, while Execute looks for a
 * stored query only. Execute then translates the text, through a cache, and fits appends to the
 * target's columns before running it. Statements reach SQLite through connection(), which raises
 * ObjectClosed after Close. Table definitions are read from SQLite's catalogue and written back as
 * CREATE TABLE, with checks for validation rules and triggers for automatic numbers.
 */
#include "platform/dao/Database.h"

#include "platform/dao/JetErrors.h"
#include "platform/dao/SqliteConnection.h"
#include "platform/dao/StoredValue.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>

namespace {

constexpr int TranslationCacheLimit = 500;

QString firstWord(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && trimmed[end].isLetter())
        ++end;
    return trimmed.left(end).toLower();
}

QString bareName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

// Only the first run of letters decides, so a table or query whose name starts with one of these
// words must be bracketed: "[Update Log]" starts with no letter and is taken as a name, while
// "Update Log" is taken as SQL.
bool isStatement(const QString &text)
{
    static const QStringList words = {
        QStringLiteral("select"), QStringLiteral("insert"), QStringLiteral("update"), QStringLiteral("delete"),
        QStringLiteral("create"), QStringLiteral("drop"),   QStringLiteral("alter"),
    };
    return words.contains(firstWord(text));
}

// A column's validation rule as SQL: a comparison of the column with a
// number (">= 0", "<>5"); 3219 for any other rule.
QString ValidationRuleSql(const QString &column, const QString &rule)
{
    // Only the captured operator and number go into the SQL, so no other text of a rule can reach
    // the CREATE TABLE statement. "<>5" gives the quoted column followed by "<> 5"; ".5" and "1e3"
    // do not match.
    static const QRegularExpression comparison(QStringLiteral("^\\s*(<=|>=|<>|<|>|=)\\s*(-?[0-9]+(?:\\.[0-9]+)?)\\s*$"));
    const QRegularExpressionMatch match = comparison.match(rule);
    if (!match.hasMatch())
        raiseJetError(JetError::InvalidOperation);
    return SqliteConnection::quoteName(column) + QLatin1Char(' ') + match.captured(1) + QLatin1Char(' ') +
           match.captured(2);
}

} // namespace

// The path is read through the member because the parameter has already been moved from, so
// m_connection must be declared before m_name. The name stays readable after Close.
Database::Database(std::shared_ptr<SqliteConnection> connection)
    : m_connection(std::move(connection)), m_name(m_connection->path())
{
}

Database::~Database() = default;

QString Database::Name() const { return m_name; }

bool Database::Updatable() const { return !connection().readOnly(); }

SqliteConnection &Database::connection() const
{
    // The connection is shared, so another holder may have closed it while this object still
    // points to it.
    if (!m_connection || !m_connection->isOpen())
        raiseJetError(JetError::ObjectClosed);
    return *m_connection;
}

// Gives up this object's share only; the connection lives on while others hold it.
void Database::Close() { m_connection.reset(); }

void Database::BackUpTo(const QString &target) { connection().backupTo(target); }

QByteArray Database::ContentDigest() { return connection().contentDigest(); }

JetSql::Statement Database::translate(const QString &jet)
{
    auto it = m_translations.constFind(jet);
    if (it != m_translations.constEnd())
        return *it;
    // A full cache is emptied whole rather than entry by entry: with 500 texts held, the next new
    // one is stored alone.
    if (m_translations.size() >= TranslationCacheLimit)
        m_translations.clear();
    return *m_translations.insert(jet, JetSql::translate(jet));
}

// Finds a table without regard to the case of ASCII letters and returns its stored spelling, or an
// empty string when there is none.
QString Database::tableName(const QString &name)
{
    SqliteConnection::Statement st = connection().prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    st.bindText(1, name);
    if (!st.step())
        return QString();
    return st.text(0);
}

QString Database::storedQuery(const QString &name)
{
    // Preparing a query on a missing table would raise an error, so a file without stored queries
    // is answered here as having none.
    if (tableName(QStringLiteral("MSysStoredQueries")).isEmpty())
        return QString();
    SqliteConnection::Statement st =
        connection().prepare(QStringLiteral("SELECT \"SQL\" FROM \"MSysStoredQueries\" WHERE \"Name\" = ?1"));
    st.bindText(1, name);
    if (!st.step())
        return QString();
    return st.text(0);
}

std::shared_ptr<Recordset> Database::OpenRecordset(const QString &source, int type)
{
    return OpenRecordset(source, type, {});
}

std::shared_ptr<Recordset> Database::OpenRecordset(const QString &source, int type, const QList<Variant> &parameters)
{
    // Called only for its check: a closed database raises before the source is looked at.
    connection();
    QString sql = source;
    if (!isStatement(source)) {
        const QString name = bareName(source);
        const QString table = tableName(name);
        // A table hides a stored query of the same name.
        if (!table.isEmpty()) {
            sql = QStringLiteral("SELECT * FROM [%1]").arg(table);
            if (type == dbOpenDefault)
                type = dbOpenTable;
        } else {
            sql = storedQuery(name);
            if (sql.isEmpty())
                raiseJetError(JetError::TableNotFound, name);
        }
    } else if (type == dbOpenTable) {
        // A table recordset needs the name of a table, so SQL text is refused.
        raiseJetError(JetError::InvalidArgument);
    }
    if (type == dbOpenDefault)
        type = dbOpenDynaset;
    // The recordset is given shared ownership of this database, which must therefore itself be
    // held by a shared_ptr; otherwise shared_from_this throws.
    std::shared_ptr<Recordset> recordset(new Recordset(shared_from_this(), source, type));
    recordset->open(sql, parameters);
    return recordset;
}

void Database::Execute(const QString &sql) { Execute(sql, {}); }

void Database::Execute(const QString &sql, const QList<Variant> &parameters)
{
    SqliteConnection &db = connection();
    QString text = sql;
    if (!isStatement(sql)) {
        text = storedQuery(bareName(sql));
        if (text.isEmpty())
            raiseJetError(JetError::TableNotFound, bareName(sql));
    }
    const JetSql::Statement statement = translate(text);
    if (statement.select)
        raiseJetError(JetError::CannotExecuteSelect);
    SqliteConnection::Statement st = db.prepare(appendByName(statement), text);
    st.bindAll(parameters);
    while (st.step()) {
    }
    m_recordsAffected = db.changes();
}

// SQLite fills the target of INSERT ... SELECT by position, so the column names are written in to
// match by name. With target columns ID, Name, Price and selected fields Name, ID, the list (Name,
// ID) is inserted at appendListAt and each value lands in its namesake; Price is left out of the
// list.
QString Database::appendByName(const JetSql::Statement &statement)
{
    if (statement.appendTable.isEmpty())
        return statement.sql;
    const auto columnsOf = [this](const QString &table) {
        QStringList names;
        SqliteConnection::Statement st =
            connection().prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
        st.bindText(1, tableName(bareName(table)));
        while (st.step())
            names << st.text(0);
        if (names.isEmpty())
            raiseJetError(JetError::TableNotFound, table);
        return names;
    };
    const QStringList target = columnsOf(statement.appendTable);
    QStringList fields;
    for (const QString &field : statement.appendFields) {
        // Stars are widened to the real column names, since the list needs one entry for each
        // selected value; "Orders.*" loses its last two characters to give the table.
        if (field == QLatin1String("*") && !statement.tables.isEmpty())
            fields << columnsOf(statement.tables.first());
        else if (field.endsWith(QLatin1String(".*")))
            fields << columnsOf(field.chopped(2));
        else
            fields << field;
    }
    QStringList list;
    for (const QString &field : fields) {
        const auto found = std::find_if(target.begin(), target.end(), [&](const QString &column) {
            return column.compare(field, Qt::CaseInsensitive) == 0;
        });
        if (found == target.end())
            raiseJetError(JetError::UnknownAppendField, field);
        list << SqliteConnection::quoteName(*found);
    }
    QString sql = statement.sql;
    sql.insert(statement.appendListAt, QStringLiteral(" (") + list.join(QLatin1Char(',')) + QLatin1Char(')'));
    return sql;
}

QList<TableDef> Database::TableDefs()
{
    // The names are collected first, so that this statement is finished before TableDefs(name)
    // prepares its own for each table.
    QStringList names;
    {
        SqliteConnection::Statement st = connection().prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
            "ORDER BY name COLLATE NOCASE"));
        while (st.step())
            names << st.text(0);
    }
    QList<TableDef> list;
    for (const QString &name : names)
        list << TableDefs(name);
    return list;
}

TableDef Database::TableDefs(const QString &name)
{
    const QString table = tableName(bareName(name));
    if (table.isEmpty())
        raiseJetError(JetError::ItemNotFound);
    auto fields = std::make_shared<FieldInfoList>();
    SqliteConnection::Statement st =
        connection().prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"));
    st.bindText(1, table);
    while (st.step()) {
        FieldInfo info;
        info.name = st.text(0);
        info.sourceTable = table;
        info.sourceField = info.name;
        info.type = StoredValue::typeFromDeclared(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 1)));
        // A declared type that maps to no field type is shown as text.
        if (info.type == 0)
            info.type = dbText;
        // Taken before the field is added, so positions count from 0.
        info.ordinalPosition = int(fields->size());
        fields->push_back(info);
    }
    return TableDef(table, fields);
}

void Database::CreateTable(const QString &name, const QList<FieldSpec> &fields)
{
    QStringList columns;
    for (const FieldSpec &field : fields) {
        // Columns are built before anything is executed, so an unusable rule raises with no table
        // made. A Null passes any rule, because CHECK refuses only a false result.
        QString column = SqliteConnection::quoteName(field.name) + QLatin1Char(' ') + StoredValue::declaredType(field.type);
        // The rule is the column's own: the engine refuses every write that
        // breaks it, by a recordset or by SQL, and names the column (3317).
        if (!field.validationRule.isEmpty())
            column += QStringLiteral(" CONSTRAINT %1 CHECK (%2)")
                          .arg(SqliteConnection::quoteName(name + QLatin1Char('.') + field.name),
                               ValidationRuleSql(field.name, field.validationRule));
        columns << column;
    }
    const QString table = SqliteConnection::quoteName(name);
    connection().execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(QStringLiteral(", "))));
    // An automatic number: a row added without one gets the row's own
    // number, which grows with every row added. Unlike a key it may repeat
    // when rows are copied between tables column by column.
    for (const FieldSpec &field : fields) {
        if (!field.autoNumber)
            continue;
        const QString column = SqliteConnection::quoteName(field.name);
        // Runs after the insert, when the row's number is known. In a new table, two rows added
        // without a value get 1 and 2, a third given 50 keeps it, and a fourth without one gets 4,
        // its own row number, not 51.
        connection().execute(
            QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN NEW.%3 IS NULL "
                           "BEGIN UPDATE %2 SET %3 = NEW.rowid WHERE rowid = NEW.rowid; END")
                .arg(SqliteConnection::quoteName(name + QStringLiteral(" numbers ") + field.name), table, column));
    }
}
