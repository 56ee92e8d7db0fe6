/*
 * Pins the catalog's fixed facts for each category: form id, menu caption, caption, colour and
 * help context. The expected rows stand in category order, so a row's position is the index passed
 * to the catalog, and reordering either side fails the test.
 */
#include "Categories/protocol/CategoryCatalog.h"

#include <QColor>

#include <gtest/gtest.h>

TEST(CategoryTableTest, EveryCategoryKeepsItsRow)
{
    struct Row {
        const char *formId, *menuCaption, *caption;
        QRgb color;
        int helpContext;
    };
    // Sized by the catalog's count: surplus rows would not compile, while missing ones would be
    // zero-filled and fail against a real entry.
    const Row rows[CategoryCatalog::CategoryCount] = {
        {"frmPersonal", "&Personal", "Personal", qRgb(255, 0, 0), 310},
        {"frmEmployment", "&Employment", "Employment", qRgb(0, 0, 128), 320},
        {"frmDeduct", "&Deductions", "Deductions", qRgb(0, 128, 0), 330},
        {"frmRealEst", "&Real Estate", "Real Estate", qRgb(0, 128, 128), 340},
        {"frmInvestmt", "&Investments", "Investments", qRgb(128, 0, 0), 350},
        {"frmRetire", "Re&tirement", "Retirement", qRgb(128, 0, 128), 360},
        {"frmForeign", "&Foreign", "Foreign", qRgb(128, 128, 0), 370},
        {"frmMiscCat", "&Miscellaneous", "Miscellaneous", qRgb(0, 0, 255), 380},
        {"frmStates", "&States", "States", qRgb(0, 0, 0), 0},
    };
    for (int i = 0; i < CategoryCatalog::CategoryCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CategoryCatalog::FormId(i), QLatin1String(rows[i].formId));
        EXPECT_EQ(CategoryCatalog::MenuCaption(i), QLatin1String(rows[i].menuCaption));
        EXPECT_EQ(CategoryCatalog::DefaultCaption(i), QLatin1String(rows[i].caption));
        EXPECT_EQ(CategoryCatalog::Color(i), QColor(rows[i].color));
        EXPECT_EQ(CategoryCatalog::HelpContext(i), rows[i].helpContext);
    }
    // One past the last index and -1 must give empty results. An invalid QColor differs from the
    // black of States, so the two can't be confused.
    EXPECT_EQ(CategoryCatalog::FormId(CategoryCatalog::CategoryCount), QString());
    EXPECT_EQ(CategoryCatalog::Color(-1), QColor());
}
