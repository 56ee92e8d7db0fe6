// How the cursor leaves a cell: the active cell, the gate's judgement of a
// move (LeaveCell), the refused cell and Esc's giving it up, and the end of
// a cell's edit (stored, closed, moved on from).

#include "platform/spread/Spread.h"

#include "platform/spread/SpreadCell.h"
#include "platform/spread/SpreadGate.h"
#include "platform/ui/EntryGate.h"

#include <QFocusEvent>
#include <QLineEdit>

// Row and column 1 stand for the cursor of a grid that has cells but no
// current one yet.
int Spread::ActiveRow() const
{
    return currentIndex().isValid() ? currentIndex().row() + 1 : int(rowCount() > 0 && columnCount() > 0);
}

int Spread::ActiveCol() const
{
    return currentIndex().isValid() ? currentIndex().column() + 1 : int(rowCount() > 0 && columnCount() > 0);
}

// The program's own move asks nothing (past the gate's override).
void Spread::SetActiveCell(int col, int row)
{
    checkCell(row, col);
    if (row >= 1 && col >= 1)
        static_cast<Gate *>(selectionModel())->place(model()->index(row - 1, col - 1),
                                                     QItemSelectionModel::ClearAndSelect);
}

bool Spread::CellRefused(int row, int col) const { return m_refused.contains(model()->index(row - 1, col - 1)); }

QString Spread::CellRefusal(int row, int col) const { return m_refused.value(model()->index(row - 1, col - 1)); }

void Spread::SetCellRefused(int row, int col, bool refused, const QString &refusal)
{
    if (refused)
        m_refused.insert(model()->index(row - 1, col - 1), refusal);
    else if (!m_refused.isEmpty())
        m_refused.remove(model()->index(row - 1, col - 1));
}

// A move inside the grid refused: the gate tells the cell's refusal (a
// hidden grid's, none).
bool Spread::mayLeave(const QModelIndex &to)
{
    FinishEdit();
    if (askLeave(to))
        return true;
    if (isVisible())
        keepRefusedEdit();
    if (to.isValid() && isVisible())
        if (const Refusal refusal = cellRefusal(); !refusal.text.isEmpty())
            EntryGate::Tell(this, refusal);
    return false;
}

bool Spread::askLeave(const QModelIndex &to)
{
    bool cancel = false;
    if (const QModelIndex from = currentIndex(); from.isValid())
        emit LeaveCell(from.column() + 1, from.row() + 1, to.isValid() ? to.column() + 1 : -1,
                       to.isValid() ? to.row() + 1 : -1, &cancel);
    return !cancel;
}

// True when the cursor got to `to` (a cell other than the current one).
bool Spread::moveTo(const QModelIndex &to)
{
    if (!to.isValid() || to == currentIndex())
        return false;
    selectionModel()->setCurrentIndex(to, QItemSelectionModel::ClearAndSelect);
    return currentIndex() == to;
}

void Spread::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableWidget::currentChanged(current, previous);
    m_edited = QPersistentModelIndex();
}

bool Spread::MayLeaveCell() { return mayLeave(QModelIndex()); }

// An entry typed into the cell and refused stays in its edit, as typed and
// selected, where the cell would show it written as an entry taken.
void Spread::keepRefusedEdit()
{
    const QModelIndex current = currentIndex();
    if (current != m_edited || !(current.flags() & Qt::ItemIsEditable) ||
        state() == QAbstractItemView::EditingState || !edit(current, AllEditTriggers, nullptr))
        return;
    if (auto *editor = qobject_cast<QLineEdit *>(indexWidget(current)))
        editor->selectAll();
}

// The focus given to the grid itself (a window or a command giving it back)
// while a refused entry is open in its edit goes to the edit, the entry
// selected, as a refused move leaves it.
void Spread::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    const QModelIndex current = currentIndex();
    auto *editor = state() == QAbstractItemView::EditingState && current == m_edited && m_refused.contains(current)
                       ? qobject_cast<QLineEdit *>(indexWidget(current))
                       : nullptr;
    if (!editor)
        return;
    editor->setFocus(event->reason());
    editor->selectAll();
}

GatedEntry::Refusal Spread::cellRefusal() const
{
    return {true, CellRefusal(ActiveRow(), ActiveCol()), {}};
}

GatedEntry::Refusal Spread::Judge() { return MayLeaveCell() ? Refusal() : cellRefusal(); }

// What a refused cell held before it was edited; nothing while its editor
// is open (Esc there takes back what was typed).
bool Spread::PutBack()
{
    const QModelIndex current = currentIndex();
    if (state() == QAbstractItemView::EditingState || current != m_edited || !m_refused.contains(current))
        return false;
    commitUserText(current.row() + 1, current.column() + 1, m_textBeforeEdit);
    SetCellRefused(current.row() + 1, current.column() + 1, false);
    return true;
}

// An edit stored as the grid is hidden (its window saving or closing) is
// still checked as its cell is left, so that a refused one is never stored.
void Spread::commitData(QWidget *editor)
{
    QTableWidget::commitData(editor);
    if (!isVisible())
        askLeave(QModelIndex());
}

void Spread::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab and Backtab: the next cell is edited once the cursor got there.
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    if (!next && hint != QAbstractItemDelegate::EditPreviousItem)
        return QTableWidget::closeEditor(editor, hint);
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (moveTo(moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier)) &&
        (currentIndex().flags() & Qt::ItemIsEditable))
        edit(currentIndex(), AllEditTriggers, nullptr);
}

Spread *Spread::Holding(QWidget *widget)
{
    for (; widget; widget = widget->parentWidget())
        if (auto *grid = qobject_cast<Spread *>(widget))
            return grid;
    return nullptr;
}

void Spread::FinishEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget *editor = indexWidget(currentIndex());
    if (!editor)
        return;
    commitData(editor);
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QString Spread::TypedEdit() const
{
    if (state() != QAbstractItemView::EditingState)
        return {};
    const auto *editor = qobject_cast<const QLineEdit *>(indexWidget(currentIndex()));
    return editor && editor->isModified() ? editor->text() : QString();
}

void Spread::TypeIntoActiveCell(const QString &text)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    if (state() != QAbstractItemView::EditingState)
        QAbstractItemView::edit(current, QAbstractItemView::AllEditTriggers, nullptr);
    auto *editor = qobject_cast<QLineEdit *>(indexWidget(current));
    if (!editor)
        return;
    editor->selectAll();
    editor->insert(text);
}

bool Spread::MoveFromEditor(Qt::Key key)
{
    const QModelIndex to = key == Qt::Key_Return ? typingCellBelow()
                           : moveCursor(key == Qt::Key_Right  ? MoveRight
                                        : key == Qt::Key_Left ? MoveLeft
                                                              : MoveDown,
                                        Qt::NoModifier);
    if (!to.isValid() || to == currentIndex())
        return false;
    moveTo(to);
    return true;
}

void Spread::cellChangedByUser(int row, int col) { emit Change(col, row); }

void Spread::commitUserText(int row, int col, const QString &text)
{
    SpreadCell *cell = ensureCell(row, col);
    const QString before = cell->cellText();
    if (const QModelIndex index = model()->index(row - 1, col - 1); index != m_edited) {
        m_edited = index;
        m_textBeforeEdit = before;
    }
    const Variant value = cell->cellValue();
    cell->setTypedText(text);
    cell->keepShownPlaces();
    if (cell->cellText() != before || cell->cellValue().toString() != value.toString()) {
        SetCellRefused(row, col, false); // not checked yet
        emit Change(col, row);
    }
}

void Spread::commitUserValue(int row, int col, const Variant &value)
{
    SpreadCell *cell = ensureCell(row, col);
    const QString before = cell->cellText();
    cell->setCellValue(value);
    if (cell->cellText() != before)
        emit Change(col, row);
}
