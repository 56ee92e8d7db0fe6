// Grids that list the rows of one or more groups of a form table as one
// plain list from row 1; added rows go to one group the caller names. The
// interest and dividend grids keep the notes of their rows in step.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/GridColumns.h"
#include "PLGlobal/clientdata/RetryingSteps.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/clientdata/SpreadRoutines.h"
#include "platform/dao/Database.h"
#include "platform/spread/QuietCells.h"
#include "platform/spread/Spread.h"

namespace {

// Row notes live under [Category #] 4, [Panel #] 1 at the note base plus
// the row's position: 2 for the interest grid, 10000 for the dividend grid,
// none for every other grid.
int NoteBase(int formNumber, const QString &groupNames)
{
    // The whole groupNames text is compared, so a tab-separated list gets no notes even when the
    // interest group is one of its names.
    if (formNumber == 152 && groupNames.compare(QLatin1String("Interest Income"), Qt::CaseInsensitive) == 0)
        return 2;
    if (formNumber == 153 && groupNames.compare(QLatin1String("Dividend Income"), Qt::CaseInsensitive) == 0)
        return 10000;
    return 0;
}

} // namespace

// Fills the grid from a snapshot, the nth record going to row n, and returns 0 on every path.
// SaveSSWithAlias pairs rows and records by that position, so both must be called with the same
// groups, criteria and fields.
int CClientData::LoadSSWithAlias(Spread *objSpread, int formNumber, const QString &groupNames,
                                 const QString &fields, const QString &otherCriteria,
                                 const QList<Variant> &parameters)
{
    BusyScope busy;
    if (!FormAndGroupsAgree(formNumber, groupNames))
        return 0;
    RetryingSteps step(QStringLiteral("LoadSSWithAlias"));
    Spread &grid = *objSpread;
    const QuietCells quiet(grid);
    // Optional because it is built inside a step; when that step ends without building it, the
    // test before the loop returns with nothing loaded.
    std::optional<GridColumns> columns;
    step(10, [&] { columns.emplace(grid, fields, IsMarried()); });
    std::shared_ptr<Recordset> rs;
    step(20, [&] {
        rs = CurrentDatabase().OpenRecordset(GridSelection(FormTableName(formNumber), groupNames, otherCriteria),
                                             dbOpenSnapshot, parameters);
    });
    if (!rs || !columns)
        return 0;
    int row = 1;
    for (; !rs->Eof(); rs->MoveNext(), ++row) {
        step(30, [&] { SpreadRoutines::AdjustRowCount(grid, 0, row, 0); });
        for (int c = 1; c <= grid.MaxCols(); ++c)
            if (columns->HasField(c))
                step(40, [&] {
                    // Load is given only the column and the recordset, so the row has to be set on
                    // the grid first.
                    grid.SetRow(row);
                    columns->Load(c, *rs);
                });
    }
    rs->Close();
    return 0;
}

// Walks grid rows and records side by side: row r rewrites or deletes the rth record, and rows
// beyond the last record add new ones. With records A, B, C and row 2 emptied, A is rewritten from
// row 1, B is deleted and C is rewritten from row 3.
void CClientData::SaveSSWithAlias(Spread *objSpread, int formNumber, const QString &groupNames,
                                  const QString &fields, int otherGroupID, const QString &otherCriteria,
                                  const QList<Variant> &parameters)
{
    BusyScope busy;
    GuardedSteps guard(QStringLiteral("SaveSSWithAlias"));
    Spread &grid = *objSpread;
    QList<CriteriaPair> pairs;
    qint32 defaultGroup = 0;
    std::optional<GridColumns> columns;
    // The parsed criteria are kept for added rows, which must carry the same field values for the
    // selection to find them at the next load.
    guard(10, [&] {
        ParseCriteria(otherCriteria, pairs);
        std::int16_t alias = 0;
        QVector<FormInfoEntry> entries;
        defaultGroup = FindFormInfo(std::int16_t(formNumber), alias, entries, groupNames, true);
        columns.emplace(grid, fields, IsMarried());
    });
    QString rest = groupNames;
    const QString firstGroup = StringUtilities::SplitAtDelimiter(rest, QStringLiteral("\t"));
    std::shared_ptr<Recordset> rs;
    guard(20, [&] {
        rs = CurrentDatabase().OpenRecordset(GridSelection(FormTableName(formNumber), groupNames, otherCriteria),
                                             dbOpenDynaset, parameters);
    });
    if (!rs || !columns)
        return;

    const int noteBase = NoteBase(formNumber, groupNames);
    int removedRun = 0;
    int removedTotal = 0;
    // The loop makes one pass beyond MaxRows, with hasData false, so that a run of emptied rows at
    // the very bottom still has its notes removed before the break.
    for (int r = 1; !guard.Cancelled(); ++r) {
        bool hasData = false;
        if (r <= grid.MaxRows())
            guard(30, [&] { hasData = SpreadRoutines::TestSSBlock(grid, r, 1, r); });
        // A run of emptied rows ends: its notes go, later notes move up.
        if (removedRun != 0 && (r > grid.MaxRows() || hasData) && noteBase != 0) {
            // The note of row r is numbered base plus r, less the rows already taken out. Interest
            // grid, rows 3 and 4 emptied, row 5 filled: end is 5 - 0 + 2 = 7, notes 5 and 6 are
            // deleted, and row 5's note moves from 7 to 5. If row 7 is empty too, end at row 8 is
            // 8 - 2 + 2 = 8 and note 7 goes.
            const int end = r - removedTotal + noteBase;
            guard(40, [&] {
                CurrentDatabase().Execute(
                    QStringLiteral("DELETE * FROM [Notes] WHERE [Category #] = 4 AND [Panel #] = 1 AND "
                                   "[Detail #] >= ? AND [Detail #] < ?"),
                    {Variant(end - removedRun), Variant(end)});
                // Runs after the delete, so the numbers the later notes move to are free. For
                // interest the upper bound is 2 + 9998 = 10000, which keeps the dividend notes,
                // starting at 10001, from being shifted.
                CurrentDatabase().Execute(
                    QStringLiteral("UPDATE [Notes] SET [Detail #] = [Detail #] - ? WHERE [Category #] = 4 AND "
                                   "[Panel #] = 1 AND [Detail #] >= ? AND [Detail #] < ?"),
                    {Variant(removedRun), Variant(end), Variant(noteBase + 9998)});
            });
            removedTotal += removedRun;
            removedRun = 0;
        }
        if (r > grid.MaxRows())
            break;
        guard(50, [&] {
            if (hasData) {
                if (rs->Eof()) {
                    rs->AddNew();
                    // A caller's group of 0 means the group looked up from groupNames. The name
                    // stored beside it is the first of the list in either case.
                    rs->setValue(QStringLiteral("Group ID"), Variant(otherGroupID != 0 ? otherGroupID : defaultGroup));
                    rs->setValue(QStringLiteral("Group Name"), Variant(firstGroup));
                    SetCriteriaFields(*rs, pairs, parameters);
                } else {
                    rs->Edit();
                }
                grid.SetRow(r);
                for (int c = 1; c <= grid.MaxCols(); ++c)
                    if (columns->HasField(c))
                        columns->Save(c, *rs, false);
                rs->Update();
            } else {
                // Counted even when the row has no record, because notes follow the grid row and
                // not the record.
                ++removedRun;
                if (!rs->Eof())
                    rs->Delete();
            }
        });
        // Moves on after a rewrite and after a delete alike, which keeps record and row numbers in
        // step; at the end of the records it stays there, and further filled rows are added.
        guard(60, [&] {
            if (!rs->Eof())
                rs->MoveNext();
        });
    }
    // Records that remain have no grid row any more: with five records and three rows, the last
    // two are deleted here.
    guard(70, [&] {
        for (; !rs->Eof(); rs->MoveNext())
            rs->Delete();
    });
    rs->Close();
}
