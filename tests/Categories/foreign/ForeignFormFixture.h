#pragma once

// The Foreign category form over a client file with the nine categories
// registered, loaded and shown as the organizer shows it, and its detail
// forms opened from their buttons.

#include "Categories/foreign/ForeignCategory.h"
#include "Categories/foreign/frmForeign.h"
#include "Categories/foreign/frmcalder.h"
#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/protocol/CategoryRules.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/utilities/FormsCollection.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/utilities/frmGraphs.h"
#include "platform/ui/TabFolder.h"
#include "tests/Categories/formkit/CategoryFormFixture.h"
#include "tests/Categories/foreign/CountryAnswers.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/PLGlobal/utilities/StandInMainWindow.h"
#include "tests/support/DialogScriptGTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class ForeignFormTest : public CategoryFormFixture {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        if (HasFatalFailure())
            return;
        SupplyForeignCategory();
        RegisterCategories();
    }

    void Open()
    {
        form = CategoryFormFixture::Open<frmForeign>(6);
        ASSERT_NE(form, nullptr);
    }

    YesNo *Q(const char *name) const { return form->ControlAs<YesNo>(QLatin1String(name)); }

    static void Answer(YesNo *question, KivControls::AnswerEnums answer)
    {
        // A click on the answer already given takes it back.
        EngineTest::Answer(question, (answer == KivControls::Neither ? question->Value() : answer) == KivControls::Yes);
    }

    bool Shown(const char *name) const { return form->Control(QLatin1String(name))->isVisibleTo(form); }
    int TabState(int panel) const { return form->tabCategory()->TabState(panel); }

    // Foreign work abroad with the panel of the employers (1), the taxes (2)
    // or the persons (4) shown.
    void ShowForeignPanel(int panel)
    {
        Answer(Q("oppAssignmentCountry"), KivControls::Yes);
        Answer(Q("oppAssignmentLocation"), KivControls::Yes);
        if (panel == 1)
            Answer(Q("oppForeignW2"), KivControls::Yes);
        if (panel == 2)
            Answer(Q("oppPayForeignTaxes"), KivControls::Yes);
        ASSERT_TRUE(form->ShowPanel(panel));
        QApplication::processEvents();
    }

    // Presses a detail button of the form and lets `act` work on the detail
    // form it opens.
    void OpenDetail(const char *button, const char *detail, std::function<void(FormKit::DeclaredDetailForm &)> act)
    {
        EngineTest::WhenShown(QLatin1String(detail), std::move(act));
        emit form->ControlAs<PicCommand>(QLatin1String(button))->Click();
        QApplication::processEvents();
    }

    frmForeign *form = nullptr;
};
