#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/miscellaneous/MiscellaneousCategory.h"
#include "Categories/miscellaneous/frmMiscCat.h"
#include "Categories/shell/protocol/Category.h"
#include "Categories/shell/protocol/CategoryCatalog.h"
#include "Categories/shell/protocol/RegisteredForm.h"
#include "Categories/shell/protocol/ShellState.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/ui/TabFolder.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

// A client file with the nine categories registered as the shell registers
// them and the Miscellaneous form loaded and shown as the organizer shows it.
class MiscFormTest : public StoreTest {
protected:
    static constexpr int Misc = 7;

    void SetUp() override
    {
        StoreTest::SetUp();
        if (HasFatalFailure())
            return;
        utilities = std::make_unique<Utilities>();
        Shell::SetGlobalObjects(utilities.get(), store.get());
        SupplyMiscellaneousCategory();
        EngineTest::RegisterCategories(registrations);
    }

    void TearDown() override
    {
        if (registrations.size() > Misc && registrations[Misc])
            registrations[Misc]->Unload();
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
        form = dynamic_cast<frmMiscCat *>(registrations[Misc]->Load());
        ASSERT_NE(form, nullptr);
        Loaded();
        form->resize(900, 700);
        form->show();
        form->Activated();
        QApplication::processEvents();
    }

    // The form is loaded and about to be shown.
    virtual void Loaded() {}

    // Saves and unloads the form, closes the file keeping its changes and opens it again.
    void CloseAndReopen()
    {
        form->UpdateData(true);
        registrations[Misc]->Unload();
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

    template <typename T = QWidget>
    static T *In(FormKit::DeclaredForm &detail, const char *name)
    {
        auto *control = detail.ControlAs<T>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    static void Type(QWidget *box, const QString &text)
    {
        auto *edit = qobject_cast<QLineEdit *>(box);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Opens the detail form behind a button, runs `act` on it while it shows.
    void Press(const char *button, const QString &formName, std::function<void(FormKit::DeclaredDetailForm &)> act)
    {
        EngineTest::WhenShown(formName, std::move(act));
        Get<PicCommand>(button)->SetValue(true);
    }

    static void Close(FormKit::DeclaredDetailForm &detail) { QTest::mouseClick(detail.OkButton(), Qt::LeftButton); }

    KivControls::DetailStatusEnums Status(const char *button) { return Get<PicCommand>(button)->DetailStatus(); }

    std::unique_ptr<Utilities> utilities;
    std::vector<std::unique_ptr<RegisteredForm>> registrations;
    frmMiscCat *form = nullptr;
};
