#pragma once

// The installment sale forms over a client file made from the master
// template, with the asset forms and the Investments form that open them.

#include "tests/Categories/assets/AssetFormFixture.h"

#include "Categories/investments/InvestmentsCategory.h"
#include "Categories/investments/frmInvestmt.h"
#include "Categories/realestate/InstallmentSupply.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/PercentBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// The asset form of a rental property, as the property's assets button opens it.
inline const QVariantMap RentalAssets{{"Title", "Rental Property Depreciation Information - [Duplex]"},
                                      {"ParentForm", 20016}, {"ParentEntity", 4}, {"DetailNumber", 11}};

class InstallmentFormTest : public AssetFormTest {
protected:
    void SupplyCategories() override
    {
        SupplyAssetForms();
        SupplyInstallmentForms();
        SupplyInvestmentsCategory();
    }
    QStringList Sales()
    {
        return Column("SELECT [Entity] & '|' & [Property Description] & '|' & [X If New Installment] & '|' & "
                      "[Sale Number] & '|' & [Property Code] FROM [Form 194] WHERE [Group Name] = 'Sale Information' "
                      "ORDER BY [Entity]");
    }
    static QStringList Items(DeclaredDetailForm &form)
    {
        QStringList items;
        ChkCombo *list = form.List(QStringLiteral("rpt"))->Combo();
        for (int i = 0; i < list->ListCount(); ++i)
            items << list->List(i);
        return items;
    }
    static PicCommand *Button(DeclaredDetailForm &form, const char *name) { return form.ControlAs<PicCommand>(name); }
    static void Select(DeclaredDetailForm &form, int item) { form.List(QStringLiteral("rpt"))->Combo()->SetListIndex(item); }

    // The asset form of a rental property with one asset being disposed of.
    void Dispose(DeclaredDetailForm &depr, const QString &description, bool installment, bool exchange)
    {
        QTest::keyClicks(depr.ControlAs<QLineEdit>("txtDesc"), description);
        SetDate(depr, "sidtDateInService", "06/01/1995");
        Answer(depr.ControlAs<YesNo>("oppDisposed"), true);
        Answer(depr.ControlAs<YesNo>("oppInstallmentSale"), installment);
        Answer(depr.ControlAs<YesNo>("oppLikeExchange"), exchange);
    }
    static void OpenSale(DeclaredDetailForm &depr) { depr.ControlAs<PicCommand>("cmdAdditionalInformation")->SetValue(true); }
    static int SaleStatus(DeclaredDetailForm &depr) { return Button(depr, "cmdAdditionalInformation")->DetailStatus(); }
};
