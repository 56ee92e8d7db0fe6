#pragma once

#include "Categories/employment/EmploymentCategory.h"
#include "Categories/employment/frmEmployment.h"
#include "Categories/formkit/RepeatedList.h"
#include "tests/Categories/formkit/CategoryFormFixture.h"
#include "tests/support/DialogScriptGTest.h"

// The Employment form over a client file with the nine categories
// registered, loaded and shown as the organizer shows it.
class EmploymentFormTest : public CategoryFormFixture {
protected:
    static constexpr int Employment = CategoryCatalog::Employment;

    void SetUp() override
    {
        StoreTest::SetUp();
        if (HasFatalFailure())
            return;
        SupplyEmploymentCategory();
        RegisterCategories();
        // The library's own objects (graph, spreadsheet dialog) as the program starts them.
        StartRootObject();
    }

    void Open()
    {
        form = CategoryFormFixture::Open<frmEmployment>(Employment, {900, 800});
        ASSERT_NE(form, nullptr);
    }

    // The last state the form gave Tools > Graphs (off until it gives one).
    bool Graphs() const { return !mainWindow->graphStates.isEmpty() && mainWindow->graphStates.last(); }

    FormKit::RepeatedList &List(int panel) { return *form->List(QStringLiteral("rpt%1").arg(panel)); }

    // Switches a panel on and shows it.
    void UsePanel(const char *question, int panel)
    {
        ASSERT_TRUE(form->ShowPanel(0));
        EngineTest::Answer(Get<YesNo>(QLatin1String(question)), true);
        ASSERT_TRUE(form->ShowPanel(panel));
    }

    frmEmployment *form = nullptr;
    DialogScript script;
};
