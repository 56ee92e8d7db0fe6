#pragma once

#include "platform/spread/Spread.h"

#include <QApplication>
#include <QTest>

// A grid driven as a user drives it: a click in a cell, keys typed into
// whatever holds the focus (the grid, or the cell's editor once typing has
// opened it).
namespace SpreadKeys {

inline QWidget *Focus(QWidget *fallback)
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus : fallback;
}

inline void Click(Spread &grid, int row, int col)
{
    // The keys that follow go to the window of the grid.
    if (!grid.window()->isActiveWindow())
        QApplication::setActiveWindow(grid.window());
    const QModelIndex index = grid.model()->index(row - 1, col - 1);
    grid.scrollTo(index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.visualRect(index).center());
}

inline void Press(Spread &grid, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(Focus(&grid), key, modifiers);
}

inline void Type(Spread &grid, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(Focus(&grid), c.toLatin1());
}

// Clicks the cell and types the text into it.
inline void TypeAt(Spread &grid, int row, int col, const QString &text)
{
    Click(grid, row, col);
    Type(grid, text);
}

} // namespace SpreadKeys
