/*
 * Drives the Miscellaneous form in tests the way a user would. SetUp supplies and registers the
 * category, Open loads the form into `form`, and the helpers then type, press buttons and read
 * grids. CloseAndReopen saves, closes the file and goes through Open again, so later checks see
 * what was stored. A detail form is handled by a callback that has to be queued before the button
 * is pressed, because the press waits until the form is closed.
 */
#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/miscellaneous/MiscellaneousCategory.h"
#include "Categories/miscellaneous/StatePaymentForms.h"
#include "Categories/miscellaneous/frmMiscCat.h"
#include "Categories/protocol/Category.h"
#include "Categories/protocol/CategoryCatalog.h"
#include "Categories/protocol/RegisteredForm.h"
#include "Categories/protocol/ShellState.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/spread/Spread.h"
#include "platform/ui/TabFolder.h"
#include "tests/Categories/formkit/CategoryFormFixture.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"
#include "tests/support/SpreadCells.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <vector>

// The Miscellaneous form loaded and shown as the organizer shows it.
class MiscFormTest : public CategoryFormFixture {
protected:
    // The same number picks the form in Open, its entry in `registrations` and the [Category #]
    // rows the tests write.
    static constexpr int Misc = 7;

    void SetUp() override
    {
        CategoryFormFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the failure is
        // checked here before anything builds on it.
        if (HasFatalFailure())
            return;
        SupplyMiscellaneousCategory();
        RegisterCategories();
    }

    void Open()
    {
        form = CategoryFormFixture::Open<frmMiscCat>(Misc);
        ASSERT_NE(form, nullptr);
        // Events still pending from showing the form are handled before a test touches its
        // controls.
        QApplication::processEvents();
    }

    // Saves and unloads the form, closes the file keeping its changes and opens it again.
    void CloseAndReopen()
    {
        form->UpdateData(true);
        registrations[Misc]->Unload();
        // The old form is gone after Unload; the pointer stays null until Open sets it again.
        form = nullptr;
        const QString file = store->FileName();
        store->FileClose(true);
        ASSERT_TRUE(store->FileOpen(file));
        Open();
    }

    // Returns a value, so it cannot use ASSERT: an absent control is recorded as a failure and
    // null is returned.
    template <typename T = QWidget>
    static T *In(FormKit::DeclaredForm &detail, const char *name)
    {
        auto *control = detail.ControlAs<T>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // Replaces the whole text and leaves the focus in the box. `box` must itself be a QLineEdit;
    // for a CurrencyBox pass its EditTextBox().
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
        // Queued first, since SetValue below does not return until the detail form is closed.
        EngineTest::WhenShown(formName, std::move(act));
        Get<PicCommand>(button)->SetValue(true);
    }

    static QString Cell(Spread &grid, int row, int col) { return SpreadCellText(grid, row, col); }
    static void SetCell(Spread &grid, int row, int col, const QString &text) { SetSpreadCell(grid, row, col, text); }

    static void Close(FormKit::DeclaredDetailForm &detail) { QTest::mouseClick(detail.OkButton(), Qt::LeftButton); }

    // Runs `act` on the state list's add dialog once it shows (looking again a while).
    static void WhenAdding(std::function<void(frmStateAdd &)> act, int tries = 50)
    {
        // The first look comes as soon as the event loop runs, then up to 50 more at 20 ms, about
        // one second in all. `act` is captured by value because it outlives this call.
        QTimer::singleShot(tries == 50 ? 0 : 20, [act, tries] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<frmStateAdd *>(w); dialog && dialog->isVisible()) {
                    act(*dialog);
                    return;
                }
            if (tries > 0) {
                WhenAdding(act, tries - 1);
                return;
            }
            ADD_FAILURE() << "no add dialog";
            // The test goes on rather than waiting for forms nobody closes.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *form = qobject_cast<FormKit::DeclaredDetailForm *>(w); form && form->isVisible())
                    form->close();
        });
    }

    KivControls::DetailStatusEnums Status(const char *button) { return Get<PicCommand>(button)->DetailStatus(); }

    frmMiscCat *form = nullptr;
};
