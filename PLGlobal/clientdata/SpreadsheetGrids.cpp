// Moving the rows of a table's groups between the client database and a
// spreadsheet grid: canned rows first (one per captioned group entry), an
// optional description row, then the free rows of the first uncaptioned
// entry. Without a form number the rows that a condition selects fill the
// grid from row 1.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/GridColumns.h"
#include "PLGlobal/clientdata/RetryingSteps.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/clientdata/SpreadRoutines.h"
#include "platform/dao/Database.h"
#include "platform/spread/QuietCells.h"
#include "platform/spread/Spread.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbFunctions.h"

using SpreadRoutines::AdjustRowCount;
using SpreadRoutines::FormatSS;
using SpreadRoutines::LockedCells;
using SpreadRoutines::TestSSBlock;

namespace {

const QString GroupIdField = QStringLiteral("Group ID");
const QString GroupNameField = QStringLiteral("Group Name");

// The two argument checks of the grid members; False after the message.
bool GridArgumentsValid(int formNumber, const QString &groupNames, const QString &tableName,
                        const QString &otherCriteria)
{
    if (!FormAndGroupsAgree(formNumber, groupNames))
        return false;
    // A form number lets FormTableName find the table. Without one, only the caller can say which
    // table and which rows are meant.
    if (formNumber == 0 && (tableName.isEmpty() || otherCriteria.isEmpty())) {
        MsgBox(QStringLiteral("If a FormNumber is not specified, TableName and OtherCriteria must be specified."),
               vbCritical | vbOKOnly);
        return false;
    }
    return true;
}

} // namespace

// Returns 0 when nothing special was placed, minus the last canned row (plus 2 with a description)
// when there are canned rows, and the last row holding a proformaed record if lockedColumns is
// given and such a record turns up. Three canned rows with a description give -5.
int CClientData::LoadSS(Spread *objSpread, int formNumber, const QString &groupNames, const QString &fields,
                        const QString &otherCriteria, bool showCanned, QString *tableName,
                        const QString &lockedColumns, const QList<Variant> &parameters)
{
    const QString givenTable = tableName ? *tableName : QString();
    if (!GridArgumentsValid(formNumber, groupNames, givenTable, otherCriteria))
        return 0;
    const QString table = givenTable.isEmpty() ? FormTableName(formNumber) : givenTable;
    // The table name goes back to the caller, so a name looked up from the form number is known
    // there too.
    if (tableName)
        *tableName = table;

    BusyScope busy;
    GuardedSteps guard(QStringLiteral("LoadSS"));
    Spread &grid = *objSpread;
    const QuietCells quiet(grid);
    int result = 0;
    // Element 0 is a placeholder. Real entries start at 1, so a captioned entry's index is also
    // its grid row, and 0 can stand for "not found" below.
    QVector<FormInfoEntry> entries{FormInfoEntry{}};
    guard(10, [&] {
        std::int16_t alias = 0;
        if (formNumber != 0)
            FindFormInfo(std::int16_t(formNumber), alias, entries, groupNames, showCanned);
    });
    std::optional<GridColumns> columns;
    guard(20, [&] { columns.emplace(grid, fields, IsMarried()); });
    if (!columns)
        return result;

    int descriptionOffset = 0;
    if (showCanned) {
        const QString description = GridDescription(grid);
        int lastCanned = 0;
        for (int j = 1; j < entries.size(); ++j) {
            const QString caption = entries[j].Caption;
            if (caption.isEmpty())
                continue;
            guard(30, [&] {
                // Called with curRow 0, so this only adds rows and leaves at least one below row
                // j.
                AdjustRowCount(grid, 0, j, 0);
                grid.SetRow(j);
                grid.SetCol(1);
                // The caption "!" marks a row without a caption or input: its text is blanked and
                // all its columns locked, but it still takes up its row.
                if (caption == QLatin1String("!")) {
                    grid.SetText(QString());
                    FormatSS(grid, LockedCells, j, 1, grid.MaxCols(), Variant(j));
                } else {
                    grid.SetText(caption);
                }
            });
            lastCanned = j;
        }
        if (!description.isEmpty() && lastCanned > 0) {
            // One row for the gap and one for the description itself: after 3 canned rows the
            // description stands in row 5 and free rows start at row 6.
            descriptionOffset = 2;
            guard(40, [&] {
                AdjustRowCount(grid, 0, lastCanned + 2, 0);
                grid.SetRow(lastCanned + 2);
                grid.SetCol(1);
                grid.SetText(description);
            });
        }
        if (lastCanned > 0)
            result = -(lastCanned + descriptionOffset);
    }
    if (guard.Cancelled())
        return result;

    std::shared_ptr<Recordset> rs;
    guard(50, [&] {
        rs = CurrentDatabase().OpenRecordset(GridSelection(table, groupNames, otherCriteria), dbOpenSnapshot,
                                             parameters);
    });
    if (!rs)
        return result;

    const bool formMode = formNumber != 0;
    int tableRow = 0;
    for (; !rs->Eof() && !guard.Cancelled(); rs->MoveNext()) {
        int row = 0;
        bool canned = false;
        if (formMode) {
            int entry = 0;
            guard(60, [&] {
                const qint32 groupId = CLng(rs->value(GroupIdField));
                for (int j = 1; j < entries.size() && entry == 0; ++j)
                    if (entries[j].GroupID == groupId)
                        entry = j;
            });
            // A record whose group is not among the form's entries gets no row.
            if (entry == 0)
                continue;
            FormInfoEntry &found = entries[entry];
            canned = !found.Caption.isEmpty();
            if (canned) {
                row = entry;
            } else {
                // Free rows follow one another from the entry's own index. With 3 canned rows, a
                // description and the free entry at index 4, the records land in rows 4 + 0 + 2 =
                // 6, then 7, and so on.
                row = entry + found.RowsPlaced + descriptionOffset;
                ++found.RowsPlaced;
            }
        } else {
            row = ++tableRow;
        }
        // If the row could not be made or selected, the record is skipped, as its values would
        // otherwise go into the wrong row.
        if (!guard(70, [&] {
                AdjustRowCount(grid, 0, row, 0);
                grid.SetRow(row);
            }))
            continue;
        // Column 1 of a canned row holds the caption, which a field value must not overwrite.
        for (int c = canned ? 2 : 1; c <= grid.MaxCols() && !guard.Cancelled(); ++c) {
            if (columns->HasField(c))
                guard(80, [&] {
                    grid.SetRow(row);
                    columns->Load(c, *rs);
                });
        }
        if (!lockedColumns.isEmpty()) {
            guard(90, [&] {
                const Variant proformaed = rs->value(QStringLiteral("Proformaed"));
                // Null counts as not proformaed, so the row stays open for input.
                if (proformaed.isNull() || !CBool(proformaed))
                    return;
                // Replaces the negative count of canned rows; with several such records the last
                // one's row is returned.
                result = row;
                QString rest = lockedColumns;
                while (!rest.isEmpty()) {
                    // SplitAtDelimiter has to take the item off `rest`, because the loop ends only
                    // once `rest` is empty.
                    const int col = int(Val(StringUtilities::SplitAtDelimiter(rest, QStringLiteral(","))));
                    FormatSS(grid, LockedCells, row, col, col, Variant(row));
                }
            });
        }
    }
    rs->Close();
    return result;
}

// Writes back what LoadSS showed and relies on the same row layout. Canned rows are matched to
// their records by group, free rows by position, so the selection must return the free records in
// the order in which they were loaded.
void CClientData::SaveSS(Spread *objSpread, int formNumber, const QString &groupNames, const QString &fields,
                         const QString &otherCriteria, bool showCanned, QString *tableName,
                         const QList<Variant> &parameters)
{
    BusyScope busy;
    const QString givenTable = tableName ? *tableName : QString();
    if (!GridArgumentsValid(formNumber, groupNames, givenTable, otherCriteria))
        return;
    const QString table = givenTable.isEmpty() ? FormTableName(formNumber) : givenTable;
    if (tableName)
        *tableName = table;

    GuardedSteps guard(QStringLiteral("SaveSS"));
    Spread &grid = *objSpread;
    QList<CriteriaPair> pairs;
    QVector<FormInfoEntry> entries{FormInfoEntry{}};
    std::optional<GridColumns> columns;
    guard(10, [&] {
        // The criteria are kept as field values as well, so that a new record can be given the
        // values that the selection asks for.
        ParseCriteria(otherCriteria, pairs);
        std::int16_t alias = 0;
        if (formNumber != 0)
            FindFormInfo(std::int16_t(formNumber), alias, entries, groupNames, showCanned);
        columns.emplace(grid, fields, IsMarried());
    });
    if (!columns)
        return;

    const QString selection = GridSelection(table, groupNames, otherCriteria);
    std::shared_ptr<Recordset> rs;
    guard(20, [&] { rs = CurrentDatabase().OpenRecordset(selection, dbOpenDynaset, parameters); });
    if (!rs)
        return;

    // Canned rows: one record per captioned entry, found by its group.
    int j = 1;
    int cannedProcessed = 0;
    // Stops at the first entry without a caption. From there j serves both as the index of the
    // free rows' entry and, before the description offset, as their first grid row.
    for (; j < entries.size() && !entries[j].Caption.isEmpty() && !guard.Cancelled(); ++j) {
        const FormInfoEntry &entry = entries[j];
        guard(30, [&] {
            rs->FindFirst(QStringLiteral("[Group ID] = ") + QString::number(entry.GroupID));
            const bool found = !rs->NoMatch() && !rs->Eof();
            // Column 1 is left out because its caption would make each row look filled. Data
            // without a record adds one, data with a record edits it, a record without data is
            // deleted, and neither means nothing to do.
            const bool hasData = TestSSBlock(grid, j, 2, j);
            if (!found) {
                if (!hasData)
                    return;
                rs->AddNew();
                rs->setValue(GroupIdField, Variant(qint32(entry.GroupID)));
                rs->setValue(GroupNameField, Variant(entry.GroupName));
                SetCriteriaFields(*rs, pairs, parameters);
            } else if (hasData) {
                rs->Edit();
            } else {
                rs->Delete();
                return;
            }
            grid.SetRow(j);
            for (int c = 2; c <= grid.MaxCols(); ++c)
                if (columns->HasField(c))
                    columns->Save(c, *rs, true);
            rs->Update();
        });
        ++cannedProcessed;
    }
    rs->Close();
    if (guard.Cancelled())
        return;

    const bool formMode = formNumber != 0;
    // All entries have captions, so the form has no free rows to save.
    if (formMode && j >= entries.size())
        return;
    // Must agree with the offset in LoadSS. With 3 canned rows and a description, j is 4 and the
    // first free row is 6; a different offset would save the description as data or miss a row.
    const int descriptionOffset = !GridDescription(grid).isEmpty() && cannedProcessed > 0 ? 2 : 0;
    const qint32 freeGroupId = formMode ? entries[j].GroupID : 0;
    const QString freeGroupName = formMode ? entries[j].GroupName : QString();

    std::shared_ptr<Recordset> free;
    guard(40, [&] {
        // The group condition is appended with AND, so in form mode the selection text has to end
        // in a WHERE condition.
        free = CurrentDatabase().OpenRecordset(
            formMode ? selection + QStringLiteral(" AND [Group ID] = ") + QString::number(freeGroupId) : selection,
            dbOpenDynaset, parameters);
    });
    if (!free)
        return;
    // When column 1 is bound to no field, its text alone does not make a row worth a record.
    const int startColumn = columns->HasField(1) ? 1 : 2;
    // Free rows meet the records by position: the k-th row with data
    // rewrites the k-th record still there; an empty row deletes its record.
    for (int r = (formMode ? j : 1) + descriptionOffset; r <= grid.MaxRows() && !guard.Cancelled(); ++r) {
        guard(50, [&] {
            // With records A, B and C and rows of data, blank, data, A is rewritten, B deleted and
            // C rewritten. Further rows with data find no record left and add new ones.
            if (TestSSBlock(grid, r, startColumn, r)) {
                if (free->Eof()) {
                    free->AddNew();
                    // The group fields are filled in only for a table whose first field is the
                    // group name; other tables may not have them.
                    if (free->FieldCount() > 0 && free->Fields(0).Name() == GroupNameField) {
                        free->setValue(GroupIdField, Variant(freeGroupId));
                        free->setValue(GroupNameField, Variant(freeGroupName));
                    }
                    SetCriteriaFields(*free, pairs, parameters);
                } else {
                    free->Edit();
                }
                grid.SetRow(r);
                for (int c = 1; c <= grid.MaxCols(); ++c)
                    if (columns->HasField(c))
                        columns->Save(c, *free, false);
                free->Update();
            } else if (!free->Eof()) {
                free->Delete();
            }
        });
        // A step of its own, so the records move on with the rows even when saving a row failed.
        // It also leaves a record just deleted, which stays current until the next move.
        guard(60, [&] {
            if (!free->Eof())
                free->MoveNext();
        });
    }
    // Records beyond the last grid row have no row any more and are deleted.
    guard(70, [&] {
        for (; !free->Eof(); free->MoveNext())
            free->Delete();
    });
    free->Close();
}
