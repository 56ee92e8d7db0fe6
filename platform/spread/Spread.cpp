/*
 * Puts a spreadsheet interface with one-based addresses over QTableWidget: row 0 and column 0 mean
 * the headers, -1 means all rows or all columns. The address is set first; a getter such as Text
 * then reads the one cell at m_row and m_col, while a setter such as SetText goes through
 * forEachAddressed, which widens to m_row2 and m_col2 in block mode. Cells are made on demand by
 * ensureCell, and a missing one reads as SpreadCell's defaults. Sizes are kept in units, with the
 * header in slot 0, and turned into pixels by applyRowHeight and applyColWidth.
 */
#include "platform/spread/Spread.h"

#include "platform/spread/SpreadCell.h"
#include "platform/spread/SpreadDelegate.h"
#include "platform/spread/SpreadGate.h"
#include "platform/ui/EntryGate.h"
#include "platform/values/VbError.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double DefaultRowUnits = 12;
constexpr double DefaultColUnits = 9;
constexpr double DefaultHeaderUnits = 12;
constexpr double DefaultRowHeaderUnits = 5;

[[noreturn]] void raiseInvalidValue()
{
    throw VbError(380, QStringLiteral("Invalid property value"));
}

// Rows and columns added or removed reach the views even while a QuietCells
// keeps the cells' changes quiet.
template <typename Change>
void reachingViews(QAbstractItemModel *model, Change change)
{
    // The former state is put back afterwards, so a QuietCells around the call stays in force for
    // the cell changes that follow.
    const bool quiet = model->blockSignals(false);
    change();
    model->blockSignals(quiet);
}

} // namespace

Spread::Spread(QWidget *parent) : QTableWidget(parent)
{
    // Items the table makes by itself, as when an empty cell is edited, are cloned from this
    // prototype. cellAt casts every item to SpreadCell and depends on that.
    setItemPrototype(new SpreadCell);
    setItemDelegate(new SpreadDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionModel(new Gate(model(), this));
    EntryGate::JudgeEntriesIn(this); // the focus leaving the grid is judged wherever it stands
    // A click on the current cell opens no editor later: the keys typed
    // right after it would be lost while that editor waits.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setMouseTracking(true);
    // applyRowHeight and applyColWidth give a cell of 0 units one pixel, so the headers must allow
    // sections that small.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Indexed by cursor type, so the list needs one slot more than the highest type.
    m_cursors.resize(CursorTypeLockedCell + 1);
    // Slot 0 of each list is the header; slot n belongs to row or column n.
    m_rowUnits = {DefaultHeaderUnits};
    m_colUnits = {DefaultRowHeaderUnits};
    // Rows and columns added later take these sizes from Qt without a call each. They must agree
    // with applyRowHeight and applyColWidth: at 96 dpi a row is 12 * 10 / 7, rounded to 17, plus
    // 1, so 18 pixels, and a column is 9 * 8 + 1, so 73.
    verticalHeader()->setDefaultSectionSize(
        int(std::lround(DefaultRowUnits * HeightUnitPixels(TwipsPerPixelY()))) + 1);
    horizontalHeader()->setDefaultSectionSize(
        int(std::lround(DefaultColUnits * WidthUnitPixels(TwipsPerPixelX()))) + 1);
    applyRowHeight(0);
    applyColWidth(0);
}

Spread::~Spread() = default;

// --- Units --------------------------------------------------------------

double Spread::HeightUnitPixels(int twipsPerPixel) { return twipsPerPixel == 15 ? 10.0 / 7.0 : 24.0 / 17.0; }

// The default column of 9 units thus takes 72 pixels at 15 twips a pixel and 81 at other
// densities, before the extra pixel of applyColWidth.
double Spread::WidthUnitPixels(int twipsPerPixel) { return twipsPerPixel == 15 ? 8.0 : 9.0; }

int Spread::TwipsPerPixelX() const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    // An inch has 1440 twips: 96 dpi gives 15 twips a pixel, 120 dpi gives 12.
    return int(std::lround(1440.0 / dpi));
}

int Spread::TwipsPerPixelY() const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
    return int(std::lround(1440.0 / dpi));
}

// --- Size ---------------------------------------------------------------

void Spread::SetMaxRows(int rows)
{
    rows = std::max(rows, 0);
    const int old = rowCount();
    reachingViews(model(), [&] { setRowCount(rows); });
    // One value more than there are rows, for the header. Shrinking drops the heights of the
    // removed rows, so rows added again later start at the default.
    m_rowUnits.resize(rows + 1, DefaultRowUnits);
    for (int r = old + 1; r <= rows; ++r)
        if (m_rowUnits[r] != DefaultRowUnits)
            applyRowHeight(r);
    // Whichever of SetMaxRows and SetMaxCols first gives the grid both a row and a column also
    // makes cell 1, 1 active.
    if (!currentIndex().isValid() && rows > 0 && columnCount() > 0)
        SetActiveCell(1, 1);
}

void Spread::SetMaxCols(int cols)
{
    cols = std::max(cols, 0);
    reachingViews(model(), [&] { setColumnCount(cols); });
    m_colUnits.resize(cols + 1, DefaultColUnits);
    if (!currentIndex().isValid() && cols > 0 && rowCount() > 0)
        SetActiveCell(1, 1);
}

// --- Cells --------------------------------------------------------------

SpreadCell *Spread::cellAt(int row, int col) const
{
    // The table counts from 0 and the addresses from 1. The result is null for a cell never
    // filled; the cast needs every item to be a SpreadCell.
    return static_cast<SpreadCell *>(item(row - 1, col - 1));
}

SpreadCell *Spread::ensureCell(int row, int col)
{
    SpreadCell *cell = cellAt(row, col);
    if (!cell) {
        cell = new SpreadCell;
        // A new cell must get the current protection here, since SetProtect updates only the cells
        // that exist when it is called.
        cell->updateFlags(m_protect);
        setItem(row - 1, col - 1, cell);
    }
    return cell;
}

void Spread::checkCell(int row, int col) const
{
    // Zero passes, as it addresses a header, and so does the last row or column itself. -1 raises
    // the error, so code that accepts "all" must not come through here.
    if (row < 0 || col < 0 || row > rowCount() || col > columnCount())
        raiseInvalidValue();
}

const CellSettings &Spread::cellSettings(int row, int col) const
{
    // Headers have no settings of their own and read as the defaults, like missing cells.
    const SpreadCell *cell = row >= 1 && col >= 1 ? cellAt(row, col) : nullptr;
    return cell ? cell->settings() : SpreadCell::defaultSettings();
}

const CellSettings &Spread::addressedSettings() const
{
    checkCell(m_row, m_col);
    return cellSettings(m_row, m_col);
}

Spread::Range Spread::rowRange(int first, int last) const
{
    // With 20 rows, (-1, -1) gives 1 to 20 without the header and (3, -1) gives 3 to 20. Otherwise
    // the ends may come in either order: (5, 2) gives 2 to 5.
    if (first == -1 || last == -1)
        return {first == -1 ? 1 : first, rowCount()};
    return {std::min(first, last), std::max(first, last)};
}

Spread::Range Spread::colRange(int first, int last) const
{
    if (first == -1 || last == -1)
        return {first == -1 ? 1 : first, columnCount()};
    return {std::min(first, last), std::max(first, last)};
}

void Spread::forEachAddressed(const std::function<void(int row, int col)> &visit) const
{
    const Range rows = m_blockMode ? rowRange(m_row, m_row2) : rowRange(m_row, m_row);
    const Range cols = m_blockMode ? colRange(m_col, m_col2) : colRange(m_col, m_col);
    // A single address outside the grid raises the error. In block mode, or with -1 in either
    // part, the loops below cut the range to the grid instead and may visit nothing.
    if (!m_blockMode && m_row != -1 && m_col != -1)
        checkCell(m_row, m_col);
    for (int r = std::max(rows.first, 0); r <= std::min(rows.last, rowCount()); ++r)
        for (int c = std::max(cols.first, 0); c <= std::min(cols.last, columnCount()); ++c)
            visit(r, c);
}

void Spread::changeSettings(const std::function<void(CellSettings &)> &change)
{
    forEachAddressed([&](int r, int c) {
        // Headers are passed over silently, so a range that includes row 0 changes just its cells.
        if (r == 0 || c == 0)
            return;
        SpreadCell *cell = ensureCell(r, c);
        // Changed on a copy and handed back through the cell's own changeSettings, not written
        // into the cell directly. The flags are set again afterwards because the settings have
        // changed.
        CellSettings s = cell->settings();
        change(s);
        cell->changeSettings(s);
        cell->updateFlags(m_protect);
    });
}

QString Spread::cellText(int row, int col) const
{
    if (row == 0 && col == 0)
        return QString();
    if (row == 0) {
        const QTableWidgetItem *header = horizontalHeaderItem(col - 1);
        return header ? header->text() : QString();
    }
    if (col == 0) {
        const QTableWidgetItem *header = verticalHeaderItem(row - 1);
        return header ? header->text() : QString();
    }
    const SpreadCell *cell = cellAt(row, col);
    return cell ? cell->cellText() : QString();
}

void Spread::setCellText(int row, int col, const QString &text)
{
    if (row == 0 && col == 0)
        return;
    if (row == 0) {
        // The table takes ownership of the new item and deletes the header item it replaces.
        setHorizontalHeaderItem(col - 1, new QTableWidgetItem(text));
        return;
    }
    if (col == 0) {
        setVerticalHeaderItem(row - 1, new QTableWidgetItem(text));
        return;
    }
    // The text set here replaces a refused entry, so the cell's refused mark is cleared first,
    // even when no cell has to be made.
    SetCellRefused(row, col, false);
    // A missing cell already reads as empty, so clearing a large range does not fill it with cell
    // objects.
    if (text.isEmpty() && !cellAt(row, col))
        return;
    ensureCell(row, col)->setCellText(text);
}

QString Spread::Text() const
{
    checkCell(m_row, m_col);
    return cellText(m_row, m_col);
}

void Spread::SetText(const QString &text)
{
    forEachAddressed([&](int r, int c) { setCellText(r, c, text); });
}

Variant Spread::Value() const
{
    checkCell(m_row, m_col);
    if (m_row == 0 || m_col == 0)
        return Variant(cellText(m_row, m_col));
    const SpreadCell *cell = cellAt(m_row, m_col);
    if (cell)
        return cell->cellValue();
    // A missing cell answers with what a fresh one would give, without being added to the grid by
    // a read.
    SpreadCell blank;
    return blank.cellValue();
}

void Spread::SetValue(const Variant &value)
{
    forEachAddressed([&](int r, int c) {
        if (r == 0 || c == 0) {
            setCellText(r, c, value.isNull() ? QString() : value.toString());
        } else {
            SetCellRefused(r, c, false);
            // Unlike setCellText, this makes the cell whatever the value is, so that the cell
            // itself decides how to store it.
            ensureCell(r, c)->setCellValue(value);
        }
    });
}

QString Spread::Clip() const
{
    // Takes the block from the address whatever m_blockMode says. Nothing is checked: parts
    // outside the grid are left out, and a block wholly outside gives an empty string.
    const Range rows = rowRange(m_row, m_row2);
    const Range cols = colRange(m_col, m_col2);
    const int lastRow = std::min(rows.last, rowCount());
    const int lastCol = std::min(cols.last, columnCount());
    QString clip;
    for (int r = std::max(rows.first, 0); r <= lastRow; ++r) {
        // Compared with the clamped start, so no separator comes before the first row. A block of
        // two by two reads "a", tab, "b", line break, "c", tab, "d".
        if (r > std::max(rows.first, 0))
            clip += QLatin1String("\r\n");
        for (int c = std::max(cols.first, 0); c <= lastCol; ++c) {
            if (c > std::max(cols.first, 0))
                clip += QLatin1Char('\t');
            clip += cellText(r, c);
        }
    }
    return clip;
}

void Spread::SetClip(const QString &text)
{
    const Range rows = rowRange(m_row, m_row2);
    const Range cols = colRange(m_col, m_col2);
    QString normal = text;
    // Both kinds of line break are accepted, so a text made by Clip can be read back.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList lines = normal.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int r = rows.first + i;
        // Lines beyond the block or the grid are dropped. Cells of the block for which the text
        // has no field keep what they hold: "x", tab, "y", line break, "z" leaves the second cell
        // of the second row alone.
        if (r > rows.last || r > rowCount())
            break;
        const QStringList cells = lines.at(i).split(QLatin1Char('\t'));
        for (int j = 0; j < cells.size(); ++j) {
            const int c = cols.first + j;
            if (c > cols.last || c > columnCount())
                break;
            if (r >= 0 && c >= 0)
                setCellText(r, c, cells.at(j));
        }
    }
}

// --- Cell settings ------------------------------------------------------

int Spread::CellType() const { return addressedSettings().cellType; }
void Spread::SetCellType(int type)
{
    // Checked before any cell is touched, so a bad type changes nothing.
    if (type < CellTypeDate || type > CellTypeCheckBox)
        raiseInvalidValue();
    changeSettings([type](CellSettings &s) { s.cellType = type; });
}

bool Spread::Lock() const { return addressedSettings().locked; }
void Spread::SetLock(bool locked)
{
    changeSettings([locked](CellSettings &s) { s.locked = locked; });
}

QColor Spread::BackColor() const { return addressedSettings().backColor; }
void Spread::SetBackColor(const QColor &color)
{
    changeSettings([&color](CellSettings &s) { s.backColor = color; });
}

QColor Spread::ForeColor() const { return addressedSettings().foreColor; }
void Spread::SetForeColor(const QColor &color)
{
    changeSettings([&color](CellSettings &s) { s.foreColor = color; });
}

int Spread::TypeHAlign() const { return addressedSettings().hAlign; }
void Spread::SetTypeHAlign(int align)
{
    changeSettings([align](CellSettings &s) { s.hAlign = align; });
}

int Spread::TypeMaxEditLen() const { return addressedSettings().maxEditLen; }
void Spread::SetTypeMaxEditLen(int length)
{
    changeSettings([length](CellSettings &s) { s.maxEditLen = length; });
}

int Spread::TypeEditCharCase() const { return addressedSettings().charCase; }
void Spread::SetTypeEditCharCase(int charCase)
{
    changeSettings([charCase](CellSettings &s) { s.charCase = charCase; });
}

int Spread::TypeFloatDecimalPlaces() const { return addressedSettings().floatDecimalPlaces; }
void Spread::SetTypeFloatDecimalPlaces(int places)
{
    // Refused before any cell changes; both 0 and 14 are accepted.
    if (places < 0 || places > 14)
        raiseInvalidValue();
    changeSettings([places](CellSettings &s) { s.floatDecimalPlaces = places; });
}

bool Spread::TypeFloatSeparator() const { return addressedSettings().floatSeparator; }
void Spread::SetTypeFloatSeparator(bool shown)
{
    changeSettings([shown](CellSettings &s) { s.floatSeparator = shown; });
}

double Spread::TypeFloatMin() const { return addressedSettings().floatMin; }
void Spread::SetTypeFloatMin(double value)
{
    changeSettings([value](CellSettings &s) { s.floatMin = value; });
}

double Spread::TypeFloatMax() const { return addressedSettings().floatMax; }
void Spread::SetTypeFloatMax(double value)
{
    changeSettings([value](CellSettings &s) { s.floatMax = value; });
}

int Spread::TypeDateFormat() const { return addressedSettings().dateFormat; }
void Spread::SetTypeDateFormat(int format)
{
    changeSettings([format](CellSettings &s) { s.dateFormat = format; });
}

bool Spread::TypeDateCentury() const { return addressedSettings().dateCentury; }
void Spread::SetTypeDateCentury(bool fourDigits)
{
    changeSettings([fourDigits](CellSettings &s) { s.dateCentury = fourDigits; });
}

QString Spread::TypeDateMin() const { return addressedSettings().dateMin; }
void Spread::SetTypeDateMin(const QString &mmddyyyy)
{
    changeSettings([&mmddyyyy](CellSettings &s) { s.dateMin = mmddyyyy; });
}

QString Spread::TypeDateMax() const { return addressedSettings().dateMax; }
void Spread::SetTypeDateMax(const QString &mmddyyyy)
{
    changeSettings([&mmddyyyy](CellSettings &s) { s.dateMax = mmddyyyy; });
}

QString Spread::TypePicMask() const { return addressedSettings().picMask; }
void Spread::SetTypePicMask(const QString &mask)
{
    changeSettings([&mask](CellSettings &s) { s.picMask = mask; });
}

QString Spread::TypeComboBoxList() const { return addressedSettings().comboList.join(QLatin1Char('\t')); }
void Spread::SetTypeComboBoxList(const QString &items)
{
    // Splitting an empty string would give a list with one empty item, so it is turned into an
    // empty list first.
    const QStringList list = items.isEmpty() ? QStringList() : items.split(QLatin1Char('\t'));
    changeSettings([&list](CellSettings &s) { s.comboList = list; });
}

bool Spread::TypeComboBoxEditable() const { return addressedSettings().comboEditable; }
void Spread::SetTypeComboBoxEditable(bool editable)
{
    changeSettings([editable](CellSettings &s) { s.comboEditable = editable; });
}

bool Spread::TypeComboBoxPersons() const { return addressedSettings().comboPersons; }
void Spread::SetTypeComboBoxPersons(bool persons)
{
    changeSettings([persons](CellSettings &s) { s.comboPersons = persons; });
}

QString Spread::TypeButtonText() const { return addressedSettings().buttonText; }
void Spread::SetTypeButtonText(const QString &text)
{
    changeSettings([&text](CellSettings &s) { s.buttonText = text; });
}

QImage Spread::TypeButtonPicture() const { return addressedSettings().buttonPicture; }
void Spread::SetTypeButtonPicture(const QImage &picture)
{
    changeSettings([&picture](CellSettings &s) { s.buttonPicture = picture; });
}

// --- Grid-wide settings -------------------------------------------------

void Spread::SetProtect(bool protect)
{
    if (protect == m_protect)
        return;
    m_protect = protect;
    // Missing cells are skipped, as ensureCell gives them the flags when it makes them.
    for (int r = 1; r <= rowCount(); ++r)
        for (int c = 1; c <= columnCount(); ++c)
            if (SpreadCell *cell = cellAt(r, c))
                cell->updateFlags(m_protect);
}

void Spread::SetButtonDrawMode(int mode)
{
    m_buttonDrawMode = mode;
    // The mode belongs to no cell, so no model signal announces it and the repaint has to be asked
    // for.
    viewport()->update();
}

int Spread::CursorStyle() const
{
    // Reading with a cursor type out of range gives the default, while SetCursorStyle raises the
    // error for it.
    return m_cursorType >= 0 && m_cursorType < m_cursors.size() ? m_cursors[m_cursorType].style
                                                                : int(CursorStyleDefault);
}

void Spread::SetCursorStyle(int style)
{
    if (m_cursorType < 0 || m_cursorType >= m_cursors.size())
        raiseInvalidValue();
    m_cursors[m_cursorType].style = style;
}

QImage Spread::CursorIcon() const
{
    return m_cursorType >= 0 && m_cursorType < m_cursors.size() ? m_cursors[m_cursorType].icon : QImage();
}

void Spread::SetCursorIcon(const QImage &icon)
{
    if (m_cursorType < 0 || m_cursorType >= m_cursors.size())
        raiseInvalidValue();
    m_cursors[m_cursorType].icon = icon;
}

int Spread::TopRow() const
{
    // rowAt takes a viewport height and gives -1 when no row is there, as in an empty grid; that
    // reads as row 1.
    const int r = rowAt(0);
    return r < 0 ? 1 : r + 1;
}

void Spread::SetTopRow(int row)
{
    if (row <= 1 || rowCount() == 0) {
        scrollToTop();
        return;
    }
    const int r = std::min(row, rowCount()) - 1;
    // scrollTo also scrolls sideways to show its cell. Aiming at the leftmost visible column
    // avoids a jump to another one.
    const int c = std::max(columnAt(0), 0);
    scrollTo(model()->index(r, c), QAbstractItemView::PositionAtTop);
}

// --- Rows and columns ---------------------------------------------------

bool Spread::RowHidden() const
{
    // The column is passed as 0 so that only the row is checked; an address of -1 raises the error
    // here.
    checkCell(m_row, 0);
    return m_row >= 1 && isRowHidden(m_row - 1);
}

void Spread::SetRowHidden(bool hidden)
{
    checkCell(m_row, 0);
    // The header row passes the check but cannot be hidden this way; the call then does nothing.
    if (m_row >= 1)
        setRowHidden(m_row - 1, hidden);
}

bool Spread::ColHidden() const
{
    checkCell(0, m_col);
    return m_col >= 1 && isColumnHidden(m_col - 1);
}

void Spread::SetColHidden(bool hidden)
{
    checkCell(0, m_col);
    if (m_col >= 1)
        setColumnHidden(m_col - 1, hidden);
}

double Spread::RowHeight(int row) const
{
    if (row < 0)
        raiseInvalidValue();
    // A row beyond the last answers with the default height instead of an error, unlike ColWidth,
    // which checks its column.
    return m_rowUnits.value(row, DefaultRowUnits);
}

void Spread::SetRowHeight(int row, double height)
{
    checkCell(row, 0);
    if (height < 0)
        raiseInvalidValue();
    // checkCell above keeps the index inside the list, which holds one value per row and one for
    // the header.
    m_rowUnits[row] = height;
    applyRowHeight(row);
}

double Spread::ColWidth(int col) const
{
    checkCell(0, col);
    return m_colUnits.value(col, DefaultColUnits);
}

void Spread::SetColWidth(int col, double width)
{
    checkCell(0, col);
    if (width < 0)
        raiseInvalidValue();
    m_colUnits[col] = width;
    applyColWidth(col);
}

void Spread::applyRowHeight(int row)
{
    // The header takes the rounded pixels as they are, a row one more: at 96 dpi, 12 units make a
    // header of 17 pixels but a row of 18.
    const double pixels = m_rowUnits[row] * HeightUnitPixels(TwipsPerPixelY());
    if (row == 0)
        horizontalHeader()->setFixedHeight(int(std::lround(pixels)));
    else
        setRowHeight(row - 1, int(std::lround(pixels)) + 1);
}

void Spread::applyColWidth(int col)
{
    // At 96 dpi, 5 units make a row header of 40 pixels and 10 units a column of 81.
    const double pixels = m_colUnits[col] * WidthUnitPixels(TwipsPerPixelX());
    if (col == 0)
        verticalHeader()->setFixedWidth(int(std::lround(pixels)));
    else
        setColumnWidth(col - 1, int(std::lround(pixels)) + 1);
}

// --- Actions ------------------------------------------------------------

void Spread::SetAction(int action)
{
    switch (action) {
    case ActionActiveCell:
        // SetActiveCell takes the column first, unlike the other calls here, which take the row
        // first.
        SetActiveCell(m_col, m_row);
        return;
    case ActionDeleteRow: {
        const Range rows = m_blockMode ? rowRange(m_row, m_row2) : rowRange(m_row, m_row);
        // Raising the start to 1 protects the header: for row 0 the range becomes 1 to 0, which
        // deleteRows ignores. A row of -1 deletes the content of the whole grid.
        deleteRows(std::max(rows.first, 1), std::min(rows.last, rowCount()));
        return;
    }
    case ActionClearText:
        forEachAddressed([this](int r, int c) {
            // Only existing cells are cleared; headers keep their text, and missing cells are not
            // made.
            if (r >= 1 && c >= 1)
                if (SpreadCell *cell = cellAt(r, c)) {
                    SetCellRefused(r, c, false);
                    cell->clearContent();
                }
        });
        return;
    case ActionCopyRange:
        copyRange();
        return;
    default:
        raiseInvalidValue();
    }
}

void Spread::deleteRows(int first, int last)
{
    if (first > last)
        return;
    const int count = last - first + 1;
    // Kept before rows are removed, because the grid has the same number of rows afterwards: those
    // below move up and empty ones are added at the end.
    const int rows = rowCount();
    reachingViews(model(), [&] {
        // From the last to the first, so the indexes still to be removed do not shift. Each height
        // goes with its row, which keeps the list in step with the table.
        for (int r = last; r >= first; --r) {
            removeRow(r - 1);
            m_rowUnits.remove(r);
        }
        setRowCount(rows);
    });
    // Deleting rows 3 and 4 of 10 leaves 9 of the 11 values; two defaults are added, and the loop
    // applies them to the new rows 9 and 10.
    m_rowUnits.resize(rows + 1, DefaultRowUnits);
    for (int r = rows - count + 1; r <= rows; ++r)
        applyRowHeight(r);
}

void Spread::copyRange()
{
    const Range rows = rowRange(m_row, m_row2);
    const Range cols = colRange(m_col, m_col2);
    struct Copy {
        int row;
        int col;
        SpreadCell *cell;
    };
    // All sources are cloned before anything is written, so a destination that overlaps the source
    // still gets the original cells.
    QVector<Copy> copies;
    for (int r = std::max(rows.first, 1); r <= std::min(rows.last, rowCount()); ++r) {
        for (int c = std::max(cols.first, 1); c <= std::min(cols.last, columnCount()); ++c) {
            // Offsets count from the unclamped start. Rows 2 to 3 sent to row 5 land on 5 and 6; a
            // range starting at row 0 copies no header, but its row 1 lands on 6.
            const int destRow = m_destRow + (r - rows.first);
            const int destCol = m_destCol + (c - cols.first);
            // Cells that would land on a header or outside the grid are dropped; the rest are
            // still copied.
            if (destRow < 1 || destCol < 1 || destRow > rowCount() || destCol > columnCount())
                continue;
            const SpreadCell *source = cellAt(r, c);
            // A null stands for a missing source cell, which empties the destination below. Each
            // clone belongs to this list until setItem hands it to the table.
            copies.append({destRow, destCol, source ? static_cast<SpreadCell *>(source->clone()) : nullptr});
        }
    }
    for (const Copy &copy : copies) {
        // The destination's content is replaced in either case, so a refused mark left there would
        // no longer fit it.
        SetCellRefused(copy.row, copy.col, false);
        if (copy.cell) {
            copy.cell->updateFlags(m_protect);
            setItem(copy.row - 1, copy.col - 1, copy.cell);
        } else {
            // takeItem gives up ownership, so the item must be deleted here. It returns null for a
            // cell that does not exist, which delete accepts.
            delete takeItem(copy.row - 1, copy.col - 1);
        }
    }
}
