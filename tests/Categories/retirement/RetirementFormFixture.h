#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/retirement/RetirementCategory.h"
#include "Categories/retirement/frmRetire.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "platform/ui/TabFolder.h"
#include "platform/values/VbFunctions.h"
#include "tests/Categories/formkit/CategoryFormFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

// The Retirement form over a client file with the nine categories
// registered and the root object started as the main program starts it,
// loaded and shown as the organizer shows it.
class RetirementFormTest : public CategoryFormFixture {
protected:
    static constexpr int Retirement = CategoryCatalog::Retirement;

    void SetUp() override
    {
        StoreTest::SetUp();
        if (HasFatalFailure())
            return;
        SupplyRetirementCategory();
        RegisterCategories();
        StartRootObject(); // the checklist and notes work on the test's file
    }

    // Reads [Panel Status] into the model, loads the form and shows it.
    void Open(bool married = false)
    {
        if (married) {
            store->SetTpName("Pat", "Ames");
            store->SetSpName("Lee");
            store->SetFilingStatus(2);
        }
        form = CategoryFormFixture::Open<frmRetire>(Retirement, {900, 760});
        ASSERT_NE(form, nullptr);
    }

    FormKit::RepeatedList *List(int panel) const { return form->List(QStringLiteral("rpt%1").arg(panel)); }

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

    frmRetire *form = nullptr;
};
