// A grid declared on a category form: built with its panel, its rows loaded
// as the form loads and written back each time the form saves.

#include "Categories/formkit/DeclaredCategoryForm.h"
#include "Categories/formkit/DeclaredGrid.h"
#include "Categories/protocol/CategoryCatalog.h"
#include "tests/Categories/formkit/CategoryFormFixture.h"
#include "tests/support/SpreadCells.h"
#include "tests/support/SpreadKeys.h"

#include "platform/spread/Spread.h"

namespace {

using namespace FormKit;

// Declares a single panel holding one grid over [Form 902], whose criteria keep it to the rows of
// entity 7. The spec is a function-local static, so the reference handed to each form stays valid
// after the call.
const FormSpec &GiftsCategorySpec()
{
    static const FormSpec spec{
        .name = "frmEmployment",
        .caption = "Gifts",
        .tag = "Employmt",
        .category = 1,
        .panels = {{.index = 0, .caption = "Gifts", .handMade = "picGifts"}},
        .grids = {{.name = "ssGifts", .tag = "I0", .frame = "fraGifts",
                   .columns = {{GridCell::Text, "Description", 20, "[Owner]"},
                               {GridCell::Amount, "Amount", 12, "[Amount - T]"}},
                   .table = "[Form 902]", .criteria = "[Entity] = 7", .rows = 6}},
    };
    return spec;
}

class CategoryGridTest : public CategoryFormFixture {
protected:
    QList<Table> Tables() const override
    {
        // Entity is in the table for the grid's criteria; no column of the grid shows it.
        return {{"Form 902", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbLong}, {"Owner", dbText},
                              {"Amount - T", dbCurrency}}}};
    }

    void SetUp() override
    {
        StoreTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the set-up would go on without a usable store.
        if (HasFatalFailure())
            return;
        CategoryCatalog::Supply("frmEmployment", [] { return new DeclaredCategoryForm(GiftsCategorySpec()); });
        RegisterCategories();
    }
};

TEST_F(CategoryGridTest, TheGridLoadsWithTheFormAndIsSavedWithIt)
{
    Run("INSERT INTO [Form 902] ([Entity], [Owner], [Amount - T]) VALUES (7, 'Ann', 10)");
    // A row of another entity, which the criteria must keep out of the grid and the save must
    // leave untouched.
    Run("INSERT INTO [Form 902] ([Entity], [Owner], [Amount - T]) VALUES (8, 'Other', 99)");
    auto *form = Open<DeclaredCategoryForm>(CategoryCatalog::Employment, {800, 600});
    ASSERT_NE(form, nullptr);
    DeclaredGrid *declared = form->Grid(QStringLiteral("ssGifts"));
    ASSERT_NE(declared, nullptr);
    Spread &grid = *declared->Grid();
    EXPECT_EQ(SpreadCellText(grid, 1, 1), QStringLiteral("Ann"));
    // Ann fills row 1, so Bob goes into row 2, the first empty one. Tab moves on to the amount and
    // Down leaves that cell before the save.
    SpreadKeys::TypeAt(grid, 2, 1, QStringLiteral("Bob"));
    SpreadKeys::Press(grid, Qt::Key_Tab);
    SpreadKeys::Type(grid, QStringLiteral("20"));
    SpreadKeys::Press(grid, Qt::Key_Down);
    form->UpdateData(true);
    // The new row is expected to carry Entity 7 although nobody typed it, and the two earlier rows
    // to come back once each, unchanged.
    EXPECT_EQ(Column("SELECT [Entity] & '/' & [Owner] & '/' & [Amount - T] FROM [Form 902]"),
              (QStringList{"7/Ann/10", "8/Other/99", "7/Bob/20"}));
}

} // namespace
