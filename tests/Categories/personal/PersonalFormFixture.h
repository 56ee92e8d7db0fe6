#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/personal/PersonalCategory.h"
#include "Categories/personal/frmPersonal.h"
#include "Categories/protocol/CategoryRules.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "platform/ui/TabFolder.h"
#include "tests/Categories/formkit/CategoryFormFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

// The Personal form over a client file with the nine categories
// registered, loaded and shown as the organizer shows it.
class PersonalFormTest : public CategoryFormFixture {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        if (HasFatalFailure())
            return;
        SupplyPersonalCategory();
        RegisterCategories();
    }

    // Reads [Panel Status] into the model and loads the form, not shown yet.
    void LoadHidden()
    {
        form = Load<frmPersonal>(CategoryCatalog::Personal);
        ASSERT_NE(form, nullptr);
    }

    // Reads [Panel Status] into the model and loads and shows the form.
    void Open()
    {
        LoadHidden();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Show(form, CategoryCatalog::Personal, {800, 700}));
    }

    // Unloads the form and closes the file keeping its changes, then opens it again.
    void CloseAndReopen()
    {
        registrations[CategoryCatalog::Personal]->Unload();
        form = nullptr;
        const QString file = store->FileName();
        store->FileClose(true);
        ASSERT_TRUE(store->FileOpen(file));
        Open();
    }

    // A user's click on the Yes or No half of a question (its window active,
    // as the click makes it), also on a panel not shown.
    static void Answer(YesNo *question, bool yes)
    {
        QApplication::setActiveWindow(question->window());
        const int x = yes ? question->YesRight() / 2 : question->NoLeft() + 3;
        QTest::mouseClick(question, Qt::LeftButton, {}, QPoint(x, question->height() / 2));
    }

    void ChooseFilingStatus(int position) { emit Get<QComboBox>("cmbFilingStatus")->activated(position); }

    frmPersonal *form = nullptr;
};
