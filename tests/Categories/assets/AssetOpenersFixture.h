#pragma once

// The Employment form hosted as the main window hosts it, with the
// library's own objects (the spreadsheet dialog, notes), whose buttons open
// the detail forms of businesses and farms.

#include "tests/Categories/assets/AssetFormFixture.h"

#include "Categories/employment/EmploymentCategory.h"
#include "Categories/employment/frmEmployment.h"
#include "Categories/realestate/InstallmentSupply.h"
#include "KivControls/ChkCombo.h"
#include "PLGlobal/utilities/CGenericSS.h"
#include "PLGlobal/utilities/FormsCollection.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "platform/spread/Spread.h"
#include "tests/PLGlobal/utilities/StandInMainWindow.h"

#include <QApplication>
#include <QTimer>

class AssetOpenersTest : public AssetFormTest {
protected:
    void SetUp() override
    {
        AssetFormTest::SetUp();
        if (HasFatalFailure())
            return;
        // The library's own objects (the spreadsheet dialog, notes) as the program starts them.
        StartRootObject();
    }

    void SupplyCategories() override
    {
        SupplyEmploymentCategory();
        AssetFormTest::SupplyCategories();
        SupplyInstallmentForms(); // an asset's installment sale, as the program supplies it
    }

    // The Employment form with its business (or farm) panel shown.
    void OpenEmployment(const char *panelQuestion, int panel)
    {
        employment = Open<frmEmployment>(CategoryCatalog::Employment, {900, 800});
        ASSERT_NE(employment, nullptr);
        ASSERT_TRUE(employment->ShowPanel(0));
        Answer(employment->ControlAs<YesNo>(QLatin1String(panelQuestion)), true);
        ASSERT_TRUE(employment->ShowPanel(panel));
    }

    // Runs `act` on the sheet once it shows (it is modal).
    static void WhenSheetShown(std::function<void(frmGenericSS &)> act)
    {
        QTimer::singleShot(0, [act] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *sheet = qobject_cast<frmGenericSS *>(w); sheet && sheet->isVisible()) {
                    act(*sheet);
                    return;
                }
            ADD_FAILURE() << "no sheet shown";
        });
    }
    static QString Cell(Spread *grid, int row, int col)
    {
        grid->SetRow(row);
        grid->SetCol(col);
        return grid->Text();
    }

    frmEmployment *employment = nullptr;
};
