#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/personal/PersonalCategory.h"
#include "Categories/personal/frmPersonal.h"
#include "Categories/shell/protocol/Category.h"
#include "Categories/shell/protocol/CategoryCatalog.h"
#include "Categories/shell/protocol/CategoryRules.h"
#include "Categories/shell/protocol/RegisteredForm.h"
#include "Categories/shell/protocol/ShellState.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/ui/TabFolder.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/Categories/formkit/StandInShellWindow.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <vector>

// A client file with the nine categories registered as the shell registers
// them, the panel status read into the model, and the Personal form loaded
// and shown as the organizer shows it.
class PersonalFormTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        if (HasFatalFailure())
            return;
        utilities = std::make_unique<Utilities>();
        Shell::SetGlobalObjects(utilities.get(), store.get());
        SupplyPersonalCategory();
        EngineTest::RegisterCategories(registrations);
    }

    void TearDown() override
    {
        if (!registrations.empty() && registrations[0])
            registrations[0]->Unload();
        registrations.clear();
        Shell::ReleaseCategoryModels();
        Shell::SetMainWindow(nullptr);
        Shell::SetGlobalObjects(nullptr, nullptr);
        utilities.reset();
        CategoryCatalog::ClearSupplies();
        StoreTest::TearDown();
    }

    // Reads [Panel Status] into the model and loads the form, not shown yet.
    void LoadHidden()
    {
        EngineTest::LoadPanelStatus(Db());
        form = dynamic_cast<frmPersonal *>(registrations[0]->Load());
        ASSERT_NE(form, nullptr);
    }

    // Reads [Panel Status] into the model and loads and shows the form.
    void Open()
    {
        LoadHidden();
        if (HasFatalFailure())
            return;
        Loaded();
        form->resize(800, 700);
        form->show();
        form->Activated();
        QApplication::processEvents();
    }

    // A stand-in main window for the forms to reach.
    StandInShellWindow &UseMainWindow()
    {
        mainWindowStandIn = std::make_unique<StandInShellWindow>();
        Shell::SetMainWindow(mainWindowStandIn.get());
        return *mainWindowStandIn;
    }

    // The form is loaded and about to be shown and activated.
    virtual void Loaded() {}

    // Unloads the form and closes the file keeping its changes, then opens it again.
    void CloseAndReopen()
    {
        registrations[0]->Unload();
        form = nullptr;
        const QString file = store->FileName();
        store->FileClose(true);
        ASSERT_TRUE(store->FileOpen(file));
        Open();
    }

    template <typename T = QWidget>
    T *Get(const char *name) const
    {
        auto *control = form->ControlAs<T>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    void Type(const char *box, const QString &text)
    {
        auto *edit = Get<QLineEdit>(box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // A user's click on the Yes or No half of a question (its window active,
    // as the click makes it).
    static void Answer(YesNo *question, bool yes)
    {
        QApplication::setActiveWindow(question->window());
        const int x = yes ? question->YesRight() / 2 : question->NoLeft() + 3;
        QTest::mouseClick(question, Qt::LeftButton, {}, QPoint(x, question->height() / 2));
    }

    void ChooseFilingStatus(int position) { emit Get<QComboBox>("cmbFilingStatus")->activated(position); }

    // Runs `act` on the detail form of that name once it shows (it is modal).
    void WhenShown(const QString &name, std::function<void(FormKit::DeclaredDetailForm &)> act)
    {
        QTimer::singleShot(0, [name, act] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == name && w->isVisible())
                    if (auto *detail = qobject_cast<FormKit::DeclaredDetailForm *>(w)) {
                        act(*detail);
                        return;
                    }
            ADD_FAILURE() << "no detail form " << name.toStdString();
        });
    }

    std::unique_ptr<StandInShellWindow> mainWindowStandIn;
    std::unique_ptr<Utilities> utilities;
    std::vector<std::unique_ptr<RegisteredForm>> registrations;
    frmPersonal *form = nullptr;
};
