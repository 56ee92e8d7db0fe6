/*
 * Moves values between the cells of a grid's addressed row and the fields of a record, and builds
 * the SQL and criteria that go with such grids. The constructor works out once which field feeds
 * each column and how it converts; Load and Save then look the column up and branch first on that
 * kind, then on the cell's type. Both move the grid's current column, and neither sets the row, so
 * the caller addresses the row first. The free functions at the end share no state with the class.
 */
#include "PLGlobal/clientdata/GridColumns.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlQuote.h"
#include "platform/spread/Spread.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/DateText.h"
#include "platform/values/VbFunctions.h"

namespace {

bool Is(const QString &field, const char *name) { return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

// A date field in a date cell reads as the cell shows dates ("mm/dd/yy",
// "mm/dd/yyyy" with the century on), in a picture cell with a date mask as
// the mask lays it out; a year that two digits would not give back is
// shown whole, so that saving the cell keeps it. Other values as text.
QString CellText(const Variant &value, const Spread &grid)
{
    // Null and everything else that is not a date takes the plain text route, so the date code
    // below has a date to work on.
    if (value.type() != Variant::Type::Date)
        return FieldText(value);
    const QDate date = value.toQDate();
    const QString yy = date.toString(QStringLiteral("yy"));
    // True when the two digits expand back to the same year. If "50" expands to 1950, a date in
    // 1850 fails the test and is written with four digits.
    const bool twoDigits = ExpandTwoDigitYear(yy.toInt()) == date.year();
    const QString full = date.toString(QStringLiteral("MM/dd/yyyy"));
    const QString shortForm = date.toString(QStringLiteral("MM/dd/")) + yy;
    switch (grid.CellType()) {
    case CellTypeDate:
        // With the century off, March 5 of a year that survives the test reads "03/05/" and two
        // digits; otherwise all four are shown.
        return grid.TypeDateCentury() || !twoDigits ? full : shortForm;
    case CellTypePic: {
        const QString mask = grid.TypePicMask();
        if (mask == QLatin1String("99//99//9999"))
            return full;
        if (mask == QLatin1String("99//99//99"))
            return twoDigits ? shortForm : full;
        // This mask has no place for a year, so the text carries month and day only.
        if (mask == QLatin1String("99//99"))
            return date.toString(QStringLiteral("MM/dd"));
        return FieldText(value);
    }
    default:
        return FieldText(value);
    }
}

} // namespace

GridColumns::GridColumns(Spread &grid, const QString &fields, bool married) : m_grid(grid), m_married(married)
{
    // A blank entry takes index 0, so that grid column c sits at index c without an offset.
    m_columns.append(Column{});
    QString rest = fields;
    for (int c = 1; c <= grid.MaxCols(); ++c) {
        Column column;
        // The split takes the first name off rest, so each pass sees the next one. The loop runs
        // over the grid's columns, not the names: names beyond MaxCols are ignored.
        column.field = StringUtilities::SplitAtDelimiter(rest, QStringLiteral(",")).trimmed();
        column.name = Unbracketed(column.field);
        // The test is on the name as listed, brackets included: a plain TSJ stays an ordinary
        // cell, while "[tsj]" matches because case is ignored.
        if (Is(column.field, "[TSJ]"))
            column.kind = Column::Kind::Whose;
        else if (Is(column.field, "[State]"))
            column.kind = Column::Kind::State;
        m_columns.append(column);
    }
}

const GridColumns::Column &GridColumns::At(int col) const
{
    static const Column none;
    // A column outside the map gets the shared blank entry instead of an index error, which makes
    // HasField false for it.
    return col >= 1 && col < m_columns.size() ? m_columns.at(col) : none;
}

void GridColumns::Load(int col, const Recordset &rs)
{
    const Column &column = At(col);
    const QString &name = column.name;
    // CellType, Value and Text act on the grid's current cell, so the column must be set before
    // any of them is used.
    m_grid.SetCol(col);
    if (column.kind == Column::Kind::Whose) {
        const QString code = FieldText(rs.value(name)).toUpper();
        int position = -1;
        // For an unmarried client any code at all selects item 1, so "J" gives 1 here but 3 when
        // married. An empty code, or an unknown one when married, leaves -1.
        if (!m_married && !code.isEmpty())
            position = 1;
        else if (code == QLatin1String("T"))
            position = 1;
        else if (code == QLatin1String("S"))
            position = 2;
        else if (code == QLatin1String("J"))
            position = 3;
        m_grid.SetValue(Variant(position));
        return;
    }
    if (column.kind == Column::Kind::State) {
        m_grid.SetValue(Variant(Resources::IndexOfState(FieldText(rs.value(name)), true)));
        return;
    }
    switch (m_grid.CellType()) {
    case CellTypeButton: {
        m_grid.SetCol(col - 1);
        const int status = int(Val(m_grid.Text()));
        // Back to the button's own column after reading its left neighbour; otherwise the picture
        // would go to the number cell.
        m_grid.SetCol(col);
        m_grid.SetTypeButtonPicture(Resources::Picture(Resources::DetailStatusPicture(status)));
        return;
    }
    case CellTypeComboBox:
        m_grid.SetValue(Variant(int(Val(FieldText(rs.value(name))))));
        return;
    default:
        m_grid.SetText(CellText(rs.value(name), m_grid));
        return;
    }
}

void GridColumns::Save(int col, Recordset &rs, bool buttonsAsText)
{
    const Column &column = At(col);
    const QString &name = column.name;
    m_grid.SetCol(col);
    // A cell its check refused holds what the user typed, not a value: the
    // field keeps what it held.
    if (m_grid.CellRefused(m_grid.Row(), col))
        return;
    if (column.kind == Column::Kind::Whose) {
        static const char *const codes[] = {"", "T", "S", "J"};
        const int position = CLng(m_grid.Value());
        // A position outside 1 to 3 stores an empty string, not Null as the other conversions do.
        // The range test also keeps the index inside codes.
        rs.setValue(name, Variant(QString::fromLatin1(position >= 1 && position <= 3 ? codes[position] : "")));
        return;
    }
    if (column.kind == Column::Kind::State) {
        rs.setValue(name, Variant(Resources::StateFromIndex(CLng(m_grid.Value()), true)));
        return;
    }
    switch (m_grid.CellType()) {
    case CellTypeButton:
        if (!buttonsAsText)
            return;
        // Leaves the switch for the text write at the end, which button cells share with ordinary
        // ones.
        break;
    case CellTypeComboBox: {
        const int position = CLng(m_grid.Value());
        // Item positions count from 1 here; 0 or -1 means no choice and is stored as Null.
        rs.setValue(name, position < 1 ? Variant::null() : Variant(position));
        return;
    }
    case CellTypeFloat:
    case CellTypeInteger: {
        // The number as it stands: places the cell does not show are kept.
        // An entry the cell does not read (its Value Empty, its Text as
        // typed) is never stored: the value stored stays.
        const Variant value = m_grid.Value();
        if (value.isEmpty() && !m_grid.Text().isEmpty())
            return;
        // An Empty value gets this far only when the cell's text is empty too, that is, when the
        // cell was cleared; the field then becomes Null.
        rs.setValue(name, value.isEmpty() ? Variant::null() : value);
        return;
    }
    default:
        break;
    }
    const QString text = m_grid.Text();
    rs.setValue(name, text.isEmpty() ? Variant::null() : Variant(text));
}

QString GridSelection(const QString &table, const QString &groupNames, const QString &otherCriteria)
{
    QString sql = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ");
    // WHERE is already written, so a call without group names needs a condition in otherCriteria
    // to give complete SQL.
    if (groupNames.isEmpty())
        return sql + otherCriteria;
    if (groupNames.contains(QLatin1Char('\t'))) {
        QStringList names;
        QString rest = groupNames;
        while (!rest.isEmpty())
            names.append(QStringLiteral("[Group Name] = ") +
                         SqlQuoteText(StringUtilities::SplitAtDelimiter(rest, QStringLiteral("\t"))));
        // AND binds tighter than OR in SQL. Without the parentheses otherCriteria would narrow
        // only the last group.
        sql += QLatin1Char('(') + names.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    } else {
        sql += QStringLiteral("[Group Name] = ") + SqlQuoteText(groupNames);
    }
    if (!otherCriteria.isEmpty())
        sql += QStringLiteral(" AND (") + otherCriteria + QLatin1Char(')');
    return sql;
}

QString FormTableName(int formNumber) { return QStringLiteral("[Form ") + QString::number(formNumber) + QLatin1Char(']'); }

QString GridDescription(const Spread &grid)
{
    const QString tag = grid.Tag();
    const int underscore = tag.indexOf(QLatin1Char('_'));
    // "Income_2" gives "Income"; a tag without an underscore is returned whole.
    return underscore < 0 ? tag : tag.left(underscore);
}

void SetCriteriaFields(Recordset &rs, const QList<CriteriaPair> &pairs, const QList<Variant> &parameters)
{
    qsizetype bound = 0;
    for (const CriteriaPair &pair : pairs) {
        // Parameters are used up in the order of the pairs. With two "?" and one parameter, the
        // first takes it and the second is stored as the text "?".
        const bool placeholder = pair.CriteriaValue == QLatin1String("?") && bound < parameters.size();
        rs.setValue(Unbracketed(pair.CriteriaField), placeholder ? parameters[bound++] : Variant(pair.CriteriaValue));
    }
}

bool FormAndGroupsAgree(int formNumber, const QString &groupNames)
{
    // Equal truth values agree: 0 with no names passes, as does 5 with names, while 5 with no
    // names brings up the message.
    if ((formNumber != 0) == !groupNames.isEmpty())
        return true;
    MsgBox(QStringLiteral("Either both FormNumber and GroupNames must be specified or neither should be."),
           vbCritical | vbOKOnly);
    return false;
}
