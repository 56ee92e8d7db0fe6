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

// An asset sheet (description, cost, date in service, date sold, selling
// price) of a parent's assets: the client's asset at row 1 and one from the
// prior year at row 2, whose first three columns are locked; Tab from the
// first row's last column goes on to the second's date sold, Enter down the
// cost passes over the second's to the row below.
struct AssetSheetCase {
    QStringList rows; // the rows before
    QString stored;
    std::vector<KeyRun> tab, enter;
    QStringList afterTab, afterEnter;
};

inline AssetSheetCase PriorYearAssetCase(int parentForm, int parentEntity)
{
    const QString insert = QStringLiteral("INSERT INTO [Form 420] ([Group Name],[Group ID],[Parent Form],[Parent Entity],"
                                          "[Description],[Cost/Other Basis],[Date In Service],[Proformaed]) VALUES "
                                          "('Depreciation',4201,%1,%2,%3)")
                               .arg(parentForm)
                               .arg(parentEntity);
    return {{insert.arg(QStringLiteral("'Roof',100,Null,False")), insert.arg(QStringLiteral("'Barn',9000,'1990-01-01',True"))},
            QStringLiteral("SELECT [Description] & '|' & [Cost/Other Basis] & '|' & Format([Date In Service], "
                           "'mm/dd/yyyy') & '|' & [Date Sold] & '|' & [Selling Price] FROM [Form 420] WHERE "
                           "[Parent Form] = %1 AND [Parent Entity] = %2 ORDER BY [Sort ID]")
                .arg(parentForm)
                .arg(parentEntity),
            {{1, 5, Qt::Key_Tab, {"110", "0630", "120", "Fence", "130"}, 3, 3}},
            {{1, 2, Qt::Key_Return, {"1100", "1300"}, 4, 2}},
            {"Roof|100|||110", "Barn|9000|01/01/1990|06/30|120", "Fence|130|||"},
            {"Roof|1100|||110", "Barn|9000|01/01/1990|06/30|120", "Fence|1300|||"}};
}

} // namespace EngineTest
