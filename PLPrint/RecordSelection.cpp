/*
 * Builds the SQL that picks a group's client rows and opens it as a snapshot in group.Recordset.
 * SelectRecordset branches on the entity text and on whether the group is canned, gathers the
 * conditions in one SqlWhere and reports whether a row came back. Entity "0" goes to LookUpGroup
 * instead; the Group ID it stores is read by later selections, so it has to run first for groups
 * picked by that ID. Text and bound values grow together in AddCriteria, which keeps the "?" marks
 * and the parameters in the same order.
 */
#include "PLPrint/RecordSelection.h"

#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLPrint/PageParameters.h"
#include "PLPrint/PrintJobState.h"
#include "PLPrint/PrintStatus.h"
#include "platform/dao/Database.h"
#include "platform/dao/SqlQuote.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <cmath>

using StringUtilities::SplitAtDelimiter;

namespace {

// Form tables whose rows are selected without a Group ID condition.
bool SelectsAllGroups(int formNumber)
{
    return formNumber == 152 || formNumber == 153 || formNumber == 352 || formNumber == 353 || formNumber == 291;
}

bool HasField(PrintJobState &job, const QString &table, const QString &field)
{
    // Fields throws a VbError for a name the table lacks, and that error is the answer here; an
    // exception of another type passes through.
    try {
        job.ClientTable(table).Fields(field);
        return true;
    } catch (const VbError &) {
        return false;
    }
}

QString FieldNameAt(PrintJobState &job, const QString &table, int position)
{
    const TableDef &def = job.ClientTable(table);
    return position < def.FieldCount() ? def.Fields(position).Name() : QString();
}

bool FirstFieldIsGroupName(PrintJobState &job, const QString &table)
{
    return FieldNameAt(job, table, 0).compare(QLatin1String("Group Name"), Qt::CaseInsensitive) == 0;
}

// Whether the group's rows are picked by their Group Name: a group without
// a name reads every row of its table, as the entity list does.
bool NamesGroup(PrintJobState &job, const GroupParameters &group)
{
    return !group.GroupName.isEmpty() && FirstFieldIsGroupName(job, group.TableName);
}

// Whether an item of the group prints the row's place.
bool NamesRowPlace(const GroupParameters &group)
{
    // The closing brace is left out of the searched text so that a caption with arithmetic, such
    // as "{[Row Place]*4-3}", is found as well as a plain "{[Row Place]}".
    const QString named = QStringLiteral("{[") + RowPlaceField + QStringLiteral("]");
    for (const PrintItem &item : group.Items)
        if (item.FieldName.compare(RowPlaceField, Qt::CaseInsensitive) == 0 || item.Caption.contains(named, Qt::CaseInsensitive))
            return true;
    return false;
}

// The group's rows with their places, counted in table order among the
// rows of their item, and of their group where the table names groups.
QString RowPlaceSelection(const QString &table, const QString &itemField, bool namesGroup)
{
    // The subquery reads the same table again as "o" and counts the rows up to and including the
    // outer one. With rowids 5, 8 and 9 in one item, row 8 counts 5 and 8 and gets place 2. The
    // group's other criteria are not part of the count, so a row they leave out still uses up its
    // place.
    QString sameItem =
        itemField.isEmpty() ? QString() : QStringLiteral(" AND o.%1 = %2.%1").arg(SqlQuoteName(itemField), table);
    if (namesGroup)
        sameItem += QStringLiteral(" AND o.[Group Name] = %1.[Group Name]").arg(table);
    return QStringLiteral("SELECT %1.*, (SELECT COUNT(*) FROM %1 AS o WHERE o.rowid <= %1.rowid%2) AS %3 FROM %1")
        .arg(table, sameItem, SqlQuoteName(RowPlaceField));
}

// The base condition of a group that is not canned.
SqlWhere GroupIdCondition(const GroupParameters &group)
{
    if (SelectsAllGroups(group.FormNumber))
        return {QStringLiteral("TRUE"), {}};
    // A Group ID of 0 counts as none: no condition is returned, rather than one that asks for ID
    // 0.
    if (group.GroupID != 0)
        return {QStringLiteral("[Group ID] = ?"), {Variant(group.GroupID)}};
    return {};
}

// The link field named by an extra criterion ("[Field]*condition" or a bare
// "[Field]"); the group keeps it.
void TakeChildEntityField(GroupParameters &group, const QString &extraCriteria)
{
    // A plain condition such as "[Line]=2", or an empty text, names no link field and leaves the
    // one the group already has. "[Entity]*[Line]=2" is cut at the star and then at the brackets,
    // which gives "Entity".
    if (!extraCriteria.contains(QLatin1Char('*')) && (extraCriteria.contains(QLatin1Char('=')) || extraCriteria.isEmpty()))
        return;
    QString part = extraCriteria.left(extraCriteria.indexOf(QLatin1Char('*')) < 0 ? extraCriteria.size()
                                                                                   : extraCriteria.indexOf(QLatin1Char('*')));
    const qsizetype open = part.indexOf(QLatin1Char('['));
    // Text with no bracket before the star clears the field, and EntityCondition then falls back
    // on the table's column names.
    if (open < 0) {
        group.ChildEntityField.clear();
        return;
    }
    part = part.mid(open + 1);
    const qsizetype close = part.indexOf(QLatin1Char(']'));
    group.ChildEntityField = close < 0 ? part : part.left(close);
}

// A field equal to the entity's leading number: bound when it is a whole
// Long (the text then serves every entity), else written out.
SqlWhere EntityNumberCondition(const QString &field, const QString &entity)
{
    // An entity "7" gives "field = ?" with 7 bound, while "2.5" gives "field = 2.5" with nothing
    // bound. The range test comes before the cast, so the number fits a Long.
    const double number = Val(entity);
    if (number == std::trunc(number) && std::fabs(number) <= 2147483647.0)
        return {field + QStringLiteral(" = ?"), {Variant(static_cast<long long>(number))}};
    return {field + QStringLiteral(" = ") + CStr(Variant(number)), {}};
}

// The condition that picks one entity's rows; empty when the table has no
// entity field. A text link field compares the entity as a bound text,
// any other field as the entity's leading number.
SqlWhere EntityCondition(PrintJobState &job, const GroupParameters &group, const QString &entity)
{
    // The group's own link field wins over the columns found by position. TakeChildEntityField
    // must have run first for this entity, since it may set or clear that field.
    if (!group.ChildEntityField.isEmpty()) {
        const int type = job.ClientTable(group.TableName).Fields(group.ChildEntityField).Type();
        const QString field = SqlQuoteName(group.ChildEntityField);
        if (type == dbText || type == dbMemo)
            return {field + QStringLiteral(" = ?"), {Variant(entity)}};
        return EntityNumberCondition(field, entity);
    }
    // Column positions count from 0, so this looks at the fourth column and then the third. The
    // order matters for a table that has both: its rows are linked by Parent Entity.
    if (FieldNameAt(job, group.TableName, 3).compare(QLatin1String("Parent Entity"), Qt::CaseInsensitive) == 0)
        return EntityNumberCondition(QStringLiteral("[Parent Entity]"), entity);
    if (FieldNameAt(job, group.TableName, 2).compare(QLatin1String("Entity"), Qt::CaseInsensitive) == 0)
        return EntityNumberCondition(QStringLiteral("[Entity]"), entity);
    return {};
}

void Add(PrintJobState &job, SqlWhere &where, const SqlWhere &condition)
{
    AddCriteria(job, where, condition.Text, condition.Parameters);
}

void ReportMissingFormInfo(const GroupParameters &group)
{
    MsgBox(QStringLiteral("Could not find Form Info entry for \nForm Number: \t%1\nGroup Name: \t%2")
               .arg(group.FormNumber)
               .arg(group.GroupName),
           vbOKOnly, PrintLibraryTitle());
}

// The set-up call: the group's Group ID, or the lines of a canned group.
void LookUpGroup(PrintJobState &job, GroupParameters &group, const SqlWhere &cannedBase)
{
    Database &client = job.clientDB();
    // A canned group takes its lines from Form Info in repeater-line order, each with its own
    // Group ID, and appends them to CannedRows; group.GroupID is not touched.
    if (!group.CannedFieldName.isEmpty()) {
        auto rs = client.OpenRecordset(QStringLiteral("SELECT [Caption],[Group ID] FROM [Form Info] WHERE ") + cannedBase.Text +
                                           QStringLiteral(" ORDER BY [Form Info].[Repeater Line #]"),
                                       dbOpenSnapshot, cannedBase.Parameters);
        for (; !rs->Eof(); rs->MoveNext())
            group.CannedRows.append({CLng(rs->value(1)), CStr(rs->value(0)), 0});
        rs->Close();
        return;
    }
    if (group.FormNumber == 0)
        return;
    // Many groups of a print-out share a form number and group name: each
    // pair is looked up once a job.
    const std::optional<qint32> *known = job.KnownGroupId(group.FormNumber, group.GroupName);
    // A null from KnownGroupId means the pair was not looked up yet, an empty optional that the
    // lookup found nothing. Failures are remembered too, so the query is not repeated, though the
    // message appears for each group concerned.
    std::optional<qint32> found;
    if (known) {
        found = *known;
    } else {
        auto rs = client.OpenRecordset(
            QStringLiteral("SELECT [Group ID] FROM [Form Info] WHERE [Form Number] = ? AND [Group Name] = ? "
                           "AND ([Repeater Line #] = 101 OR ISNULL([Repeater Line #]))"),
            dbOpenSnapshot, {Variant(group.FormNumber), Variant(group.GroupName)});
        if (!rs->Eof())
            found = CLng(rs->value(0));
        rs->Close();
        job.SetKnownGroupId(group.FormNumber, group.GroupName, found);
    }
    if (!found)
        ReportMissingFormInfo(group);
    else
        group.GroupID = *found;
}

} // namespace

void AddCriteria(PrintJobState &job, SqlWhere &where, const QString &criteria, const QList<Variant> &parameters,
                 const QString *tableName)
{
    QString c = criteria.trimmed();
    if (c.isEmpty())
        return;
    // The link prefix is cut only when a table name is given: "[Entity]*[Line]=2" becomes
    // "[Line]=2", "[Entity]" becomes empty, and "[Line]=2" stays whole.
    if (tableName) {
        if (c.contains(QLatin1Char('*')) || !c.contains(QLatin1Char('='))) {
            const qsizetype star = c.indexOf(QLatin1Char('*'));
            c = star < 0 ? QString() : c.mid(star + 1).trimmed();
        }
        if (c.isEmpty())
            return;
        // The bracketed names are taken from a copy, so the condition itself stays intact. One
        // field the table lacks drops the whole condition together with its parameters.
        QString rest = c;
        while (true) {
            SplitAtDelimiter(rest, QStringLiteral("["));
            const QString field = SplitAtDelimiter(rest, QStringLiteral("]"));
            if (field.isEmpty())
                break;
            if (!HasField(job, *tableName, field))
                return;
        }
    }
    if (where.Text.isEmpty())
        where.Text = c;
    else if (c.startsWith(QLatin1String("OR "), Qt::CaseInsensitive) || c.startsWith(QLatin1String("AND "), Qt::CaseInsensitive))
        where.Text += QLatin1Char(' ') + c;
    else
        where.Text += QStringLiteral(" AND ") + c;
    where.Parameters += parameters;
}

bool SelectRecordset(PrintJobState &job, GroupParameters &group, const QString &entity, const QString &extraCriteria)
{
    job.PushContext(QStringLiteral("SelectRecordset"));
    // Declared outside the try block so that the error message can show the statement; it is still
    // empty when the failure came before the SQL was built.
    QString sql;
    try {
        if (!job.NoClientData)
            PrintStatus::Shared().AdvanceProgress();
        if (group.isYesNo()) {
            job.PopContext();
            return false;
        }
        Database &client = job.clientDB();
        const QString table = SqlQuoteName(group.TableName);
        const bool allEntities = entity == QLatin1String("-1");
        const bool setUp = entity == QLatin1String("0");
        SqlWhere where;
        bool place = false;
        if (group.CannedFieldName.isEmpty()) {
            if (setUp) {
                LookUpGroup(job, group, {});
                job.PopContext();
                return false;
            }
            where = GroupIdCondition(group);
            AddCriteria(job, where, group.OtherCriteria);
            // For all entities the extra criterion is not used, and rows of the Withholding table
            // are not narrowed by group name.
            if (allEntities) {
                if (NamesGroup(job, group) &&
                    group.TableName.compare(QLatin1String("Withholding"), Qt::CaseInsensitive) != 0)
                    Add(job, where, {QStringLiteral("[Group Name] = ?"), {Variant(group.GroupName)}});
            } else {
                // The link field is taken first because both EntityCondition and the row-place
                // subquery below read it from the group.
                TakeChildEntityField(group, extraCriteria);
                Add(job, where, EntityCondition(job, group, entity));
                if (NamesGroup(job, group))
                    Add(job, where, {QStringLiteral("[Group Name] = ?"), {Variant(group.GroupName)}});
                AddCriteria(job, where, extraCriteria, {}, &group.TableName);
            }
            place = NamesRowPlace(group);
            sql = place ? RowPlaceSelection(table, group.ChildEntityField, NamesGroup(job, group))
                        : QStringLiteral("SELECT * FROM ") + table;
        } else {
            // Set-up and selection share this base, so the lines listed at set-up and the rows
            // joined later obey the same caption rules: lines with no caption, or one starting
            // with "*" or "!", are left out.
            const SqlWhere base{QStringLiteral("[Form Info].[Form Number] = ? AND [Form Info].[Group Name] = ? AND NOT "
                                               "ISNULL([Caption]) AND LEFT([Caption], 1) <> '*' AND LEFT([Caption], 1) <> '!'"),
                                {Variant(group.FormNumber), Variant(group.GroupName)}};
            if (setUp) {
                LookUpGroup(job, group, base);
                job.PopContext();
                return false;
            }
            where = base;
            AddCriteria(job, where, group.OtherCriteria);
            if (!allEntities) {
                TakeChildEntityField(group, extraCriteria);
                Add(job, where, EntityCondition(job, group, entity));
            }
            // The name is qualified with the table because both sides of the join have a [Group
            // Name] column.
            Add(job, where, {table + QStringLiteral(".[Group Name] = ?"), {Variant(group.GroupName)}});
            if (!allEntities)
                AddCriteria(job, where, extraCriteria, {}, &group.TableName);
            sql = QStringLiteral("SELECT %1.* FROM [Form Info] INNER JOIN %1 ON [Form Info].[Group ID] = %1.[Group ID]").arg(table);
        }
        // A group with no condition at all reads its whole table.
        if (!where.Text.isEmpty())
            sql += QStringLiteral(" WHERE ") + where.Text;
        // Without this order the places could come out of sequence, as SQL promises no row order
        // of its own.
        if (place)
            sql += QStringLiteral(" ORDER BY ") + table + QStringLiteral(".rowid");
        group.Recordset = client.OpenRecordset(sql, dbOpenSnapshot, where.Parameters);
        const bool found = !group.Recordset->Eof();
        job.PopContext();
        return found;
    } catch (...) {
        // Without Diagnostic the error goes on to the caller. With it the user sees the SQL and
        // the call returns false, the same answer as for a selection without rows.
        const VbError error = CaughtPrintError();
        if (!job.Diagnostic)
            throw error;
        MsgBox(QStringLiteral("Error occurred selecting recordset.\n\nSQL:  ") + sql, vbCritical, PrintLibraryTitle());
        job.PopContext();
        return false;
    }
}
