#pragma once

#include "Categories/shell/protocol/CategoryCatalog.h"
#include "Categories/shell/protocol/CategoryForm.h"
#include "Categories/shell/protocol/RegisteredForm.h"
#include "Categories/shell/protocol/ShellState.h"
#include "PLGlobal/utilities/Utilities.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/Categories/formkit/StandInShellWindow.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include <QTest>

#include <memory>
#include <vector>

// A client file with the nine categories registered as the shell registers
// them and a stand-in main window; Open reads the panel status into the
// model and loads and shows one category's form as the organizer does.
// A category's form tests supply the category in SetUp first.
class CategoryFormFixture : public StoreTest {
protected:
    // Call after supplying the category's forms.
    void RegisterCategories()
    {
        utilities = std::make_unique<Utilities>();
        Shell::SetGlobalObjects(utilities.get(), store.get());
        mainWindow = std::make_unique<StandInShellWindow>();
        Shell::SetMainWindow(mainWindow.get());
        EngineTest::RegisterCategories(registrations);
    }

    void TearDown() override
    {
        if (m_opened >= 0 && m_opened < int(registrations.size()))
            registrations[m_opened]->Unload();
        registrations.clear();
        Shell::ReleaseCategoryModels();
        Shell::SetMainWindow(nullptr);
        Shell::SetGlobalObjects(nullptr, nullptr);
        utilities.reset();
        CategoryCatalog::ClearSupplies();
        StoreTest::TearDown();
    }

    // The category's form, loaded and shown; null when it has none.
    template <typename Form>
    Form *Open(int category)
    {
        EngineTest::LoadPanelStatus(Db());
        auto *form = dynamic_cast<Form *>(registrations[category]->Load());
        if (!form)
            return nullptr;
        m_opened = category;
        Loaded(form);
        form->resize(900, 700);
        form->show();
        form->Activated();
        if (!QTest::qWaitForWindowExposed(form))
            return nullptr;
        return form;
    }

    // The form is loaded and about to be shown and activated.
    virtual void Loaded(QWidget *) {}

    CategoryRules &Rules(int category) { return registrations[category]->Rules(); }

    std::unique_ptr<Utilities> utilities;
    std::unique_ptr<StandInShellWindow> mainWindow;
    std::vector<std::unique_ptr<RegisteredForm>> registrations;

private:
    int m_opened = -1;
};
