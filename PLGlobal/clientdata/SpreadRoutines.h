#pragma once

#include "platform/values/Currency.h"
#include "platform/values/Variant.h"

#include <QString>

#include <optional>

class Spread;

// The routines every spreadsheet grid of the organizer shares: sizes in
// rows and twips, setting up blocks of cells, one empty row below the data,
// clearing and testing blocks, column totals, prior-year columns and the
// check of the cell the user leaves. Grid errors reach the caller.
namespace SpreadRoutines {

// The cell kind of FormatSS that locks a block.
constexpr int LockedCells = 256;

// Header-row height in grid units for a window height in twips.
float HeaderHeightFromHeight(Spread &grid, int height);
// Whole data rows below the header that fit a height in twips.
int HeightToRows(Spread &grid, int height);
// Height in twips of that many data rows and the header.
int RowsToHeight(Spread &grid, int rows);

// Sets up rows firstRow..MaxRows (..other for the lock) of columns
// startCol..endCol as one kind: 0 date, 1 text, 2 number, 4 picture mask,
// 8 drop-down list, 10 check box, 256 locked; other codes only select.
void FormatSS(Spread &grid, int cellType, int firstRow, int startCol, int endCol,
              const std::optional<Variant> &other = std::nullopt);

// Sets up rows firstRow..MaxRows of column col as a list of people: the
// blank entry, then the taxpayer, the spouse and joint (`items`:
// CClientData::TSJ), which T, S and J choose.
void FormatPersons(Spread &grid, int firstRow, int col, const QString &items);

// Keeps one empty row below the data as the cursor moves from curRow to
// newRow, and never fewer than minRows rows.
void AdjustRowCount(Spread &grid, qint32 curRow, qint32 newRow, int minRows);
// Column captions show whole: a column is widened to its caption's longest
// word, the caption wraps within the column, and the header row is made as
// high as the most lines need.
void FitHeaders(Spread &grid);
// Rows firstRow..lastRow grow so that the text of column `col` wraps whole
// within the cell (its column less the grid line and the text margins);
// True when a row grew.
bool FitRowsToText(Spread &grid, int col, int firstRow, int lastRow);

// Empties columns firstCol..lastCol from firstRow down, after asking when
// showPrompt; False when the user said No.
bool ClearSSData(Spread &grid, int firstRow, int firstCol, int lastCol, int minRows, bool showPrompt = true);

// True when a cell of the block holds any text.
bool TestSSBlock(Spread &grid, int startRow, int startCol, const std::optional<int> &endRow = std::nullopt,
                 const std::optional<int> &endCol = std::nullopt);

// The sum of the columns ("2,4,6") over the rows: OnlyRows alone when given,
// else every row but IgnoreRows, with SubtractRows counted negatively.
Currency GetSSTotal(Spread &grid, const QString &columns, const QString &ignoreRows = QString(),
                    const QString &subtractRows = QString(), const QString &onlyRows = QString());

// The prior-year amount of a cell, formatted "#,###"; colString pairs
// current and prior-year columns ("3/4,5/6").
QString GetSSPriorData(Spread &grid, const QString &colString, qint32 row, qint32 col);
// Marks the current cells whose prior-year twin holds data; True when any.
bool MarkSSPriorData(Spread &grid, const QString &colString);

// Judges and tidies the active cell, showing nothing: the refusal's
// message, empty when the cell is valid. The grid keeps the verdict with
// its message (Spread::CellRefused), so that a refused cell is never stored
// and the entry gate tells why.
QString JudgeCell(Spread &grid);

// Checks and tidies the active cell; True when it showed a message (the
// cell is not valid and the cursor is to stay). The grid keeps the verdict
// (Spread::CellRefused), so that a refused cell is never stored, as told:
// a window's LeaveCell handler that calls it has the refusal told once.
bool ValidateCell(Spread &grid);

// The cursor leaving the cell (row) for a cell of newRow (-1: for no cell),
// the one rule of every grid: an invalid cell (JudgeCell) keeps the cursor
// and sets *cancel, without a word (the entry gate tells it); a valid one
// lets it go and, with minRows above 0, keeps one empty row below the data
// (AdjustRowCount). True when the cursor may go.
bool LeaveCell(Spread &grid, qint32 row, qint32 newRow, int minRows, bool *cancel);

} // namespace SpreadRoutines
