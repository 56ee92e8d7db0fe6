#pragma once

#include "Categories/formkit/DeclaredCategoryForm.h"
#include "Categories/protocol/CategoryCatalog.h"
#include "Categories/protocol/CategoryForm.h"
#include "Categories/protocol/RegisteredForm.h"
#include "Categories/protocol/ShellState.h"
#include "PLGlobal/utilities/FormsCollection.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/utilities/Utilities.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/Categories/formkit/StandInShellWindow.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"
#include "tests/PLGlobal/utilities/StandInMainWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <vector>

// A client file with the nine categories registered as the shell registers
// them and a stand-in main window; Open reads the panel status into the
// model and loads and shows one category's form as the organizer does.
// A category's form tests supply the category in SetUp, then call
// RegisterCategories; StartRootObject starts the library's own objects too.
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

    // The root object's checklist, graph, spreadsheet dialog and notes as the
    // main program starts them, over the test's file; a category form shown
    // next is listed among the open forms and made the active category form,
    // as the main window hosts it.
    void StartRootObject()
    {
        utilities->InitializeObjects(&libraryWindow, &openForms);
        LibraryState::SetClientData(store.get()); // the test's file, not the library's own
        Shell::SetFormsCollection(&openForms);
        m_rootStarted = true;
    }

    void TearDown() override
    {
        for (auto &registration : registrations)
            if (registration)
                registration->Unload();
        registrations.clear();
        Shell::ReleaseCategoryModels();
        Shell::SetFormsCollection(nullptr);
        Shell::SetMainWindow(nullptr);
        LibraryState::SetClientData(nullptr);
        Shell::SetGlobalObjects(nullptr, nullptr);
        utilities.reset();
        CategoryCatalog::ClearSupplies();
        StoreTest::TearDown();
    }

    // The category's form with the file's panel status read into the model,
    // loaded but not shown; null when it has none.
    template <typename Form>
    Form *Load(int category)
    {
        EngineTest::LoadPanelStatus(Db());
        auto *form = dynamic_cast<Form *>(registrations[category]->Load());
        if (form)
            m_form = form;
        return form;
    }

    // The category's form loaded and shown at that size; null when it has
    // none or it never showed.
    template <typename Form>
    Form *Open(int category, QSize size = {900, 700})
    {
        auto *form = Load<Form>(category);
        if (!form || !Show(form, category, size))
            return nullptr;
        return form;
    }

    // Shows a loaded category form as the main window does: hosted, sized,
    // shown, activated and made the active window.
    bool Show(FormKit::DeclaredCategoryForm *form, int category, QSize size = {900, 700})
    {
        if (m_rootStarted) {
            openForms.Add(form);
            libraryWindow.categoryIx = category;
            utilities->NotifyActiveCategoryForm(form, category);
        }
        Loaded(form);
        form->resize(size);
        form->show();
        form->Activated();
        form->activateWindow(); // the window system's keyboard too, not only Qt's mark
        QApplication::setActiveWindow(form);
        return QTest::qWaitForWindowExposed(form);
    }

    // The form is loaded and about to be shown and activated.
    virtual void Loaded(QWidget *) {}

    CategoryRules &Rules(int category) { return registrations[category]->Rules(); }

    // A control of the form loaded last, by name.
    template <typename T = QWidget>
    T *Get(const QString &name) const
    {
        T *control = m_form ? m_form->ControlAs<T>(name) : nullptr;
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }

    // Types into a box of the form loaded last (a text box, or a control
    // holding one) as the user does, its text replaced.
    void Type(const QString &box, const QString &text)
    {
        QWidget *control = Get(box);
        ASSERT_NE(control, nullptr);
        control->setFocus();
        auto *edit = qobject_cast<QLineEdit *>(control);
        if (!edit)
            edit = control->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr) << box.toStdString();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    std::unique_ptr<Utilities> utilities;
    std::unique_ptr<StandInShellWindow> mainWindow;
    StandInMainWindow libraryWindow;
    FormsCollection openForms;
    std::vector<std::unique_ptr<RegisteredForm>> registrations;

private:
    FormKit::DeclaredCategoryForm *m_form = nullptr;
    bool m_rootStarted = false;
};
