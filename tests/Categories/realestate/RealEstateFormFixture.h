#pragma once

// The Real Estate category form hosted as the main window hosts it, with the
// library's own objects (the spreadsheet dialog, checklist, notes), over a
// client file made from the master template.

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/realestate/RealEstateCategory.h"
#include "Categories/realestate/frmRealEst.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "tests/Categories/formkit/CategoryFormFixture.h"

#include <QApplication>

class RealEstateFormTest : public CategoryFormFixture {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        if (HasFatalFailure())
            return;
        SupplyRealEstateCategory();
        RegisterCategories();
        StartRootObject();
    }

    void Open()
    {
        form = CategoryFormFixture::Open<frmRealEst>(CategoryCatalog::RealEstate);
        ASSERT_NE(form, nullptr);
    }
    // The panel shown, its question answered Yes first.
    void ShowPanel(int panel, const char *gate)
    {
        ASSERT_TRUE(form->ShowPanel(0));
        if (Q(gate)->Value() != KivControls::Yes)
            EngineTest::Answer(Q(gate), true);
        ASSERT_TRUE(form->ShowPanel(panel));
        QApplication::processEvents();
    }

    YesNo *Q(const char *name) const { return form->ControlAs<YesNo>(QLatin1String(name)); }
    PicCommand *B(const char *name) const { return form->ControlAs<PicCommand>(QLatin1String(name)); }
    bool Shown(const char *name) const { return form->Control(QLatin1String(name))->isVisibleTo(form); }

    // Presses a detail button of the category form and lets `act` work on the
    // detail form it opens.
    void OpenDetail(const char *button, const char *detail, std::function<void(FormKit::DeclaredDetailForm &)> act)
    {
        EngineTest::WhenShown(QLatin1String(detail), std::move(act));
        B(button)->SetValue(true);
        QApplication::processEvents();
    }

    // The Real Estate checklist items checked.
    QStringList Checked()
    {
        return Column("SELECT [AnswerControlID] FROM [Questions] WHERE [TextFormID] = 'Cheklist' AND [Flag] "
                      "AND [AnswerControlID] IN ('I3_999.400', 'I3_999.402', 'I3_999.403', 'I3_999.415') "
                      "ORDER BY [AnswerControlID]");
    }

    frmRealEst *form = nullptr;
};
