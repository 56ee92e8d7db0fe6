#pragma once

#include "platform/spread/Spread.h"

#include <QString>

// A grid cell's text read and written as a user's edit would reach it.
inline QString SpreadCellText(Spread &grid, int row, int col)
{
    grid.SetRow(row);
    grid.SetCol(col);
    return grid.Text();
}

inline void SetSpreadCell(Spread &grid, int row, int col, const QString &text)
{
    grid.SetRow(row);
    grid.SetCol(col);
    grid.SetText(text);
}
