#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/retirement/RetirementCategory.h"
#include "Categories/retirement/frmRetire.h"
#include "Categories/shell/protocol/Category.h"
#include "Categories/shell/protocol/CategoryCatalog.h"
#include "Categories/shell/protocol/RegisteredForm.h"
#include "Categories/shell/protocol/ShellState.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "PLGlobal/utilities/FormsCollection.h"
#include "PLGlobal/utilities/LibraryState.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/ui/TabFolder.h"
#include "platform/values/VbFunctions.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"
#include "tests/PLGlobal/utilities/StandInMainWindow.h"
#include "tests/support/QStringPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

// A client file with the nine categories registered as the shell registers
// them, the root object started as the main program starts it, and the
// Retirement form loaded and shown as the organizer shows it.
class RetirementFormTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        if (HasFatalFailure())
            return;
        utilities = std::make_unique<Utilities>();
        utilities->InitializeObjects(&mainWindow, &forms);
        LibraryState::SetClientData(store.get()); // the checklist and notes work on the test's file
        Shell::SetFormsCollection(&forms);
        mainWindow.categoryIx = 5;
        Shell::SetGlobalObjects(utilities.get(), store.get());
        SupplyRetirementCategory();
        EngineTest::RegisterCategories(registrations);
    }

    void TearDown() override
    {
        if (form)
            forms.Remove(form);
        if (registrations.size() > 5 && registrations[5])
            registrations[5]->Unload();
        registrations.clear();
        Shell::ReleaseCategoryModels();
        Shell::SetFormsCollection(nullptr);
        Shell::SetGlobalObjects(nullptr, nullptr);
        LibraryState::SetClientData(nullptr);
        utilities.reset();
        CategoryCatalog::ClearSupplies();
        StoreTest::TearDown();
    }

    // Reads [Panel Status] into the model, loads the form and shows it.
    void Open(bool married = false)
    {
        if (married) {
            store->SetTpName("Pat", "Ames");
            store->SetSpName("Lee");
            store->SetFilingStatus(2);
        }
        EngineTest::LoadPanelStatus(Db());
        form = dynamic_cast<frmRetire *>(registrations[5]->Load());
        ASSERT_NE(form, nullptr);
        forms.Add(form);
        utilities->NotifyActiveCategoryForm(form, 5);
        form->resize(900, 760);
        form->show();
        form->Activated();
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
    }

    template <typename T = QWidget>
    T *Get(const char *name) const
    {
        auto *control = form->ControlAs<T>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    FormKit::RepeatedList *List(int panel) const { return form->List(QStringLiteral("rpt%1").arg(panel)); }

    void Type(const char *box, const QString &text)
    {
        QWidget *control = Get(box);
        control->setFocus();
        auto *edit = qobject_cast<QLineEdit *>(control);
        if (!edit)
            edit = control->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr) << box;
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Answers a question Yes and shows its panel, as the user does.
    void OpenPanel(const char *question, int panel)
    {
        EngineTest::Answer(Get<YesNo>(question), true);
        ASSERT_TRUE(form->ShowPanel(panel));
    }

    // Whether a document of the checklist is listed.
    bool Listed(const char *tag)
    {
        auto rs = Db().OpenRecordset(QStringLiteral("SELECT [Flag] FROM [Questions] WHERE [AnswerControlID] = '%1'")
                                         .arg(QLatin1String(tag)),
                                     dbOpenSnapshot);
        return !rs->Eof() && !rs->value(0).isNull() && CBool(rs->value(0));
    }

    bool Shown(const char *name) const { return Get(name)->isVisibleTo(form); }

    StandInMainWindow mainWindow;
    FormsCollection forms;
    std::unique_ptr<Utilities> utilities;
    std::vector<std::unique_ptr<RegisteredForm>> registrations;
    frmRetire *form = nullptr;
};
