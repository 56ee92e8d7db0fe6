/*
 * Checks that the grid members of Utilities work on a Spread without InitializeObjects having been
 * called, and refuse an object of another class.
 */
#include "PLGlobal/utilities/Utilities.h"
#include "platform/spread/Spread.h"
#include "platform/values/VbError.h"

#include <gtest/gtest.h>

namespace {

TEST(UtilitiesGridMembers, ForwardToTheGridRoutinesAndRefuseOtherObjects)
{
    Utilities utilities;
    Spread ss;
    ss.SetMaxCols(2);
    ss.SetMaxRows(3);
    utilities.FormatSS(&ss, CellTypeFloat, 1, 2, 2);
    ss.SetRow(2);
    ss.SetCol(2);
    ss.SetText(QStringLiteral("1500"));
    EXPECT_TRUE(utilities.TestSSBlock(&ss, 2, 2, 2, 2));
    EXPECT_EQ(utilities.GetSSTotal(&ss, QStringLiteral("2")).toString(), QStringLiteral("1500"));
    utilities.AdjustRowCount(&ss, 0, 3, 0);
    EXPECT_EQ(ss.MaxRows(), 4);

    QObject notAGrid;
    // Caught by hand because the number matters too: 13 is Visual Basic's type mismatch.
    try {
        utilities.ValidateCell(&notAGrid);
        FAIL() << "no error";
    } catch (const VbError &error) {
        EXPECT_EQ(error.number(), 13);
    }
}

} // namespace
