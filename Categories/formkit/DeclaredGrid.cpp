/*
 * Builds a spreadsheet grid from its declaration, fills it from the client data store and writes
 * it back. The constructor makes the widgets once; ShowOwners then picks the declared columns in
 * use, and that list, m_columns, ties the grid's column numbers (from 1) to their declarations for
 * the rest of the code. Load and Save each bind the declared criteria to the form's opener, so the
 * opener must still point at the same rows when saving. Reading or writing a cell moves the grid's
 * current row and column, so a call that acts on the current cell has to set its position after
 * any such access.
 */
#include "Categories/formkit/DeclaredGrid.h"

#include "Categories/formkit/DeclaredForm.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/clientdata/SpreadRoutines.h"
#include "PLGlobal/utilities/OpenedEdits.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/spread/CellSettings.h"
#include "platform/spread/Spread.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbFunctions.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace FormKit {

namespace {

// The header of a pivot's amount column with several owners shown.
QString OwnerHeader(const QString &owner, const QString &owners)
{
    CClientData &store = DeclaredForm::ClientData();
    // With owners "TS" there is no J column, so the T header reads as the first name followed by
    // "/Joint"; with "TSJ" it is the first name alone.
    if (owner == QLatin1String("T"))
        return owners.contains(QLatin1Char('J')) ? store.TpFirst() : store.TpFirst() + QStringLiteral("/Joint");
    if (owner == QLatin1String("S"))
        return store.SpFirst();
    return QStringLiteral("Joint");
}

} // namespace

DeclaredGrid::DeclaredGrid(const GridSpec &spec, DeclaredForm &form)
    : QObject(&form), m_spec(spec), m_form(form), m_shownRows(spec.shownRows)
{
    // The widgets come first: ShowOwners writes headers and formats into the grid that Build
    // makes.
    Build(form);
    ShowOwners();
}

void DeclaredGrid::Build(DeclaredForm &form)
{
    QWidget *handMade = form.HandMade(m_spec.panel);
    QWidget *area = m_spec.boxed ? new QGroupBox(&form) : new QWidget(&form);
    m_area = area;
    area->setObjectName(m_spec.frame);
    auto *rows = new QVBoxLayout(area);
    if (!m_spec.boxed)
        rows->setContentsMargins(0, 0, 0, 0);
    if (!m_spec.prompt.isEmpty()) {
        m_prompt = new QLabel(m_spec.prompt, area);
        m_prompt->setObjectName(m_spec.promptLabel);
        m_promptRow = new QHBoxLayout;
        m_promptRow->addWidget(m_prompt, 1);
        rows->addLayout(m_promptRow);
    }
    m_grid = new Spread(area);
    m_grid->setObjectName(m_spec.name);
    m_grid->SetTag(m_spec.tag);
    rows->addWidget(m_grid, 1);
    m_kept = new QLabel(QStringLiteral("Amounts entered for your spouse or jointly are kept, not shown: they show "
                                       "again when your filing status is Married filing jointly."),
                        area);
    m_kept->setObjectName(m_spec.name + QStringLiteral("Kept"));
    m_kept->setWordWrap(true);
    m_kept->hide();
    rows->addWidget(m_kept);
    // The prior-year pair stands either on a line of its own here or, with `besideRemove`, at the
    // end of the button line below; it is built in one of the two places, never both.
    if (!m_spec.prior.label.isEmpty() && !m_spec.prior.besideRemove) {
        auto *pair = new QHBoxLayout;
        BuildPrior(*pair);
        pair->addStretch();
        rows->addLayout(pair);
    }
    auto *buttons = new QHBoxLayout;
    if (!m_spec.complete.box.isEmpty()) {
        m_complete = new QCheckBox(m_spec.complete.caption, area);
        m_complete->setObjectName(m_spec.complete.box);
        if (!m_spec.complete.tag.isEmpty())
            m_complete->setProperty("Tag", m_spec.complete.tag);
        buttons->addWidget(m_complete);
    }
    // The stretch decides where the delete button stands: before it, the button is pushed to the
    // right edge; with `besideRemove` the stretch follows the button and parts it from the
    // prior-year pair.
    if (!m_spec.prior.besideRemove)
        buttons->addStretch();
    if (!m_spec.removeAll.button.isEmpty()) {
        m_remove = new QPushButton(m_spec.removeAll.caption, area);
        m_remove->setObjectName(m_spec.removeAll.button);
        if (!m_spec.removeAll.tag.isEmpty())
            m_remove->setProperty("Tag", m_spec.removeAll.tag);
        buttons->addWidget(m_remove);
        OpenedEdits::CancelKeepsTheFocus(m_remove);
        connect(m_remove, &QPushButton::clicked, this,
                [this] { DeclaredForm::Guarded("cmdRemove_Click", [this] { RemoveAll(); }); });
    }
    if (m_spec.prior.besideRemove) {
        buttons->addStretch();
        if (!m_spec.prior.label.isEmpty())
            BuildPrior(*buttons);
    }
    rows->addLayout(buttons);
    // A panel with no hand-made part, or one laid out by something other than a QVBoxLayout,
    // leaves the area a child of the form outside that layout.
    if (handMade)
        if (auto *layout = qobject_cast<QVBoxLayout *>(handMade->layout()))
            layout->addWidget(area);
    // The check box and the delete button are optional and may be null. The order here is the
    // order in which they join the form's controls.
    for (QWidget *control : {static_cast<QWidget *>(m_grid), static_cast<QWidget *>(m_complete),
                             static_cast<QWidget *>(m_remove)})
        if (control)
            form.AddControl(control);

    // A cell is left only when valid; the delete button follows the data.
    connect(m_grid, &Spread::LeaveCell, this, [this](int, int row, int newCol, int newRow, bool *cancel) {
        // When the library turns the move down, nothing that depends on the new cell may run, so
        // the prior-year value stays with the cell still active.
        if (!DeclaredForm::Library().LeaveCell(m_grid, row, newRow, m_spec.minRows, cancel))
            return;
        UpdateRemoveButton();
        // Row 0 holds the headers and lower numbers are no rows, so just a real data row changes
        // the prior-year value.
        if (newRow >= 1)
            ShowPriorOf(newRow, newCol);
    });
    connect(m_grid, &Spread::Change, this, [this](int, int) { UpdateRemoveButton(); });
    connect(m_grid, &Spread::ButtonClicked, this, [this](int col, int row, int) {
        if (col == DetailColumn())
            DeclaredForm::Guarded("ButtonClicked", [&] { emit DetailRequested(row); });
    });
    // Entering the grid has work to do in these two cases only, the same two that eventFilter
    // tests.
    if (m_spec.minRows > 0 || !m_spec.prior.pairs.isEmpty())
        m_grid->installEventFilter(this);
}

// --- The row's detail button ---

int DeclaredGrid::DetailColumn() const
{
    // The search starts at column 2 because a row's status is kept as a number in the column just
    // left of its button; a button in column 5 has its status in column 4. The result 0 means the
    // grid has no detail button.
    for (int c = 2; c <= m_columns.size(); ++c)
        if (m_columns[c - 1]->cell == GridCell::Detail)
            return c;
    return 0;
}

void DeclaredGrid::SetDetailStatus(int row, int status)
{
    const int col = DetailColumn();
    if (col == 0)
        return;
    // Status 0 is stored as empty text, which ShowDetailStatuses reads back as 0.
    SetCellText(row, col - 1, status == 0 ? QString() : QString::number(status));
    // SetCellText has left the current cell at this row in the status column, so moving the column
    // alone reaches the button whose picture is set next.
    m_grid->SetCol(col);
    m_grid->SetTypeButtonPicture(Resources::Picture(Resources::DetailStatusPicture(status)));
}

// Each row's button shows the status its row keeps.
void DeclaredGrid::ShowDetailStatuses()
{
    const int col = DetailColumn();
    for (int r = 1; col != 0 && r <= m_grid->MaxRows(); ++r)
        SetDetailStatus(r, int(Val(Variant(CellText(r, col - 1)))));
}

// --- The prior-year value of the active row ---

void DeclaredGrid::BuildPrior(QBoxLayout &row)
{
    m_priorCaption = new QLabel(m_spec.prior.caption, m_area);
    m_priorCaption->setObjectName(m_spec.prior.label + QStringLiteral("Lbl"));
    m_prior = new QLabel(m_area);
    m_prior->setObjectName(m_spec.prior.label);
    row.addWidget(m_priorCaption);
    row.addWidget(m_prior);
    ShowPrior(false);
}

void DeclaredGrid::ShowPrior(bool shown)
{
    if (!m_prior)
        return;
    m_prior->setVisible(shown);
    m_priorCaption->setVisible(shown);
}

// Asks whether the label itself was hidden, not whether it can be seen now, so the answer is right
// while the panel or the form is not on screen.
bool DeclaredGrid::PriorShown() const { return m_prior && !m_prior->isHidden(); }

void DeclaredGrid::ShowPriorOf(int row, int col)
{
    if (!m_prior)
        return;
    // With declared pairs the library finds the text for the cell, so the column counts. Without
    // them the value comes from the row's own prior-year field, whatever column is active, and a
    // row past the last one shows empty text.
    if (!m_spec.prior.pairs.isEmpty()) {
        m_prior->setText(DeclaredForm::Library().GetSSPriorData(m_grid, m_spec.prior.pairs, row, col));
        return;
    }
    for (int c = 1; c <= m_columns.size(); ++c)
        if (m_columns[c - 1]->field.compare(m_spec.prior.field, Qt::CaseInsensitive) == 0)
            m_prior->setText(row <= m_grid->MaxRows() ? CellText(row, c) : QString());
}

// A growing grid entered: one empty row below its data, never fewer than
// its minimum.
bool DeclaredGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::FocusIn)
        DeclaredForm::Guarded("ss_GotFocus", [this] {
            if (m_spec.minRows > 0)
                DeclaredForm::Library().AdjustRowCount(m_grid, m_grid->MaxRows(), m_grid->ActiveRow(),
                                                       m_spec.minRows);
            if (!m_spec.prior.pairs.isEmpty())
                ShowPriorOf(m_grid->ActiveRow(), m_grid->ActiveCol());
        });
    // The event is passed on, so the grid still takes the focus in its usual way.
    return QObject::eventFilter(watched, event);
}

void DeclaredGrid::ShowOwners(const QString &owners)
{
    // No owners means the taxpayer's columns alone. With "TS", the columns without an owner and
    // those of T and S are kept, and a J column is left out. Since the grid is cleared at the end,
    // unsaved entries must be saved before a call and the rows loaded again after it.
    const QString shown = owners.isEmpty() ? QStringLiteral("T") : owners;
    m_columns.clear();
    // The list keeps pointers into m_spec.columns, so the declaration must not change while the
    // grid is in use.
    for (const GridColumnSpec &column : m_spec.columns)
        if (column.owner.isEmpty() || shown.contains(column.owner))
            m_columns << &column;

    Utilities &library = DeclaredForm::Library();
    Spread &grid = *m_grid;
    grid.SetMaxCols(int(m_columns.size()));
    grid.SetMaxRows(BaseRows());
    for (int c = 1; c <= m_columns.size(); ++c) {
        const GridColumnSpec &column = *m_columns[c - 1];
        // An owner's name replaces the declared header just where several owners stand side by
        // side, and just over amounts.
        const bool pivot = !column.owner.isEmpty() && shown.size() > 1 && column.cell == GridCell::Amount;
        SetCellText(0, c, pivot ? OwnerHeader(column.owner, shown) : column.header);
        grid.SetColWidth(c, column.width);
        switch (column.cell) {
        case GridCell::Caption:
            library.FormatSS(&grid, CellTypeEdit, 1, c, c);
            // %1 becomes the row number: a caption such as "Item %1" gives "Item 3" in row 3.
            for (int r = 1; r <= m_spec.rows; ++r)
                SetCellText(r, c, QString(m_spec.rowCaption).replace(QStringLiteral("%1"), QString::number(r)));
            library.FormatSS(&grid, SpreadRoutines::LockedCells, 1, c, c);
            break;
        case GridCell::Amount:
            library.FormatSS(&grid, CellTypeFloat, 1, c, c);
            break;
        case GridCell::Date:
            library.FormatSS(&grid, CellTypeDate, 1, c, c);
            break;
        case GridCell::Text:
            library.FormatSS(&grid, CellTypeEdit, 1, c, c);
            break;
        case GridCell::Owner:
            SpreadRoutines::FormatPersons(grid, 1, c, DeclaredForm::ClientData().TSJ());
            break;
        case GridCell::Check:
            library.FormatSS(&grid, CellTypeCheckBox, 1, c, c);
            break;
        case GridCell::Detail:
            for (int r = 1; r <= m_spec.rows; ++r) {
                grid.SetRow(r);
                grid.SetCol(c);
                grid.SetCellType(CellTypeButton);
            }
            break;
        }
        if (column.locked)
            library.FormatSS(&grid, SpreadRoutines::LockedCells, 1, c, c);
        grid.SetCol(c);
        // Row -1 stands for the whole column, so the hidden setting is not tied to one cell.
        grid.SetRow(-1);
        grid.SetColHidden(column.hidden);
    }
    // The order matters: ShowColumns overrides the declared headers, widths and hidden settings
    // just written, and Size measures the columns as they then stand.
    ShowColumns();
    Clear();
    Size();
}

// Columns shown by run-time facts (married, pro forma): a hidden column
// stays in the grid with its field.
void DeclaredGrid::ShowColumns()
{
    CClientData &store = DeclaredForm::ClientData();
    auto names = [&store](QString header) {
        return header.replace(QStringLiteral("{TpFirst}"), store.TpFirst())
            .replace(QStringLiteral("{SpFirst}"), store.SpFirst());
    };
    for (int c = 1; c <= m_columns.size(); ++c) {
        const GridColumnSpec &column = *m_columns[c - 1];
        // A column with neither a condition nor looks keeps what ShowOwners gave it.
        if (column.shownWhen.IsEmpty() && column.looks.empty())
            continue;
        const bool shown = m_form.Holds(column.shownWhen);
        m_grid->SetRow(-1);
        m_grid->SetCol(c);
        m_grid->SetColHidden(!shown);
        if (!shown)
            continue;
        double width = column.width;
        QString header = column.header;
        // The first look that holds wins, and later ones are not read. A look may set just one of
        // the two: a width of 0 or an empty header leaves the column's own.
        for (const GridColumnLook &look : column.looks)
            if (m_form.Holds(look.when)) {
                width = look.width > 0 ? look.width : width;
                header = look.header.isEmpty() ? header : look.header;
                break;
            }
        // An owner's column may carry a name ShowOwners wrote over it; writing the declared header
        // here would lose that name, so it is replaced only when a look brings another header.
        if (column.owner.isEmpty() || header != column.header)
            SetCellText(0, c, names(header));
        m_grid->SetColWidth(c, width);
    }
}

void DeclaredGrid::ShowKeptNote()
{
    bool kept = false;
    for (int c = 1; c <= m_columns.size() && !kept; ++c) {
        const std::vector<Condition> &shown = m_columns[c - 1]->shownWhen.Conditions();
        const bool jointOnly = std::any_of(shown.begin(), shown.end(),
                                           [](const Condition &fact) { return fact.flag == Flag::Married && fact.holds; });
        // What is left after this are columns that ask for a married status and are not shown now;
        // one cell with text in any of them is enough for the note.
        if (!jointOnly || m_form.Holds(m_columns[c - 1]->shownWhen))
            continue;
        for (int r = 1; r <= m_grid->MaxRows() && !kept; ++r)
            kept = !CellText(r, c).trimmed().isEmpty();
    }
    m_kept->setVisible(kept);
}

// Captions and columns whose condition fails are passed over. If nothing is left the answer is 1,
// so callers get a valid column either way.
int DeclaredGrid::FirstDataColumn() const
{
    for (int c = 1; c <= m_columns.size(); ++c)
        if (m_columns[c - 1]->cell != GridCell::Caption && m_form.Holds(m_columns[c - 1]->shownWhen))
            return c;
    return 1;
}

// A column's place in this list is its place in the grid, so a column without a field still adds
// an empty entry: a caption followed by two fields gives ",A,B". Load and Save use the same list,
// which keeps values and fields matched.
QString DeclaredGrid::Fields() const
{
    QStringList fields;
    for (const GridColumnSpec *column : m_columns)
        fields << column->field;
    return fields.join(QLatin1Char(','));
}

void DeclaredGrid::Load()
{
    // The filing status or other facts may have changed since the last load, so the columns are
    // settled before anything depends on which is the first shown.
    ShowColumns();
    // For a grid with a form number, Clear still works with the count of canned rows from the load
    // before; m_locked gets its new value only below.
    Clear();
    if (m_spec.alias.form != 0) {
        LoadAlias();
    } else {
        if (!m_spec.table.isEmpty()) {
            QList<Variant> values;
            const QString criteria = m_form.Opener().Bind(m_spec.criteria, values);
            QString table = m_spec.table;
            LockBeforeLoad();
            // The size of the result, whatever its sign, is taken as the number of canned rows at
            // the top, on which the locking, clearing and data tests rely.
            m_locked = std::abs(DeclaredForm::ClientData().LoadSS(m_grid, m_spec.formNumber, m_spec.groups, Fields(),
                                                                  criteria, true, &table, QString(), values));
            LockCannedRows();
            // A long canned line wraps whole in its row.
            SpreadRoutines::FitRowsToText(*m_grid, 1, 1, m_locked);
        }
        // A grid that does not grow goes back to its declared number of rows, whatever the load
        // made of it.
        if (m_spec.minRows == 0)
            m_grid->SetMaxRows(m_spec.rows);
    }
    // Button pictures and the note are read from the cells, so they can follow only once the rows
    // are in.
    ShowDetailStatuses();
    ShowKeptNote();
    m_grid->SetActiveCell(FirstDataColumn(), 1);
    // The library marks the cells only when the declared condition holds; the caption pair then
    // shows if it reports prior-year data.
    if (!m_spec.prior.pairs.isEmpty())
        ShowPrior(m_form.Holds(m_spec.prior.when) && DeclaredForm::Library().MarkSSPriorData(m_grid, m_spec.prior.pairs));
    ShowPriorOf(1, FirstDataColumn());
    Size();
    UpdateRemoveButton();
}

void DeclaredGrid::Save()
{
    if (m_spec.alias.form != 0) {
        SaveAlias();
        return;
    }
    if (m_spec.table.isEmpty())
        return;
    QList<Variant> values;
    const QString criteria = m_form.Opener().Bind(m_spec.criteria, values);
    // The table name is handed over by pointer, so a local copy goes and the declaration stays as
    // it is.
    QString table = m_spec.table;
    DeclaredForm::ClientData().SaveSS(m_grid, m_spec.formNumber, m_spec.groups, Fields(), criteria, true, &table,
                                      values);
}

// Canned descriptions take no typing; the empty line and the heading take
// nothing.
void DeclaredGrid::LockCannedRows()
{
    Utilities &library = DeclaredForm::Library();
    // With 5 canned rows, column 1 is locked in rows 1 to 5, and rows 4 and 5 are then locked
    // across all columns. With a single one, just its first cell is locked.
    if (m_locked > 0)
        library.FormatSS(m_grid, SpreadRoutines::LockedCells, 1, 1, 1, Variant(m_locked));
    if (m_locked >= 2)
        library.FormatSS(m_grid, SpreadRoutines::LockedCells, m_locked - 1, 1, m_grid->MaxCols(), Variant(m_locked));
}

void DeclaredGrid::LockBeforeLoad()
{
    const GridCells &cells = m_spec.lockedBeforeLoad;
    if (cells.column > 0 && cells.firstRow > 0)
        DeclaredForm::Library().FormatSS(m_grid, SpreadRoutines::LockedCells, cells.firstRow, cells.column,
                                         cells.column, Variant(cells.lastRow));
}

// --- Rows of a form table's group as one list ---

// The loaded rows stay, however many; the grid keeps its declared rows at least.
void DeclaredGrid::LoadAlias()
{
    QList<Variant> values;
    const QString criteria = m_form.Opener().Bind(m_spec.criteria, values);
    DeclaredForm::ClientData().LoadSSWithAlias(m_grid, m_spec.alias.form, m_spec.alias.group, Fields(), criteria, values);
    if (m_grid->MaxRows() < m_spec.rows)
        m_grid->SetMaxRows(m_spec.rows);
}

void DeclaredGrid::SaveAlias()
{
    CClientData &store = DeclaredForm::ClientData();
    // The group number for added rows is looked up at each save from the named entry; 0 goes along
    // when the declaration names none.
    const int addedGroup =
        m_spec.alias.addedGroupEntry.isEmpty() ? 0 : int(Val(store.GetMiscEntry(m_spec.alias.addedGroupEntry)));
    QList<Variant> values;
    const QString criteria = m_form.Opener().Bind(m_spec.criteria, values);
    store.SaveSSWithAlias(m_grid, m_spec.alias.form, m_spec.alias.group, Fields(), addedGroup, criteria, values);
}

// Judged against the form, so it answers correctly even before the form itself is on screen.
bool DeclaredGrid::Shown() const { return m_area->isVisibleTo(&m_form); }

bool DeclaredGrid::HoldsData()
{
    // Declared data columns come first, then the form-number layout, then the kinds of the
    // columns.
    if (!m_spec.dataColumns.isEmpty())
        return HoldsDataIn(m_spec.dataColumns);
    if (m_spec.formNumber != 0) {
        Utilities &library = DeclaredForm::Library();
        // Canned rows have their description in column 1, which is no entry of the user. With 5 of
        // them, rows 1 to 5 are tested from column 2 and the rows from 6 on from column 1.
        return (m_locked > 0 && library.TestSSBlock(m_grid, 1, 2, m_locked)) ||
               library.TestSSBlock(m_grid, m_locked + 1, 1);
    }
    // Where the grid has amounts, they alone count: a row with just a date or a text is not data.
    // Without an amount column, whatever is not a caption counts.
    bool amounts = false;
    for (const GridColumnSpec *column : m_columns)
        amounts = amounts || column->cell == GridCell::Amount;
    for (int c = 1; c <= m_columns.size(); ++c) {
        const GridCell cell = m_columns[c - 1]->cell;
        if (cell == GridCell::Caption || (amounts && cell != GridCell::Amount))
            continue;
        if (DeclaredForm::Library().TestSSBlock(m_grid, 1, c, m_grid->MaxRows(), c))
            return true;
    }
    return false;
}

// Blocks of columns "1-6,9-14,16".
bool DeclaredGrid::HoldsDataIn(const QString &blocks)
{
    for (const QString &block : blocks.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = block.split(QLatin1Char('-'));
        const int first = ends.value(0).trimmed().toInt();
        // A single number is a block of one column, and a block is cut at the grid's last column.
        // With 12 columns, "1-6,9-14,16" tests 1 to 6 and 9 to 12; 16 ends up past its own end and
        // is skipped, as is text that is not a number.
        const int last = std::min(ends.size() > 1 ? ends.value(1).trimmed().toInt() : first, m_grid->MaxCols());
        if (first >= 1 && first <= last && DeclaredForm::Library().TestSSBlock(m_grid, 1, first, m_grid->MaxRows(), last))
            return true;
    }
    return false;
}

void DeclaredGrid::Clear()
{
    if (m_spec.formNumber != 0) {
        // The canned lines keep their descriptions.
        Utilities &library = DeclaredForm::Library();
        // Two passes, neither asking the user: the first empties everything from column 2 on, the
        // second column 1 as well, but starting below the canned rows. With 3 canned rows, column
        // 1 is emptied from row 4 on.
        library.ClearSSData(m_grid, 1, 2, m_grid->MaxCols(), m_spec.minRows, false);
        library.ClearSSData(m_grid, m_locked + 1, 1, m_grid->MaxCols(), m_spec.minRows, false);
        return;
    }
    for (int r = 1; r <= m_grid->MaxRows(); ++r)
        for (int c = FirstDataColumn(); c <= m_grid->MaxCols(); ++c)
            SetCellText(r, c, QString());
    if (m_spec.minRows > 0)
        m_grid->SetMaxRows(m_spec.minRows);
    // The loop has emptied the status cells too, so the button pictures are set again to match.
    ShowDetailStatuses();
}

QString DeclaredGrid::CellText(int row, int col)
{
    m_grid->SetRow(row);
    m_grid->SetCol(col);
    return m_grid->Text();
}

// Row 0 is the header line; ShowOwners and ShowColumns write the column titles through here.
void DeclaredGrid::SetCellText(int row, int col, const QString &text)
{
    m_grid->SetRow(row);
    m_grid->SetCol(col);
    m_grid->SetText(text);
}

void DeclaredGrid::UpdateRemoveButton()
{
    if (m_remove)
        m_remove->setEnabled(HoldsData());
}

void DeclaredGrid::SetShownRows(int rows)
{
    // Changes how tall the grid stands, not how many rows it has; a declared height takes
    // precedence over it.
    m_shownRows = rows;
    Size();
}

void DeclaredGrid::FitHeaders()
{
    SpreadRoutines::FitHeaders(*m_grid);
    Size();
}

// The grid shows all its columns (as many as most of the screen takes) and
// its first rows; the rest scroll.
void DeclaredGrid::Size()
{
    Spread &grid = *m_grid;
    // A declared height settles the height, and the width is left to the layout.
    if (m_spec.height > 0) {
        grid.setMinimumHeight(m_spec.height);
        return;
    }
    // Frame, row header and a vertical scroll bar are counted in, so that the columns fit whole
    // beside them.
    int width = 2 * grid.frameWidth() + grid.verticalHeader()->width() +
                grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    for (int c = 0; c < grid.columnCount(); ++c)
        width += grid.columnWidth(c);
    int height = 2 * grid.frameWidth() + grid.horizontalHeader()->height();
    for (int r = 0; r < m_shownRows && r < grid.rowCount(); ++r)
        height += grid.rowHeight(r);
    // Never wider than most of the screen: the columns beyond scroll.
    if (const QScreen *screen = grid.screen(); screen && width > screen->availableGeometry().width() * 3 / 4) {
        // On a screen with 1600 usable points the grid stops at 1200. Columns then scroll
        // sideways, and the bar for that needs height of its own, or it would take the room of the
        // last row shown.
        width = screen->availableGeometry().width() * 3 / 4;
        height += grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    }
    grid.setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    grid.setMinimumSize(width, height);
}

void DeclaredGrid::RemoveAll()
{
    // Without a text of its own the library's question is asked.
    if (m_spec.removeAll.text.isEmpty()) {
        // The library asks and, on a yes, already clears from column 2 on; the Clear below still
        // does the rest, such as column 1 under the canned rows. A refusal leaves everything as it
        // was.
        if (!DeclaredForm::Library().ClearSSData(m_grid, 1, 2, m_grid->MaxCols(), m_spec.minRows, true))
            return;
    } else if (MsgBox(WithName(m_spec.removeAll.text, m_name), vbYesNo | vbQuestion | vbDefaultButton2) != vbYes) {
        return;
    }
    Clear();
    // Sent when the cells are already empty, but before the check box and the delete button are
    // reset.
    emit Cleared();
    if (m_complete)
        m_complete->setChecked(false);
    if (m_remove)
        m_remove->setEnabled(false);
    // No prior-year data is left.
    ShowPrior(false);
}

} // namespace FormKit
