/*
 * Sizes, sets up, clears, tests, totals and marks blocks of cells in a Spread grid. Everything
 * works through the grid's own current cell (Row, Col) and block (Row2, Col2), which these
 * routines move and mostly do not restore, so a caller has to set Row and Col again before it
 * addresses a cell. Set-up follows one order: select the block, switch BlockMode on, change
 * properties, switch it off. Heights are converted between twips, pixels and the grid's own units.
 * Grid rows and columns count from 1 with 0 as the header, while the inherited Qt calls count from
 * 0, hence the "- 1" in the fitting routines.
 */
#include "PLGlobal/clientdata/SpreadRoutines.h"

#include "PLGlobal/clientdata/Resources.h"
#include "platform/spread/Spread.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbFunctions.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <utility>

namespace SpreadRoutines {

namespace {

const QColor White(255, 255, 255);
const QColor PaleYellow(255, 255, 128);
const QColor DarkBlue(0, 0, 128);

// Row and Col double as the current cell for later single-cell calls. Property changes reach the
// whole block only while BlockMode is on, which is left to the caller.
void SelectBlock(Spread &grid, int row, int col, int row2, int col2)
{
    grid.SetRow(row);
    grid.SetCol(col);
    grid.SetRow2(row2);
    grid.SetCol2(col2);
}

// The header height h0 and the first data row's height h1, in pixels.
struct RowPixels {
    double tpp;
    double header;
    double row;
};

// A hidden row 1 is passed over and row 2 measured in its place. The check leaves the grid's Row
// at 1.
RowPixels MeasureRows(Spread &grid)
{
    const int tpp = grid.TwipsPerPixelY();
    const double k = Spread::HeightUnitPixels(tpp);
    int firstRow = 1;
    if (grid.MaxRows() >= 1) {
        grid.SetRow(1);
        if (grid.RowHidden())
            firstRow = 2;
    }
    return {double(tpp), grid.RowHeight(0) * k, grid.RowHeight(firstRow) * k};
}

// "2,7" becomes ",2,7,"; an empty list stays empty.
QString WrapList(const QString &list) { return list.isEmpty() ? QString() : QLatin1Char(',') + list + QLatin1Char(','); }

// The commas on both sides keep row 2 from matching inside "12". Lists must be written without
// spaces: in "2, 7" row 7 is not found.
bool Listed(const QString &wrapped, int row)
{
    return !wrapped.isEmpty() && wrapped.contains(QLatin1Char(',') + QString::number(row) + QLatin1Char(','));
}

struct ColumnPair {
    int current;
    int prior;
};

// The pairs of a "3/4,5/6" list whose numbers are both 1 or more.
QList<ColumnPair> ColumnPairs(const QString &colString)
{
    QList<ColumnPair> pairs;
    const QStringList items = colString.split(QLatin1Char(','));
    for (const QString &item : items) {
        const int slash = item.indexOf(QLatin1Char('/'));
        // "3/4" gives current 3 and prior 4. An item without a slash gets prior 0 and is therefore
        // left out.
        const int current = int(Val(slash < 0 ? item : item.left(slash)));
        const int prior = slash < 0 ? 0 : int(Val(item.mid(slash + 1)));
        if (current >= 1 && prior >= 1)
            pairs.append({current, prior});
    }
    return pairs;
}

} // namespace

// Twips become pixels, 2 pixels are taken off, and the rest is divided by the pixels of one height
// unit. At 15 twips per pixel, 330 twips are 22 pixels, of which 20 are converted.
float HeaderHeightFromHeight(Spread &grid, int height)
{
    const int tpp = grid.TwipsPerPixelY();
    return float((double(height) / tpp - 2) / Spread::HeightUnitPixels(tpp));
}

// Each row costs its height plus 1 pixel, besides the header and 2 fixed pixels. With 15 twips per
// pixel, a 20-pixel header and 16-pixel rows, 1605 twips are 107 pixels, and (107 - 22) / 17 gives
// 5 rows. A height too small for the header gives a negative count.
int HeightToRows(Spread &grid, int height)
{
    const RowPixels px = MeasureRows(grid);
    return int(std::floor((height / px.tpp - px.header - 2) / (px.row + 1)));
}

// The inverse of HeightToRows, so the two formulas must change together: 5 rows of 16 pixels under
// a 20-pixel header are 107 pixels, or 1605 twips at 15 per pixel.
int RowsToHeight(Spread &grid, int rows)
{
    const RowPixels px = MeasureRows(grid);
    return int(std::nearbyint(((px.row + 1) * rows + px.header + 2) * px.tpp));
}

// The meaning of `other` depends on the kind: the longest text for an edit cell, the limit for a
// number, the mask, the list of choices, or the last row of a lock. BlockMode is on throughout, so
// each setter acts on the whole block, and it is switched off on the way out.
void FormatSS(Spread &grid, int cellType, int firstRow, int startCol, int endCol, const std::optional<Variant> &other)
{
    SelectBlock(grid, firstRow, startCol, grid.MaxRows(), endCol);
    grid.SetBlockMode(true);
    switch (cellType) {
    case CellTypeDate:
        grid.SetCellType(CellTypeDate);
        grid.SetTypeDateFormat(2);
        grid.SetTypeDateCentury(false);
        grid.SetTypeDateMin(QStringLiteral("01011800"));
        grid.SetTypeDateMax(QStringLiteral("12312100"));
        grid.SetTypeHAlign(HAlignCenter);
        break;
    case CellTypeEdit:
        grid.SetCellType(CellTypeEdit);
        grid.SetTypeHAlign(HAlignLeft);
        grid.SetTypeMaxEditLen(other ? CInt(*other) : 76);
        break;
    case CellTypeFloat:
        grid.SetCellType(CellTypeFloat);
        grid.SetTypeHAlign(HAlignRight);
        // The limit's text carries three settings. "-999.99" gives a maximum of 999.99, two
        // decimals (the characters after the point) and, because of the minus sign, no thousands
        // separator. An absent, blank or non-numeric limit takes the defaults below.
        if (other && !other->isEmpty() && IsNumeric(*other) && !CStr(*other).trimmed().isEmpty()) {
            const double limit = CDbl(*other);
            const QString text = CStr(*other);
            const int point = text.indexOf(QLatin1Char('.'));
            grid.SetTypeFloatSeparator(limit >= 0);
            grid.SetTypeFloatMax(std::fabs(limit));
            grid.SetTypeFloatDecimalPlaces(point < 0 ? 0 : int(text.size() - point - 1));
            grid.SetTypeFloatMin(0);
        } else {
            grid.SetTypeFloatDecimalPlaces(0);
            grid.SetTypeFloatMax(999999999);
            grid.SetTypeFloatSeparator(true);
        }
        break;
    case CellTypePic:
        grid.SetCellType(CellTypePic);
        grid.SetTypePicMask(other ? CStr(*other) : QStringLiteral("99//99//99"));
        grid.SetTypeHAlign(HAlignCenter);
        break;
    case CellTypeComboBox:
        grid.SetCellType(CellTypeComboBox);
        grid.SetTypeComboBoxEditable(false);
        grid.SetButtonDrawMode(1);
        grid.SetTypeComboBoxPersons(false);
        if (other)
            grid.SetTypeComboBoxList(CStr(*other));
        break;
    case CellTypeCheckBox:
        grid.SetCellType(CellTypeCheckBox);
        break;
    case LockedCells:
        // Shortens the block from MaxRows to the given row. LoadSS passes the same row as firstRow
        // and here to lock just that one.
        if (other)
            grid.SetRow2(CInt(*other));
        grid.SetLock(true);
        grid.SetProtect(true);
        grid.SetCursorType(Spread::CursorTypeLockedCell);
        grid.SetCursorStyle(Spread::CursorStyleUserDefined);
        grid.SetCursorIcon(Resources::Picture(Resources::LibraryIcon));
        grid.SetForeColor(DarkBlue);
        break;
    default:
        break;
    }
    grid.SetBlockMode(false);
}

void FormatPersons(Spread &grid, int firstRow, int col, const QString &items)
{
    FormatSS(grid, CellTypeComboBox, firstRow, col, col, Variant(items));
    // FormatSS turns the persons setting off for each drop-down and ends block mode, so the block
    // is selected again and the setting switched on afterwards. The reverse order would lose it.
    SelectBlock(grid, firstRow, col, grid.MaxRows(), col);
    grid.SetBlockMode(true);
    grid.SetTypeComboBoxPersons(true);
    grid.SetBlockMode(false);
}

// Moving to or past the last row adds rows; moving up trims empty ones; any other move changes no
// row count. With curRow 0 and a newRow of 0 or more the call can only add, which is how LoadSS
// makes room.
void AdjustRowCount(Spread &grid, qint32 curRow, qint32 newRow, int minRows)
{
    // The cell the cursor is leaving becomes the current cell, so that the blanking of a zero acts
    // on it.
    grid.SetRow(grid.ActiveRow());
    grid.SetCol(grid.ActiveCol());
    // A zero shows as blank; an entry the cell does not read (its Value
    // Empty) is no zero: it stays as typed for the cell's check.
    if (const Variant value = grid.Value(); grid.CellType() == CellTypeFloat && !value.isEmpty() && CDbl(value) == 0)
        grid.SetText(QString());

    if (newRow >= grid.MaxRows()) {
        // Runs until a row exists below newRow: with 5 rows and newRow 5 one row is added, making
        // 6. Each new row is filled by copying the row above it.
        while (grid.MaxRows() <= newRow) {
            grid.SetMaxRows(grid.MaxRows() + 1);
            SelectBlock(grid, grid.MaxRows() - 1, 1, grid.MaxRows() - 1, grid.MaxCols());
            grid.SetDestCol(1);
            grid.SetDestRow(grid.MaxRows());
            grid.SetAction(Spread::ActionCopyRange);
        }
        return;
    }
    if (newRow >= curRow)
        return;

    // Rows before `start` are kept unread. With minRows 5, newRow 2 and 9 rows, the search covers
    // rows 8 down to 5; if all are empty, rows 5 to 8 are deleted and 5 rows stay. If row 7 holds
    // data, 8 rows stay.
    const int start = newRow + 1 > minRows ? newRow + 1 : minRows;
    int lastFilled = start - 1;
    for (int r = grid.MaxRows() - 1; r >= start; --r) {
        bool filled = false;
        grid.SetRow(r);
        // Column 0 is read too, so text in the row header makes a row count as filled. Hidden
        // columns from 1 up do not count.
        for (int c = 0; c <= grid.MaxCols() && !filled; ++c) {
            grid.SetCol(c);
            if (c > 0 && grid.ColHidden())
                continue;
            // A button cell is judged by its picture, not its text: without a picture it counts as
            // filled.
            if (c > 0 && grid.CellType() == CellTypeButton)
                filled = grid.TypeButtonPicture().isNull();
            else
                filled = !grid.Text().isEmpty();
        }
        if (filled) {
            lastFilled = r;
            break;
        }
    }
    if (lastFilled < grid.MaxRows() - 1) {
        grid.SetBlockMode(true);
        SelectBlock(grid, lastFilled + 1, 1, grid.MaxRows() - 1, grid.MaxCols());
        grid.SetAction(Spread::ActionDeleteRow);
        grid.SetBlockMode(false);
        grid.SetMaxRows(lastFilled + 1);
    }
}

// Only text and background colour are reset; cell types stay as set up. A minRows of 0 keeps the
// row count, while a larger value becomes the new count outright.
bool ClearSSData(Spread &grid, int firstRow, int firstCol, int lastCol, int minRows, bool showPrompt)
{
    if (showPrompt &&
        MsgBox(QStringLiteral("Are you sure you want to remove all the data in this spreadsheet?"),
               vbYesNo | vbQuestion | vbDefaultButton2) == vbNo)
        return false;
    SelectBlock(grid, firstRow, firstCol, grid.MaxRows(), lastCol);
    grid.SetBlockMode(true);
    grid.SetAction(Spread::ActionClearText);
    grid.SetBackColor(White);
    grid.SetBlockMode(false);
    if (minRows > 0)
        grid.SetMaxRows(minRows);
    grid.SetTopRow(0);
    return true;
}

bool TestSSBlock(Spread &grid, int startRow, int startCol, const std::optional<int> &endRow,
                 const std::optional<int> &endCol)
{
    const int lastRow = endRow.value_or(grid.MaxRows());
    const int lastCol = endCol.value_or(grid.MaxCols());
    SelectBlock(grid, startRow, startCol, lastRow, lastCol);
    // The cells that Clip would join, read one by one up to the first with
    // text: a block's first cells usually answer.
    const auto span = [](int first, int last, int count) {
        // An end of -1 means the rest of the axis: the range runs to the last row or column, from
        // 1 if the start is -1 too.
        if (first == -1 || last == -1)
            return std::pair{std::max(first == -1 ? 1 : first, 0), count};
        // Swapped ends are put in order and cut to the grid: 5 and 2 in a grid of 10 rows give
        // rows 2 to 5.
        return std::pair{std::max(std::min(first, last), 0), std::min(std::max(first, last), count)};
    };
    const auto [row1, row2] = span(startRow, lastRow, grid.MaxRows());
    const auto [col1, col2] = span(startCol, lastCol, grid.MaxCols());
    bool found = false;
    for (int r = row1; r <= row2 && !found; ++r) {
        grid.SetRow(r);
        for (int c = col1; c <= col2 && !found; ++c) {
            grid.SetCol(c);
            const QString text = grid.Text();
            // Tabs and line breaks alone do not count as text, but a blank does.
            found = std::any_of(text.cbegin(), text.cend(),
                                [](QChar ch) { return ch != u'\t' && ch != u'\r' && ch != u'\n'; });
        }
    }
    // The current cell goes back to the start of the block, wherever the search stopped.
    grid.SetRow(startRow);
    grid.SetCol(startCol);
    return found;
}

// A row in onlyRows is added and the other two lists are then not consulted. Without onlyRows,
// subtractRows goes before ignoreRows, so a row named in both is subtracted.
Currency GetSSTotal(Spread &grid, const QString &columns, const QString &ignoreRows, const QString &subtractRows,
                    const QString &onlyRows)
{
    const QString ignore = WrapList(ignoreRows);
    const QString subtract = WrapList(subtractRows);
    const QString only = WrapList(onlyRows);
    Currency total;
    const QStringList columnList = columns.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &column : columnList) {
        const int col = int(Val(column));
        SelectBlock(grid, 1, col, grid.MaxRows(), col);
        // The column is read in one piece, with a line for each row from row 1, which is why the
        // row number is the index plus 1.
        const QString clip = grid.Clip();
        if (clip.isEmpty())
            continue;
        const QStringList values = clip.split(QLatin1String("\r\n"));
        for (int i = 0; i < values.size(); ++i) {
            const int row = i + 1;
            const QString &text = values.at(i);
            // The leading zero turns a blank cell into "0" and leaves "12" at 12. Negative text is
            // taken as it is, since "0-5" would not be a number.
            const Currency value =
                CCur(Variant(text.startsWith(QLatin1Char('-')) ? text : QLatin1Char('0') + text));
            if (!only.isEmpty()) {
                if (Listed(only, row))
                    total = total + value;
            } else if (Listed(subtract, row)) {
                total = total - value;
            } else if (!Listed(ignore, row)) {
                total = total + value;
            }
        }
    }
    return total;
}

// The first pair whose current column is `col` decides, even if its prior cell is blank. A column
// without a pair gives an empty string, and the grid's current cell is left on the prior-year
// column when a pair is found.
QString GetSSPriorData(Spread &grid, const QString &colString, qint32 row, qint32 col)
{
    for (const ColumnPair &pair : ColumnPairs(colString)) {
        if (pair.current != col)
            continue;
        grid.SetRow(row);
        grid.SetCol(pair.prior);
        const QString text = grid.Text();
        if (text.trimmed().isEmpty())
            return QString();
        return IsNumeric(Variant(text)) ? Format(Variant(CDbl(Variant(text))), QStringLiteral("#,###"))
                                        : Format(Variant(text), QStringLiteral("#,###"));
    }
    return QString();
}

bool MarkSSPriorData(Spread &grid, const QString &colString)
{
    // Without pairs this acts as a reset: every cell, headers included, turns white.
    if (colString.isEmpty()) {
        SelectBlock(grid, 0, 0, grid.MaxRows(), grid.MaxCols());
        grid.SetBlockMode(true);
        grid.SetBackColor(White);
        grid.SetBlockMode(false);
        return false;
    }
    bool marked = false;
    for (const ColumnPair &pair : ColumnPairs(colString)) {
        for (int r = 1; r <= grid.MaxRows(); ++r) {
            grid.SetRow(r);
            // Hidden rows keep the colour they have and do not count towards the result.
            if (grid.RowHidden())
                continue;
            grid.SetCol(pair.prior);
            const bool hasPrior = !grid.Text().isEmpty();
            grid.SetCol(pair.current);
            // Cells without prior data are set back to white, so calling this again removes marks
            // that no longer apply.
            grid.SetBackColor(hasPrior ? PaleYellow : White);
            marked = marked || hasPrior;
        }
    }
    return marked;
}

// Column captions show whole: a column is widened to its caption's longest
// word, the caption wraps within the column, and the header row is made as
// high as the most lines need.
bool FitRowsToText(Spread &grid, int col, int firstRow, int lastRow)
{
    if (col < 1 || col > grid.MaxCols())
        return false;
    const QFontMetrics metrics(grid.font());
    const int hMargin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const int vMargin = grid.style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, &grid);
    // The width left for text: a 100-pixel column with a grid line and margins of 3 leaves 100 - 1
    // - 6 = 93 pixels.
    const int room = grid.columnWidth(col - 1) - (grid.showGrid() ? 1 : 0) - 2 * hMargin;
    const double unit = Spread::HeightUnitPixels(grid.TwipsPerPixelY());
    bool grew = false;
    for (int r = std::max(1, firstRow); r <= std::min(lastRow, grid.MaxRows()); ++r) {
        grid.SetRow(r);
        grid.SetCol(col);
        const QString text = grid.Text();
        // Text that fits on one line needs no growth, and a column with no room at all cannot be
        // wrapped in.
        if (room <= 0 || metrics.horizontalAdvance(text) <= room)
            continue;
        // The rectangle's great height leaves wrapping bounded by the width alone, so the height
        // returned is that of all the lines.
        const int needed =
            metrics.boundingRect(QRect(0, 0, room, 100000), Qt::AlignLeft | Qt::TextWordWrap, text).height() + 2 * vMargin + 2;
        // Rows only grow here; a row already high enough keeps its height, even after its text got
        // shorter.
        if (needed > grid.rowHeight(r - 1)) {
            // Rounded up to whole units, since rounding down could cut off the last line.
            grid.SetRowHeight(r, std::ceil(needed / unit));
            grew = true;
        }
    }
    return grew;
}

void FitHeaders(Spread &grid)
{
    QHeaderView *header = grid.horizontalHeader();
    // Wrapping and no elision go together: a caption too wide for one line breaks between words
    // and is not shortened with dots.
    header->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
    header->setTextElideMode(Qt::ElideNone);
    // Measured bold: the active column's caption is drawn bold.
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    const double unit = Spread::WidthUnitPixels(grid.TwipsPerPixelX());
    int textHeight = 0;
    for (int c = 1; c <= grid.MaxCols(); ++c) {
        if (grid.isColumnHidden(c - 1))
            continue;
        grid.SetRow(0);
        grid.SetCol(c);
        const QString caption = grid.Text();
        int longestWord = 0;
        for (const QString &word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
        // A single word cannot be wrapped, so the longest one sets the least width. Columns are
        // widened but not narrowed.
        if (longestWord + margin > grid.columnWidth(c - 1))
            grid.SetColWidth(c, std::ceil((longestWord + margin - 1) / unit));
        // Measured after the widening above, because the column's final width decides how many
        // lines the caption takes.
        const QRect lines = metrics.boundingRect(QRect(0, 0, grid.columnWidth(c - 1) - margin, 10000),
                                                 Qt::AlignCenter | Qt::TextWordWrap, caption);
        textHeight = std::max(textHeight, lines.height());
    }
    // The tallest caption among the visible columns sets the one header height, which is raised
    // but not lowered.
    const int needed = textHeight + margin + 2;
    if (needed > header->height())
        grid.SetRowHeight(0, std::ceil(needed / Spread::HeightUnitPixels(grid.TwipsPerPixelY())));
}

} // namespace SpreadRoutines
