// Under a real X display, with the keyboard's own events: the installment
// sale forms opened from the Investments form and from a rental property's
// asset take typing where their focus starts, their payments sheets too, and
// Esc closes them. Run by scripts/xvfb-check at 100 % and 200 %; the
// windows are saved in the test's output folder.

#include "tests/Categories/realestate/InstallmentFormFixture.h"

#include "PLGlobal/utilities/frmGenericSS.h"
#include "platform/spread/Spread.h"
#include "tests/Categories/formkit/ScreenChecks.h"

namespace {

using namespace ScreenChecks;

class InstallmentScreenTest : public InstallmentFormTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display";
        InstallmentFormTest::SetUp();
        if (HasFatalFailure())
            return;
        StartRootObject(); // the spreadsheet dialog of the payments
    }

    // The sale's payments: the sheet takes a typed amount where it starts,
    // and Esc cancels it.
    static void PaymentsTakeKeys(DeclaredDetailForm &sale, const QString &shot)
    {
        Answer(sale.ControlAs<YesNo>("oppCollections"), true);
        bool seen = false;
        EngineTest::WhenSheetShown([&](frmGenericSS &sheet) {
            seen = true;
            LookAt(sheet, shot, sheet.ss);
            ASSERT_TRUE(TypeThroughX11(QStringLiteral("900")));
            EXPECT_TRUE(sheet.ss->viewport()->isAncestorOf(QApplication::focusWidget())) << "no cell is being typed";
            // Esc ends the cell's typing, a second one cancels the sheet.
            ASSERT_TRUE(X11Keys::Press(X11Keys::Escape));
            EXPECT_TRUE(sheet.isVisible());
            if (!Escape(sheet))
                sheet.cmdCancel->click();
        });
        Button(sale, "cmdCollections")->SetValue(true);
        EXPECT_TRUE(seen) << shot.toStdString();
        ExpectKeyboardBack(sale, "the payments");
        EXPECT_EQ(Button(sale, "cmdCollections")->DetailStatus(), KivControls::Blank);
    }

    // Opens `name` from the Investments button, types a description where it
    // starts, opens its payments, and closes it with Esc.
    void SaleTakesKeys(frmInvestmt &investments, const char *question, const char *button, const char *name)
    {
        Answer(investments.ControlAs<YesNo>(QLatin1String(question)), true);
        bool seen = false;
        EngineTest::WhenShown(QLatin1String(name), [&](DeclaredDetailForm &sale) {
            seen = true;
            LookAt(sale, QLatin1String(name), sale.Control("txtPropDesc"));
            ASSERT_TRUE(TypeThroughX11(QStringLiteral("Lake lot")));
            EXPECT_EQ(TextOf(sale, "txtPropDesc"), QStringLiteral("Lake lot"));
            PaymentsTakeKeys(sale, QLatin1String(name) + QStringLiteral("-payments"));
            Escape(sale);
        });
        investments.ControlAs<PicCommand>(QLatin1String(button))->SetValue(true);
        EXPECT_TRUE(seen) << name;
    }
};

TEST_F(InstallmentScreenTest, TheInvestmentsSalesFormsTakeRealKeys)
{
    auto *investments = Open<frmInvestmt>(CategoryCatalog::Investments, {900, 800});
    ASSERT_NE(investments, nullptr);
    ASSERT_TRUE(investments->ShowPanel(0));
    Answer(investments->ControlAs<YesNo>("oppStocksBnd"), true);
    ASSERT_TRUE(investments->ShowPanel(5));
    SaleTakesKeys(*investments, "oppSellProp", "cmdSellInstallmt", "frmInstalmt");
    SaleTakesKeys(*investments, "oppPriorSales", "cmdPriorSales", "frmPriorIns");
    EXPECT_EQ(Column("SELECT [Property Description] FROM [Form 194] ORDER BY [Entity]"),
              (QStringList{"Lake lot", "Lake lot"}));
}

// The sale of a rental property's asset: installment and exchange frames
// each start the typing in their first box.
TEST_F(InstallmentScreenTest, TheAssetsSaleFormTakesRealKeys)
{
    const struct {
        int property;
        bool installment, exchange;
        const char *shot, *focus;
    } cases[] = {
        {4, true, true, "frmInstallSale-both", "sicrCash"},
        {5, false, true, "frmInstallSale-exchange", "txtLikeDesc"},
    };
    // A category form is active, as when the property's assets button opens the asset.
    ASSERT_NE(Open<frmInvestmt>(CategoryCatalog::Investments, {900, 800}), nullptr);
    for (const auto &c : cases) {
        QVariantMap assets = RentalAssets;
        assets["ParentEntity"] = c.property; // an asset of its own
        Display("frmDepr", assets, [&](DeclaredDetailForm &depr) {
            Dispose(depr, QStringLiteral("Duplex"), c.installment, c.exchange);
            EngineTest::WhenShown("frmInstallSale", [&](DeclaredDetailForm &sale) {
                LookAt(sale, QLatin1String(c.shot), sale.Control(QLatin1String(c.focus)));
                ASSERT_TRUE(TypeThroughX11(QStringLiteral("4000")));
                EXPECT_EQ(TextOf(sale, c.focus).remove(QLatin1Char(',')), QStringLiteral("4000")) << c.shot;
                if (c.installment)
                    PaymentsTakeKeys(sale, QStringLiteral("frmInstallSale-payments"));
                Escape(sale);
            });
            OpenSale(depr);
            ExpectKeyboardBack(depr, c.shot);
            Escape(depr);
        });
    }
}

} // namespace
