#pragma once

// The detail forms of businesses, farms, rental properties and occupations
// opened as any category opens them (their properties set before showing),
// against a client file made from the template.

#include "Categories/assets/AssetForms.h"
#include "Categories/assets/AssetsSupply.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/formkit/RepeatedList.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "tests/Categories/formkit/CategoryFormFixture.h"
#include "tests/support/DialogScriptGTest.h"

#include <QComboBox>
#include <QVariantMap>

class AssetFormTest : public CategoryFormFixture {
protected:
    using DeclaredDetailForm = FormKit::DeclaredDetailForm;

    void SetUp() override
    {
        StoreTest::SetUp();
        if (HasFatalFailure())
            return;
        SupplyCategories();
        RegisterCategories();
        LibraryState::SetClientData(store.get()); // the library's combos and notes read the test's file
    }

    // What the shell supplies before the categories are registered.
    virtual void SupplyCategories() { SupplyAssetForms(); }

    static void Answer(YesNo *question, bool yes)
    {
        ASSERT_NE(question, nullptr);
        EngineTest::Answer(question, yes);
    }

    // Opens a detail form as a category without a declared button does:
    // its properties set, shown modally, the status handed back.
    int Display(const QString &name, const QVariantMap &inputs, std::function<void(DeclaredDetailForm &)> act,
                int given = 0)
    {
        std::unique_ptr<DeclaredDetailForm> form = FormKit::DetailForms::Make(name, nullptr);
        EXPECT_NE(form, nullptr) << name.toStdString();
        if (!form)
            return -2;
        for (auto it = inputs.begin(); it != inputs.end(); ++it)
            form->setProperty(it.key().toLatin1().constData(), it.value());
        PicCommand button;
        button.SetDetailStatus(KivControls::DetailStatusEnums(given));
        EngineTest::WhenShown(name, act);
        return OpenDetailForm(*form, &button);
    }

    static void Choose(DeclaredDetailForm &form, const char *combo, const QString &text)
    {
        auto *box = form.ControlAs<QComboBox>(QLatin1String(combo));
        ASSERT_NE(box, nullptr) << combo;
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    static void SetDate(DeclaredDetailForm &form, const char *box, const QString &date)
    {
        form.ControlAs<DateBox>(QLatin1String(box))->SetValue(date.isEmpty() ? Variant::null() : Variant(date));
    }
    static QString Life(DeclaredDetailForm &form)
    {
        const Variant life = form.ControlAs<CurrencyBox>(QStringLiteral("sicrLifeOfAsset"))->Value();
        return life.isNull() ? QString() : QString::number(life.toDouble());
    }
    static bool Shown(DeclaredDetailForm &form, const char *name)
    {
        QWidget *control = form.Control(QLatin1String(name));
        return control && control->isVisibleTo(&form);
    }

    DialogScript script;
};

// The openers' inputs of a business's assets and vehicles.
inline const QVariantMap BusinessAssets{{"Title", "Business Property Depreciation Information - [Shop]"},
                                        {"ParentForm", 12000}, {"ParentEntity", 1}, {"DetailNumber", 11}};
inline const QVariantMap BusinessVehicles{{"Title", "Business Vehicle Information - [Shop]"}, {"AttachmentCode", 1},
                                          {"ParentEntity", 1}, {"DetailNumber", 9}, {"HelpID", 20250}};
