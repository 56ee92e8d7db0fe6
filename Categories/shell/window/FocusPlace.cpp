/*
 * Records where the focus is in a form and restores it in another instance of that form. Of stores
 * a path of widget names and ranks rather than pointers, so it outlives the widgets; In walks that
 * path again, and Enter sets the grid cursor, then the focus, then the caret.
 */
#include "Categories/shell/window/FocusPlace.h"

#include "Categories/shell/window/LibraryCalls.h"
#include "platform/spread/Spread.h"

#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace {

// A name the program gave (Qt names the parts it makes "qt_...").
bool Named(const QWidget *widget)
{
    return !widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_"));
}

QStringList RowTexts(const Spread &grid, int row)
{
    QStringList texts;
    // Spread counts rows and columns from 1, its model from 0.
    for (int col = 1; col <= grid.MaxCols(); ++col)
        texts << grid.model()->index(row - 1, col - 1).data(Qt::DisplayRole).toString();
    return texts;
}

// The row holding `texts` nearest `row`, above it first (rows left empty
// close up as the grid is stored); `row` itself when none does.
int RowHolding(const Spread &grid, int row, const QStringList &texts)
{
    const int rows = grid.MaxRows();
    // From row 5 the search tries 5, then 4 and 6, then 3 and 7; rows outside the grid are
    // skipped.
    for (int distance = 0; distance < std::max(row, rows); ++distance)
        for (const int r : {row - distance, row + distance})
            if (r >= 1 && r <= rows && RowTexts(grid, r) == texts)
                return r;
    return std::min(row, rows);
}

} // namespace

FocusPlace FocusPlace::Of(QWidget *form, QWidget *lastActive)
{
    FocusPlace place;
    if (!form)
        return place;
    QWidget *focus = form->window()->focusWidget();
    if (!focus || !form->isAncestorOf(focus))
        focus = lastActive;
    if (!focus || !form->isAncestorOf(focus))
        return place;
    QList<QWidget *> named;
    // Climbs from the focus to the form, prepending, so the outermost name comes first. Unnamed
    // widgets can be skipped because findChildren searches all depths.
    for (QWidget *widget = focus; widget != form; widget = widget->parentWidget())
        if (Named(widget))
            named.prepend(widget);
    QWidget *inside = form;
    for (QWidget *widget : named) {
        const QList<QWidget *> same = inside->findChildren<QWidget *>(widget->objectName());
        place.m_steps.append({widget->objectName(), int(same.indexOf(widget))});
        inside = widget;
    }
    if (const auto *edit = qobject_cast<QLineEdit *>(focus)) {
        place.m_caret = edit->cursorPosition();
        place.m_selectionStart = edit->selectionStart();
        place.m_selectionLength = edit->selectedText().size();
    }
    if (const Spread *grid = Spread::Holding(focus); grid && grid->MaxRows() > 0 && grid->MaxCols() > 0) {
        place.m_row = grid->ActiveRow();
        place.m_col = grid->ActiveCol();
        place.m_topRow = grid->TopRow();
        place.m_rowTexts = RowTexts(*grid, place.m_row);
    }
    return place;
}

QWidget *FocusPlace::In(QWidget *form) const
{
    QWidget *found = nullptr;
    QWidget *inside = form;
    for (const auto &[name, rank] : m_steps) {
        if (!inside)
            return nullptr;
        // A missing name or rank gives null, which ends the walk; an empty path also gives null.
        found = inside->findChildren<QWidget *>(name).value(rank);
        inside = found;
    }
    return found;
}

void FocusPlace::PutCursorBack(Spread &grid) const
{
    // Row 0 means that no grid cursor was recorded.
    if (m_row < 1 || grid.MaxRows() < 1 || m_col > grid.MaxCols())
        return;
    const int row = RowHolding(grid, m_row, m_rowTexts);
    // Moves the top row as far as the cursor's row moved: from row 7 to 5, top row 4 becomes 2.
    grid.SetTopRow(std::max(1, m_topRow + row - m_row));
    grid.SetActiveCell(m_col, row);
    grid.scrollTo(grid.currentIndex());
}

void FocusPlace::Enter(QWidget *form) const
{
    QWidget *control = In(form);
    if (!control)
        return;
    // The cursor first: the grid entered shows the row's prior-year amount.
    if (Spread *grid = Spread::Holding(control))
        PutCursorBack(*grid);
    LibraryCalls::SafeFocusChange(control);
    auto *edit = qobject_cast<QLineEdit *>(control);
    // The focus may not have been accepted, and then the caret is left alone.
    if (!edit || m_caret < 0 || !edit->hasFocus())
        return;
    // A caret at the selection's start means it was made backwards. Start 2, length 3 and caret 2
    // give setSelection(5, -3), which ends at 2; with the caret at 5, setSelection(2, 3) ends at
    // 5.
    if (m_selectionStart >= 0 && m_selectionLength > 0)
        edit->setSelection(m_caret == m_selectionStart ? m_selectionStart + m_selectionLength : m_selectionStart,
                           m_caret == m_selectionStart ? -m_selectionLength : m_selectionLength);
    else
        edit->setCursorPosition(m_caret);
}
