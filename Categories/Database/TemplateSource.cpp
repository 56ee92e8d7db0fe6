/*
 * Turns the text form of the template tables into TemplateTable values and back into text. Reading
 * goes file by file through a line-driven parser that moves from a table's columns, indexes and
 * rules to its row header and rows, and stops at the first fault by throwing with the file and
 * line. Writing walks the same structure in the order the parser needs, with columns before the
 * lines that name them. Cell text has its own escaping, done by a pair of helpers that must be
 * changed together, since tabs and line ends carry the layout.
 */
#include "Categories/Database/TemplateSource.h"

#include <QFile>
#include <QSaveFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

[[noreturn]] void fail(const QString &file, int line, const QString &what)
{
    throw TemplateSourceError(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(what).toStdString());
}

// Matches in any letter case and leaves *type untouched when the word is unknown. "counter" is not
// in the table because the column parser handles it itself.
bool typeNamed(const QString &word, DataTypeEnum *type)
{
    static const QHash<QString, DataTypeEnum> types = {
        {QStringLiteral("yesno"), dbBoolean},  {QStringLiteral("boolean"), dbBoolean},
        {QStringLiteral("byte"), dbByte},      {QStringLiteral("integer"), dbInteger},
        {QStringLiteral("long"), dbLong},      {QStringLiteral("currency"), dbCurrency},
        {QStringLiteral("single"), dbSingle},  {QStringLiteral("double"), dbDouble},
        {QStringLiteral("date"), dbDate},      {QStringLiteral("text"), dbText},
        {QStringLiteral("memo"), dbMemo},
    };
    const auto it = types.constFind(word.toLower());
    if (it == types.constEnd())
        return false;
    *type = *it;
    return true;
}

// A cell of a row: empty is Null, "" the empty text; \t \n \r \\ escape.
QString cellValue(const QString &cell)
{
    // The two empty results differ: QString() is null and stands for Null, while the Latin-1 empty
    // string below is non-null and stands for empty text. Code that fills the database tells them
    // apart with isNull.
    if (cell.isEmpty())
        return QString();
    if (cell == QLatin1String("\"\""))
        return QLatin1String("");
    QString value;
    for (qsizetype i = 0; i < cell.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (cell[i] != QLatin1Char('\\') || i + 1 == cell.size()) {
            value += cell[i];
            continue;
        }
        const QChar next = cell[++i];
        // An unknown escape yields the character after the backslash, which is also how a doubled
        // backslash becomes one. The cell a\tb\\c is read as a, a tab, b, one backslash and c.
        value += next == QLatin1Char('t') ? QChar(u'\t')
               : next == QLatin1Char('n') ? QChar(u'\n')
               : next == QLatin1Char('r') ? QChar(u'\r')
                                          : next;
    }
    return value;
}

} // namespace

QList<TemplateTable> parseTemplateSource(const QString &text, const QString &fileName)
{
    // The parser's place within the current table. A TABLE line sets Columns from any section,
    // ROWS moves on to RowHeader, and the one header line moves on to Rows.
    enum class Section { None, Columns, RowHeader, Rows };
    QList<TemplateTable> tables;
    Section section = Section::None;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        // The split is on line feeds alone, so files with CRLF endings leave a carriage return
        // that would otherwise become part of a row's last cell.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The trimmed copy serves keywords, comments and column lines. Rows use the untrimmed
        // line, because a leading or trailing tab there marks an empty cell and spaces are data.
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        const int lineNo = n + 1;
        if (trimmed.startsWith(QLatin1String("TABLE "))) {
            TemplateTable table;
            table.name = trimmed.mid(6).trimmed();
            tables << table;
            section = Section::Columns;
            continue;
        }
        if (section == Section::None)
            fail(fileName, lineNo, QStringLiteral("text before the first TABLE line"));
        // The reference stays valid for the rest of this pass, since the list grows only in the
        // TABLE branch, which has already continued.
        TemplateTable &table = tables.last();
        if (trimmed == QLatin1String("ROWS")) {
            if (section != Section::Columns)
                fail(fileName, lineNo, QStringLiteral("a second ROWS line"));
            section = Section::RowHeader;
            continue;
        }
        switch (section) {
        case Section::Columns: {
            if (trimmed.startsWith(QLatin1String("INDEX "))) {
                QStringList names = trimmed.mid(6).split(QLatin1Char(','));
                // Only columns declared above the INDEX line are known here, so the order of lines
                // in the source matters. Names are compared without regard to case but stored as
                // the INDEX line spells them.
                for (QString &name : names) {
                    name = name.trimmed();
                    const bool known = std::any_of(table.columns.begin(), table.columns.end(), [&](const auto &column) {
                        return column.name.compare(name, Qt::CaseInsensitive) == 0;
                    });
                    if (!known)
                        fail(fileName, lineNo, QStringLiteral("an index names an unknown column: %1").arg(name));
                }
                table.indexes.append(names);
                break;
            }
            if (trimmed.startsWith(QLatin1String("RULE "))) {
                // The column part is matched lazily and may contain spaces; what follows must be
                // one operator and one plain number. "RULE Unit Price >= 0" gives the column "Unit
                // Price" and the rule ">= 0".
                static const QRegularExpression ruleLine(
                    QStringLiteral("^RULE\\s+(.+?)\\s+((?:<=|>=|<>|<|>|=)\\s*-?[0-9]+(?:\\.[0-9]+)?)$"));
                const QRegularExpressionMatch match = ruleLine.match(trimmed);
                if (!match.hasMatch())
                    fail(fileName, lineNo, QStringLiteral("a rule line is a column and a comparison: %1").arg(trimmed));
                const auto column = std::find_if(table.columns.begin(), table.columns.end(), [&](const auto &c) {
                    return c.name.compare(match.captured(1), Qt::CaseInsensitive) == 0;
                });
                if (column == table.columns.end())
                    fail(fileName, lineNo, QStringLiteral("a rule names an unknown column: %1").arg(match.captured(1)));
                // Each column holds one rule, so a later RULE line for the same column replaces
                // the earlier one.
                column->rule = match.captured(2);
                break;
            }
            // The type is the last word and everything before it is the name, so "Date In Service
            // date" declares the column "Date In Service" with the type date.
            const qsizetype cut = trimmed.lastIndexOf(QRegularExpression(QStringLiteral("\\s")));
            // A counter never reaches typeNamed, so it keeps this Long type and is told apart by
            // the autoNumber flag.
            DataTypeEnum type = dbLong;
            const bool counter = cut >= 0 && trimmed.mid(cut + 1).compare(QLatin1String("counter"), Qt::CaseInsensitive) == 0;
            if (cut < 0 || (!counter && !typeNamed(trimmed.mid(cut + 1), &type)))
                fail(fileName, lineNo, QStringLiteral("a column line is a name and a type: %1").arg(trimmed));
            const QString name = trimmed.left(cut).trimmed();
            for (const TemplateTable::Column &column : table.columns)
                if (column.name.compare(name, Qt::CaseInsensitive) == 0)
                    fail(fileName, lineNo, QStringLiteral("column %1 declared twice").arg(name));
            table.columns.append({name, type, counter});
            break;
        }
        case Section::RowHeader:
            // Header names are separated by tabs, not spaces, since a column name may contain
            // spaces. The rows may give fewer columns than the table has, in another order.
            table.rowColumns = line.split(QLatin1Char('\t'));
            for (QString &name : table.rowColumns) {
                name = name.trimmed();
                const bool known = std::any_of(table.columns.begin(), table.columns.end(), [&](const auto &column) {
                    return column.name.compare(name, Qt::CaseInsensitive) == 0;
                });
                if (!known)
                    fail(fileName, lineNo, QStringLiteral("rows name an unknown column: %1").arg(name));
            }
            section = Section::Rows;
            break;
        case Section::Rows: {
            const QStringList cells = line.split(QLatin1Char('\t'));
            // Rows are matched to columns by position alone, and the database build indexes
            // rowColumns by cell number, so the counts must agree.
            if (cells.size() != table.rowColumns.size())
                fail(fileName, lineNo, QStringLiteral("%1 cells where the header names %2")
                                           .arg(cells.size())
                                           .arg(table.rowColumns.size()));
            QStringList row;
            for (const QString &cell : cells)
                row << cellValue(cell);
            table.rows << row;
            break;
        }
        case Section::None: break;
        }
    }
    // Can only be checked once all lines are read, since a table's columns follow its TABLE line.
    for (const TemplateTable &table : tables)
        if (table.columns.isEmpty())
            fail(fileName, 0, QStringLiteral("table %1 has no columns").arg(table.name));
    return tables;
}

QList<TemplateTable> readTemplateSources(const QStringList &files)
{
    QList<TemplateTable> all;
    for (const QString &file : files) {
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly))
            fail(file, 0, QStringLiteral("cannot be read"));
        for (const TemplateTable &table : parseTemplateSource(QString::fromUtf8(source.readAll()), file)) {
            // Tables are added one at a time, so this finds a name repeated within one file as
            // well as across files. The comparison ignores case.
            for (const TemplateTable &other : all)
                if (other.name.compare(table.name, Qt::CaseInsensitive) == 0)
                    fail(file, 0, QStringLiteral("table %1 declared twice").arg(table.name));
            all << table;
        }
    }
    return all;
}

namespace {

QString typeName(const TemplateTable::Column &column)
{
    // Has to come before the switch: a counter's type is Long, and it would otherwise be written
    // as a plain Long column.
    if (column.autoNumber)
        return QStringLiteral("Counter");
    switch (column.type) {
    case dbBoolean: return QStringLiteral("YesNo");
    case dbByte: return QStringLiteral("Byte");
    case dbInteger: return QStringLiteral("Integer");
    case dbLong: return QStringLiteral("Long");
    case dbCurrency: return QStringLiteral("Currency");
    case dbSingle: return QStringLiteral("Single");
    case dbDouble: return QStringLiteral("Double");
    case dbDate: return QStringLiteral("Date");
    case dbMemo: return QStringLiteral("Memo");
    case dbText: break;
    }
    return QStringLiteral("Text");
}

QString cellText(const QString &value)
{
    // Null is tested first because a null QString also counts as empty; the other order would turn
    // Null into empty text.
    if (value.isNull())
        return QString();
    if (value.isEmpty())
        return QStringLiteral("\"\"");
    QString cell;
    for (const QChar c : value) {
        // Tab and line feed would split the cell or the row, and the backslash is doubled so that
        // the reader does not take it for an escape.
        if (c == u'\\')
            cell += QStringLiteral("\\\\");
        else if (c == u'\t')
            cell += QStringLiteral("\\t");
        else if (c == u'\n')
            cell += QStringLiteral("\\n");
        else if (c == u'\r')
            cell += QStringLiteral("\\r");
        else
            cell += c;
    }
    return cell;
}

} // namespace

QString formatTemplateSource(const QList<TemplateTable> &tables)
{
    QString text;
    for (const TemplateTable &table : tables) {
        text += QStringLiteral("TABLE ") + table.name + QLatin1Char('\n');
        for (const TemplateTable::Column &column : table.columns)
            text += column.name + QStringLiteral("    ") + typeName(column) + QLatin1Char('\n');
        // Indexes and rules follow the columns because the parser looks their names up among the
        // columns it has already read.
        for (const QStringList &index : table.indexes)
            text += QStringLiteral("INDEX ") + index.join(QStringLiteral(", ")) + QLatin1Char('\n');
        for (const TemplateTable::Column &column : table.columns)
            if (!column.rule.isEmpty())
                text += QStringLiteral("RULE ") + column.name + QLatin1Char(' ') + column.rule + QLatin1Char('\n');
        // Without rows the ROWS line and its header are left out, so rowColumns of an empty table
        // are not written.
        if (!table.rows.isEmpty()) {
            text += QStringLiteral("ROWS\n") + table.rowColumns.join(QLatin1Char('\t')) + QLatin1Char('\n');
            for (const QStringList &row : table.rows) {
                QStringList cells;
                for (const QString &value : row)
                    cells << cellText(value);
                text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
            }
        }
        text += QLatin1Char('\n');
    }
    return text;
}

void writeTemplateSource(const QString &file, const QList<TemplateTable> &tables)
{
    QSaveFile out(file);
    // The steps run in order and stop at the first failure. Without a successful commit QSaveFile
    // discards its temporary file and the previous file stays.
    if (!out.open(QIODevice::WriteOnly) || out.write(formatTemplateSource(tables).toUtf8()) < 0 || !out.commit())
        throw TemplateSourceError(QStringLiteral("cannot write %1").arg(file).toStdString());
}
