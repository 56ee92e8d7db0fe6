#pragma once

#include "Categories/catalogue/CategoryImplementations.h"
#include "tests/Categories/formkit/CategoryFormFixture.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

// Every category registered with the forms the program supplies, over a
// client file with its panel status read, for the tests that walk every
// declared form.
class CatalogueFormsFixture : public CategoryFormFixture {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        if (HasFatalFailure())
            return;
        SupplyCategoryImplementations();
        RegisterCategories();
        EngineTest::LoadPanelStatus(Db());
    }

    // A pick list a form shows as it opens or adds (the states to add)
    // answered with its first entry, as a client picks one.
    static void ChooseFirstEntry(QDialog &dialog)
    {
        for (auto *list : dialog.findChildren<QListWidget *>())
            if (list->count() > 0)
                list->item(0)->setSelected(true);
        for (auto *button : dialog.findChildren<QPushButton *>())
            if (button->text() == QLatin1String("OK")) {
                button->click();
                return;
            }
        dialog.reject();
    }
};
