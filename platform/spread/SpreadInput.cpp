// What the keys and the mouse do on the grid: the cells that take typing,
// X boxes and check boxes, Tab, Enter and the arrows, a paste on a cell not
// being edited, clicks and button cells.

#include "platform/spread/Spread.h"

#include "platform/spread/SpreadCell.h"
#include "platform/ui/EntryGate.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>

bool Spread::takesTyping(int row, int col) const
{
    if (isRowHidden(row) || isColumnHidden(col))
        return false;
    const CellSettings &s = cellSettings(row + 1, col + 1);
    const bool typed = s.cellType != CellTypeButton && s.cellType != CellTypeStaticText &&
                       s.cellType != CellTypePicture;
    return typed && !(m_protect && s.locked);
}

bool Spread::isXBox(int row, int col) const
{
    const CellSettings &s = cellSettings(row, col);
    return s.cellType == CellTypeEdit && s.maxEditLen == 1 && !(m_protect && s.locked);
}

bool Spread::takesMark(int row, int col) const
{
    const CellSettings &s = cellSettings(row, col);
    return isXBox(row, col) || (s.cellType == CellTypeCheckBox && !(m_protect && s.locked));
}

// X sets the mark, Space turns it over; every other typed key (Backspace
// too) is used up. Tab, Enter, Esc, Delete and keys with Ctrl or Alt are not
// typed keys.
bool Spread::typeMark(int row, int col, const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const char16_t first = text.at(0).unicode();
    if ((first < 32 && first != 8) || first == 127)
        return false;
    const bool checkBox = cellSettings(row, col).cellType == CellTypeCheckBox;
    const SpreadCell *cell = cellAt(row, col);
    const bool marked = checkBox ? cell && cell->checked() : cellText(row, col) == QLatin1String("X");
    bool mark = marked;
    if (text.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0)
        mark = true;
    else if (event->key() == Qt::Key_Space)
        mark = !marked;
    if (mark != marked)
        commitUserText(row, col, !mark ? QString() : checkBox ? QStringLiteral("1") : QStringLiteral("X"));
    return true;
}

// An X box takes its mark from the keys alone: no editor opens on it (Tab
// arriving, a double click, a typed key).
bool Spread::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (index.isValid() && isXBox(index.row() + 1, index.column() + 1))
        return false;
    return QTableWidget::edit(index, trigger, event);
}

// Tab and Backtab go to the next (previous) cell that takes typing, row by
// row, wrapping round the grid; the arrows go to any cell. In a grid whose
// only such cell is the current one they move as the arrows do (the move
// still leaves the cell, so that it is judged).
QModelIndex Spread::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex from = currentIndex();
    const int cells = rowCount() * columnCount();
    if ((action != MoveNext && action != MovePrevious) || !from.isValid() || cells == 0)
        return QTableWidget::moveCursor(action, modifiers);
    const int step = action == MoveNext ? 1 : cells - 1;
    const int start = from.row() * columnCount() + from.column();
    for (int i = (start + step) % cells; i != start; i = (i + step) % cells)
        if (takesTyping(i / columnCount(), i % columnCount()))
            return model()->index(i / columnCount(), i % columnCount());
    return QTableWidget::moveCursor(action, modifiers);
}

// Enter goes down the column to the next cell that takes typing (with none
// below, to the cell below).
QModelIndex Spread::typingCellBelow()
{
    const QModelIndex from = currentIndex();
    if (from.isValid())
        for (int row = from.row() + 1; row < rowCount(); ++row)
            if (takesTyping(row, from.column()))
                return model()->index(row, from.column());
    return moveCursor(MoveDown, Qt::NoModifier);
}

bool Spread::isButtonCell(int row, int col) const
{
    const CellSettings &s = cellSettings(row, col);
    return s.cellType == CellTypeButton && !(s.locked && m_protect);
}

void Spread::mousePressEvent(QMouseEvent *event)
{
    // A click in another cell is a move: refused, the click goes nowhere.
    // The cell clicked takes the keys: the rows do not scroll under the
    // pointer while the click is handled (a cell the edge cuts is shown
    // whole a moment later, as the view does after a click), and where the
    // move changed the rows under it, the rest of the click goes nowhere.
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    m_pressed = QPersistentModelIndex();
    if (index.isValid() && index != currentIndex()) {
        const bool scrolls = hasAutoScroll();
        setAutoScroll(false);
        const bool moved = moveTo(index);
        setAutoScroll(scrolls);
        if (!moved || indexAt(at) != index) {
            if (moved)
                scrollTo(currentIndex());
            EntryGate::IgnoreUntilRelease(viewport());
            return;
        }
    }
    QTableWidget::mousePressEvent(event);
    m_pressed = event->button() == Qt::LeftButton && index.isValid() &&
                        isButtonCell(index.row() + 1, index.column() + 1)
                    ? QPersistentModelIndex(index)
                    : QPersistentModelIndex();
}

void Spread::mouseReleaseEvent(QMouseEvent *event)
{
    QTableWidget::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (m_pressed.isValid() && index == m_pressed && event->button() == Qt::LeftButton)
        emit ButtonClicked(index.column() + 1, index.row() + 1, 0);
    m_pressed = QPersistentModelIndex();
}

void Spread::mouseMoveEvent(QMouseEvent *event)
{
    QTableWidget::mouseMoveEvent(event);
    updateCursorShape(event->position().toPoint());
}

void Spread::updateCursorShape(const QPoint &pos)
{
    const QModelIndex index = indexAt(pos);
    const CursorSetting &locked = m_cursors[CursorTypeLockedCell];
    if (index.isValid() && m_protect && cellSettings(index.row() + 1, index.column() + 1).locked &&
        locked.style == CursorStyleUserDefined && !locked.icon.isNull()) {
        viewport()->setCursor(QCursor(QPixmap::fromImage(locked.icon)));
    } else {
        viewport()->unsetCursor();
    }
}

void Spread::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    // Ctrl+Page Up and Down belong to the window (they move between its
    // panels), not to the grid's rows.
    if ((event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp) &&
        (event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    if (current.isValid() && state() != QAbstractItemView::EditingState &&
        takesMark(current.row() + 1, current.column() + 1) &&
        typeMark(current.row() + 1, current.column() + 1, event))
        return;
    // Delete and Backspace on a cell that is not being edited empty it.
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && current.isValid() &&
        state() != QAbstractItemView::EditingState) {
        if (const SpreadCell *cell = cellAt(current.row() + 1, current.column() + 1);
            cell && (cell->flags() & Qt::ItemIsEditable))
            commitUserText(current.row() + 1, current.column() + 1, QString());
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Space && current.isValid() &&
        isButtonCell(current.row() + 1, current.column() + 1)) {
        emit ButtonClicked(current.column() + 1, current.row() + 1, 0);
        return;
    }
    // A paste (Ctrl+V, Shift+Insert) on a cell not being edited replaces
    // what it holds, as typing there does: its editor opens and takes the
    // paste, judged and refused as it judges one made while editing.
    if (event->matches(QKeySequence::Paste) && current.isValid() && state() != QAbstractItemView::EditingState) {
        const int type = cellSettings(current.row() + 1, current.column() + 1).cellType;
        if (takesTyping(current.row(), current.column()) && !takesMark(current.row() + 1, current.column() + 1) &&
            type != CellTypeComboBox && edit(current, AllEditTriggers, nullptr))
            if (auto *editor = qobject_cast<QLineEdit *>(indexWidget(current))) {
                editor->selectAll();
                QKeyEvent paste(QEvent::KeyPress, event->key(), event->modifiers());
                QCoreApplication::sendEvent(editor, &paste);
            }
        return;
    }
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    // Enter moves down, as it does from a cell's editor.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        moveTo(typingCellBelow());
        return;
    }
    // Esc on a refused cell puts back what it held before it was edited.
    if (event->key() == Qt::Key_Escape && plain && PutBack())
        return;
    QTableWidget::keyPressEvent(event);
}
