#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/investments/InvestmentsCategory.h"
#include "Categories/investments/frmInvestmt.h"
#include "Categories/shell/protocol/Category.h"
#include "Categories/shell/protocol/CategoryCatalog.h"
#include "Categories/shell/protocol/RegisteredForm.h"
#include "Categories/shell/protocol/ShellState.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/ui/TabFolder.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/QueryRows.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <vector>

// A client file with the nine categories registered as the shell registers
// them, the panel status read into the model, and the Investments form
// loaded and shown as the organizer shows it.
class InvestmentsFormTest : public StoreTest {
protected:
    static constexpr int Investments = CategoryCatalog::Investments;

    void SetUp() override
    {
        StoreTest::SetUp();
        if (HasFatalFailure())
            return;
        utilities = std::make_unique<Utilities>();
        Shell::SetGlobalObjects(utilities.get(), store.get());
        SupplyInvestmentsCategory();
        EngineTest::RegisterCategories(registrations);
    }

    void TearDown() override
    {
        if (registrations.size() > Investments && registrations[Investments])
            registrations[Investments]->Unload();
        registrations.clear();
        Shell::ReleaseCategoryModels();
        Shell::SetGlobalObjects(nullptr, nullptr);
        utilities.reset();
        CategoryCatalog::ClearSupplies();
        StoreTest::TearDown();
    }

    void Open()
    {
        EngineTest::LoadPanelStatus(Db());
        form = dynamic_cast<frmInvestmt *>(registrations[Investments]->Load());
        ASSERT_NE(form, nullptr);
        form->resize(900, 700);
        form->show();
        form->Activated();
        QApplication::processEvents();
    }

    // Saves and unloads the form, then loads it again.
    void Reopen()
    {
        form->UpdateData(true);
        registrations[Investments]->Unload();
        form = nullptr;
        Open();
    }

    template <typename T = QWidget>
    T *Get(const char *name) const
    {
        auto *control = form->ControlAs<T>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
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

    std::unique_ptr<Utilities> utilities;
    std::vector<std::unique_ptr<RegisteredForm>> registrations;
    frmInvestmt *form = nullptr;
};
