// The grid routines as members of the root object.

#include "PLGlobal/utilities/Utilities.h"

#include "PLGlobal/clientdata/SpreadRoutines.h"
#include "platform/spread/Spread.h"
#include "platform/values/VbError.h"

namespace {

// Turns the plain object a caller passes into the Spread that the routines take by reference. The
// cast gives null both for a null pointer and for an object of another class, so either one raises
// error 13 here. The grid is only borrowed; nothing in these members keeps or deletes it.
Spread &Grid(QObject *objSpread)
{
    auto *grid = qobject_cast<Spread *>(objSpread);
    if (!grid)
        throw VbError(13, QStringLiteral("Type mismatch"));
    return *grid;
}

} // namespace

// Like the members below, this only converts the grid and forwards. Grid() runs while the
// arguments are being evaluated, so a wrong object throws before the routine is entered and
// nothing has been changed.
float Utilities::HeaderHeightFromHeight(QObject *objSpread, int height)
{
    return SpreadRoutines::HeaderHeightFromHeight(Grid(objSpread), height);
}

int Utilities::HeightToRows(QObject *objSpread, int height)
{
    return SpreadRoutines::HeightToRows(Grid(objSpread), height);
}

int Utilities::RowsToHeight(QObject *objSpread, int rows) { return SpreadRoutines::RowsToHeight(Grid(objSpread), rows); }

void Utilities::FormatSS(QObject *objSpread, int cellType, int firstRow, int startCol, int endCol,
                         const std::optional<Variant> &other)
{
    SpreadRoutines::FormatSS(Grid(objSpread), cellType, firstRow, startCol, endCol, other);
}

void Utilities::AdjustRowCount(QObject *objSpread, qint32 curRow, qint32 newRow, int minRows)
{
    SpreadRoutines::AdjustRowCount(Grid(objSpread), curRow, newRow, minRows);
}

bool Utilities::ClearSSData(QObject *objSpread, int firstRow, int firstCol, int lastCol, int minRows,
                            bool showPrompt)
{
    return SpreadRoutines::ClearSSData(Grid(objSpread), firstRow, firstCol, lastCol, minRows, showPrompt);
}

// An omitted endRow or endCol is passed on still empty, so the routine decides what a missing end
// means; no default is filled in here.
bool Utilities::TestSSBlock(QObject *objSpread, int startRow, int startCol, const std::optional<int> &endRow,
                            const std::optional<int> &endCol)
{
    return SpreadRoutines::TestSSBlock(Grid(objSpread), startRow, startCol, endRow, endCol);
}

Currency Utilities::GetSSTotal(QObject *objSpread, const QString &columns, const QString &ignoreRows,
                               const QString &subtractRows, const QString &onlyRows)
{
    return SpreadRoutines::GetSSTotal(Grid(objSpread), columns, ignoreRows, subtractRows, onlyRows);
}

QString Utilities::GetSSPriorData(QObject *objSpread, const QString &colString, qint32 row, qint32 col)
{
    return SpreadRoutines::GetSSPriorData(Grid(objSpread), colString, row, col);
}

bool Utilities::MarkSSPriorData(QObject *objSpread, const QString &colString)
{
    return SpreadRoutines::MarkSSPriorData(Grid(objSpread), colString);
}

bool Utilities::ValidateCell(QObject *objSpread) { return SpreadRoutines::ValidateCell(Grid(objSpread)); }


// The caller's own cancel pointer is handed through, so a refusal written by the routine lands
// directly in the caller's variable.
bool Utilities::LeaveCell(QObject *objSpread, qint32 row, qint32 newRow, int minRows, bool *cancel)
{
    return SpreadRoutines::LeaveCell(Grid(objSpread), row, newRow, minRows, cancel);
}
