#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/investments/InvestmentsCategory.h"
#include "Categories/investments/frmInvestmt.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "platform/ui/TabFolder.h"
#include "tests/Categories/formkit/CategoryFormFixture.h"
#include "tests/support/QueryRows.h"

// The Investments form over a client file with the nine categories
// registered, loaded and shown as the organizer shows it.
class InvestmentsFormTest : public CategoryFormFixture {
protected:
    static constexpr int Investments = CategoryCatalog::Investments;

    void SetUp() override
    {
        StoreTest::SetUp();
        if (HasFatalFailure())
            return;
        SupplyInvestmentsCategory();
        RegisterCategories();
    }

    void Open()
    {
        form = CategoryFormFixture::Open<frmInvestmt>(Investments);
        ASSERT_NE(form, nullptr);
    }

    // Saves and unloads the form, then loads it again.
    void Reopen()
    {
        form->UpdateData(true);
        registrations[Investments]->Unload();
        form = nullptr;
        Open();
    }

    void Answer(const char *question, bool yes) { EngineTest::Answer(Get<YesNo>(question), yes); }

    // Answers a gate on the first tab and shows its panel.
    void UsePanel(const char *gate, int panel)
    {
        ASSERT_TRUE(form->ShowPanel(0));
        if (Get<YesNo>(gate)->Value() != KivControls::Yes) // a second click would take the answer back
            Answer(gate, true);
        ASSERT_TRUE(form->ShowPanel(panel));
    }

    QStringList Rows(const QString &sql) { return QueryRows(Db(), sql, QStringLiteral("Null")); }

    frmInvestmt *form = nullptr;
};
