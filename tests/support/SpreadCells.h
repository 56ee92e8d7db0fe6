#pragma once

#include "platform/spread/Spread.h"

#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

// A grid cell's text read and written as a user's edit would reach it.
inline QString SpreadCellText(Spread &grid, int row, int col)
{
    grid.SetRow(row);
    grid.SetCol(col);
    return grid.Text();
}

// Every locked cell of the first rows (0: all) with its text,
// "row,col=text" (from 1, hidden cells too): compared before and after
// typing, it shows no locked cell took a key.
inline QStringList SpreadLockedCells(Spread &grid, int rows = 0)
{
    QStringList cells;
    for (int row = 1; row <= (rows > 0 ? std::min(rows, grid.MaxRows()) : grid.MaxRows()); ++row)
        for (int col = 1; col <= grid.MaxCols(); ++col) {
            grid.SetRow(row);
            grid.SetCol(col);
            if (grid.Lock())
                cells << QStringLiteral("%1,%2=%3").arg(row).arg(col).arg(grid.Text());
        }
    return cells;
}

// Those of the first rows of such a list.
inline QStringList SpreadLockedCells(const QStringList &cells, int rows)
{
    QStringList kept;
    for (const QString &cell : cells)
        if (cell.section(QLatin1Char(','), 0, 0).toInt() <= rows)
            kept << cell;
    return kept;
}

inline void SetSpreadCell(Spread &grid, int row, int col, const QString &text)
{
    grid.SetRow(row);
    grid.SetCol(col);
    grid.SetText(text);
}

// The cells drawn selected, as "row,col" (from 1), read from the grid's
// face as it is painted: the cells whose background shows the highlight
// (a style may shade it a little).
inline QStringList SpreadCellsDrawnSelected(Spread &grid)
{
    const QImage face = grid.viewport()->grab().toImage();
    const QPalette &palette = grid.palette();
    const QColor lit[] = {palette.color(QPalette::Active, QPalette::Highlight),
                          palette.color(QPalette::Inactive, QPalette::Highlight)};
    QStringList cells;
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QRect rect = grid.visualRect(grid.model()->index(r, c));
            const QPoint at = ((rect.topLeft() + QPoint(2, 2)) * face.devicePixelRatio());
            if (rect.isEmpty() || !face.rect().contains(at))
                continue;
            // A cell whose edit is open shows what it holds selected there.
            if (const auto *edit = qobject_cast<const QLineEdit *>(grid.indexWidget(grid.model()->index(r, c)));
                edit && edit->isVisible() && !edit->text().isEmpty() && edit->selectedText() == edit->text()) {
                cells << QStringLiteral("%1,%2").arg(r + 1).arg(c + 1);
                continue;
            }
            const QColor pixel = face.pixelColor(at);
            const auto near = [&pixel](const QColor &color) {
                return std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green()) +
                           std::abs(pixel.blue() - color.blue()) < 24;
            };
            if (near(lit[0]) || near(lit[1]))
                cells << QStringLiteral("%1,%2").arg(r + 1).arg(c + 1);
        }
    return cells;
}
