#pragma once

#include "Categories/catalogue/CategoryImplementations.h"
#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/DetailForms.h"
#include "tests/Categories/formkit/CategoryFormFixture.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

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

    // The detail form made as its button makes it and shown: `act` runs on
    // it once it shows (a pick list it opens with answered with its first
    // entry) and closes it. False when no form of that name is supplied.
    static bool WhileShown(const QString &name, const std::function<void(FormKit::DeclaredDetailForm &)> &act)
    {
        std::unique_ptr<FormKit::DeclaredDetailForm> form = FormKit::DetailForms::Make(name, nullptr);
        if (!form)
            return false;
        std::function<void()> run = [&] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                ChooseFirstEntry(*dialog);
                QTimer::singleShot(0, run);
                return;
            }
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
            act(*form);
        };
        QTimer::singleShot(0, run);
        form->Display();
        return true;
    }

    // Presses a list's Add Another as a client does, by its key: a pick
    // list it opens answered with its first entry.
    static void PressAddAnother(QWidget &add)
    {
        QApplication::setActiveWindow(add.window());
        add.setFocus(Qt::TabFocusReason);
        QTimer::singleShot(0, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                ChooseFirstEntry(*dialog);
        });
        QTest::keyClick(add.focusProxy() ? add.focusProxy() : &add, Qt::Key_Space);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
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
