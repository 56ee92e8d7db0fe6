#pragma once

#include "PLGlobal/utilities/frmGenericSS.h"
#include "platform/spread/Spread.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/support/SpreadCells.h"
#include "tests/support/SpreadKeys.h"

#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Values typed into a spreadsheet dialog as a client types them: each run a
// click on its first cell, then every value followed by its key (Tab across
// the rows, Enter down a column), the cursor ending on the cell named.
namespace EngineTest {

struct KeyRun {
    int row, col;
    Qt::Key key;
    QStringList typed;
    int endRow, endCol;
};

// Types the runs into the grid, then checks that no locked cell took a key
// (of the rows it has before and after: a growing grid adds and drops empty
// rows at its end as the cursor moves).
inline void TypeRuns(Spread &grid, const std::vector<KeyRun> &runs)
{
    const int rows = grid.MaxRows();
    const QStringList locked = SpreadLockedCells(grid);
    EXPECT_FALSE(locked.isEmpty());
    for (const KeyRun &run : runs) {
        SpreadKeys::Click(grid, run.row, run.col);
        for (const QString &text : run.typed) {
            SpreadKeys::Type(grid, text);
            SpreadKeys::Press(grid, run.key);
        }
        EXPECT_EQ(grid.ActiveRow(), run.endRow) << "run from " << run.row << "," << run.col;
        EXPECT_EQ(grid.ActiveCol(), run.endCol) << "run from " << run.row << "," << run.col;
    }
    const int kept = std::min(rows, grid.MaxRows());
    EXPECT_EQ(SpreadLockedCells(grid, kept), SpreadLockedCells(locked, kept));
}

// Types the runs into the spreadsheet dialog once it shows, and presses OK.
inline void TypeIntoSheet(std::vector<KeyRun> runs)
{
    WhenSheetShown([runs](frmGenericSS &sheet) {
        TypeRuns(*sheet.ss, runs);
        sheet.cmdOK->click();
    });
}

} // namespace EngineTest
