// Under a real X display, with the keyboard's own events: every detail form
// of businesses and farms opened from its button takes the keyboard, typing
// goes where its focus starts, a date it cannot take is refused with the
// cursor kept, and Esc closes it; an asset's listed use and installment sale
// take what is typed. Run by scripts/xvfb-check at 100 % and
// 200 %; the windows are saved in the test's output folder.

#include "tests/Categories/assets/AssetOpenersFixture.h"

#include "KivControls/DateBox.h"
#include "KivControls/PercentBox.h"
#include "tests/Categories/formkit/ScreenChecks.h"

#include <QLineEdit>
#include <QScreen>
#include <QTest>

namespace {

using EngineTest::WhenShown;
using namespace ScreenChecks;

class AssetScreenTest : public AssetOpenersTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display";
        AssetOpenersTest::SetUp();
    }
};

TEST_F(AssetScreenTest, TheBusinessFormsTakeRealKeys)
{
    store->FirmShowDetail = true;
    OpenEmployment("oppBusinessIncome", 2);
    // The business code list: a typed letter chooses the first code it starts.
    TypeAndEscape(employment->ControlAs<PicCommand>("cmdCGenInfor"), "frmCGenInfo", "enuBusCode", QStringLiteral("a"),
                  [](DeclaredDetailForm &form) {
                      return form.ControlAs<QComboBox>("enuBusCode")->currentText().left(1).toLower();
                  });
    Answer(employment->ControlAs<YesNo>("oppCarTruckExp"), true);
    TypeAndEscape(employment->ControlAs<PicCommand>("cmdCarTruckC"), "frmCarTruckC4", "txtVehicleDescription",
                  QStringLiteral("Van"), [](DeclaredDetailForm &form) { return TextOf(form, "txtVehicleDescription"); });
    Answer(employment->ControlAs<YesNo>("oppBusUseC"), true);
    TypeAndEscape(employment->ControlAs<PicCommand>("cmdBusUseC"), "frmBusHome", "sicrBusSquFeet", QStringLiteral("200"),
                  [](DeclaredDetailForm &form) { return TextOf(form, "sicrBusSquFeet"); });

    // The home's mortgage interest, opened from the home (Esc kept the home).
    WhenShown("frmBusHome", [this](DeclaredDetailForm &home) {
        LookAt(home, "frmBusHome-interest", home.Control("sicrBusSquFeet"));
        Answer(home.ControlAs<YesNo>("oppInterest"), true);
        TypeAndEscape(home.ControlAs<PicCommand>("cmdInterest"), "frmBusHomeInterest", "txtName", QStringLiteral("Lee"),
                      [](DeclaredDetailForm &form) { return TextOf(form, "txtName"); });
        Escape(home);
    });
    employment->ControlAs<PicCommand>("cmdBusUseC")->SetValue(true);
}

// The asset form: its description typed, its date box refusing 02/30/2001
// with the cursor kept, its listed-property and disposal forms opened from
// its buttons.
TEST_F(AssetScreenTest, TheAssetFormsTakeRealKeys)
{
    store->FirmShowDetail = true;
    OpenEmployment("oppBusinessIncome", 2);
    Answer(employment->ControlAs<YesNo>("oppBusinessAssets"), true);
    bool seen = false;
    WhenShown("frmDepr", [&](DeclaredDetailForm &form) {
        seen = true;
        LookAt(form, "frmDepr", form.Control("txtDesc"));
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("Truck")));
        EXPECT_EQ(TextOf(form, "txtDesc"), QStringLiteral("Truck"));

        auto *date = form.ControlAs<DateBox>("sidtDateInService");
        date->DateTextBox()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("02302001")));
        {
            script.answer(vbOK);
            const qsizetype before = script.shown().size();
            ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
            ASSERT_EQ(script.shown().size(), before + 1);
            EXPECT_TRUE(script.shown().back().text.endsWith(QStringLiteral("' is not a valid date.")))
                << script.shown().back().text.toStdString();
            EXPECT_TRUE(date->isAncestorOf(QApplication::focusWidget())) << "the cursor left the date";
        }
        date->DateTextBox()->selectAll();
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("01052001")));
        ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
        EXPECT_EQ(date->Text(), QStringLiteral("01/05/2001"));

        Answer(form.ControlAs<YesNo>("oppListedProperty"), true);
        TypeAndEscape(form.ControlAs<PicCommand>("cmdListedProperty"), "frmListed", "cmbListedType", QStringLiteral("i"),
                      [](DeclaredDetailForm &listed) {
                          return listed.ControlAs<QComboBox>("cmbListedType")->currentText().left(1).toLower();
                      });
        Answer(form.ControlAs<YesNo>("oppDisposed"), true);
        Answer(form.ControlAs<YesNo>("oppInstallmentSale"), false);
        Answer(form.ControlAs<YesNo>("oppLikeExchange"), false);
        TypeAndEscape(form.ControlAs<PicCommand>("cmdAdditionalInformation"), "frmDisposal", "cmbSection",
                      QStringLiteral("s"), [](DeclaredDetailForm &sale) {
                          return sale.ControlAs<QComboBox>("cmbSection")->currentText().left(1).toLower();
                      });
        Escape(form);
    });
    employment->ControlAs<PicCommand>("cmdBusAssetsAcquired")->SetValue(true);
    EXPECT_TRUE(seen);
}

// Listed property takes its business use typed on the keyboard (kept as
// the rest) and shrinks for property that is no vehicle; an asset sold on
// installment and exchanged opens the installment sale with both frames,
// which takes the down payment and the month and day sold.
TEST_F(AssetScreenTest, TheListedUseAndInstallmentSaleTakeRealKeys)
{
    store->FirmShowDetail = true;
    OpenEmployment("oppBusinessIncome", 2);
    Answer(employment->ControlAs<YesNo>("oppBusinessAssets"), true);
    WhenShown("frmDepr", [&](DeclaredDetailForm &form) {
        ASSERT_TRUE(X11Keys::WaitForKeyboard(&form));
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("Van")));
        Answer(form.ControlAs<YesNo>("oppListedProperty"), true);
        WhenShown("frmListed", [](DeclaredDetailForm &listed) {
            LookAt(listed, "frmListed-vehicle", listed.Control("cmbListedType"));
            auto *use = listed.ControlAs<PercentBox>("perCYExclusion(0)");
            use->EditTextBox()->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(TypeThroughX11(QStringLiteral("75")));
            ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
            EXPECT_EQ(use->Text(), QStringLiteral("75"));
            EXPECT_EQ(use->Value().toString(), QStringLiteral("0.25"));
            auto *type = listed.ControlAs<QComboBox>("cmbListedType");
            type->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(TypeThroughX11(QStringLiteral("o"))); // "Other (Computer, Cell Phone)"
            EXPECT_TRUE(QTest::qWaitFor([&listed] { return !listed.Frame("fraVehicle")->isVisible(); }));
            Settle(&listed);
            listed.grab().save(ShotName(QStringLiteral(PELORY_TEST_OUTPUT), QStringLiteral("frmListed-other"), &listed));
            EXPECT_EQ(LayoutFaults(&listed), QStringList());
            listed.OkButton()->click();
        });
        form.ControlAs<PicCommand>("cmdListedProperty")->SetValue(true);

        Answer(form.ControlAs<YesNo>("oppDisposed"), true);
        Answer(form.ControlAs<YesNo>("oppInstallmentSale"), true);
        Answer(form.ControlAs<YesNo>("oppLikeExchange"), true);
        bool seen = false;
        WhenShown("frmInstallSale", [&seen](DeclaredDetailForm &sale) {
            seen = true;
            EXPECT_EQ(sale.windowTitle(), QStringLiteral("Installment Sale and Like-Kind Exchange - [Van]"));
            LookAt(sale, "frmInstallSale", sale.Control("sicrCash"));
            ASSERT_TRUE(TypeThroughX11(QStringLiteral("2500")));
            EXPECT_EQ(TextOf(sale, "sicrCash"), QStringLiteral("2500"));
            auto *sold = sale.ControlAs<DateBox>("sidtDateSold");
            sold->DateTextBox()->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(TypeThroughX11(QStringLiteral("0515")));
            ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
            EXPECT_EQ(sold->Text(), QStringLiteral("05/15"));
            Escape(sale);
        });
        form.ControlAs<PicCommand>("cmdAdditionalInformation")->SetValue(true);
        EXPECT_TRUE(seen);
        Escape(form);
    });
    employment->ControlAs<PicCommand>("cmdBusAssetsAcquired")->SetValue(true);
    EXPECT_EQ(Column("SELECT [CY Exclusion] FROM [Form 422] WHERE [Group Name] = 'Listed Property'"), QStringList{"0.25"});
}

// Without the full detail the assets are a sheet: its date cell refuses an
// impossible date typed on the keyboard and keeps the cursor, and the date
// typed next goes into it.
TEST_F(AssetScreenTest, TheAssetSheetsDateCellRefusesARealKeyedImpossibleDate)
{
    store->FirmShowDetail = false;
    OpenEmployment("oppBusinessIncome", 2);
    Answer(employment->ControlAs<YesNo>("oppBusinessAssets"), true);
    bool seen = false;
    WhenSheetShown([&](frmGenericSS &window) {
        seen = true;
        ASSERT_TRUE(X11Keys::WaitForKeyboard(&window));
        Spread *grid = window.ss;
        grid->setCurrentCell(0, 2);
        grid->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("2/30/2001")));
        script.answer(vbOK);
        const qsizetype before = script.shown().size();
        ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
        ASSERT_EQ(script.shown().size(), before + 1);
        EXPECT_TRUE(script.shown().back().text.contains(QStringLiteral("is not a valid date.")))
            << script.shown().back().text.toStdString();
        EXPECT_EQ(grid->ActiveCol(), 3);
        // The date typed next goes into the refused cell, not the next one.
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("01052001")));
        ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
        EXPECT_EQ(script.shown().size(), before + 1);
        EXPECT_EQ(grid->ActiveCol(), 4);
        grid->SetRow(1);
        grid->SetCol(3);
        EXPECT_TRUE(grid->Text().startsWith(QStringLiteral("01/05/"))) << grid->Text().toStdString();
        grid->SetCol(4);
        EXPECT_TRUE(grid->Text().isEmpty()) << grid->Text().toStdString();
        // Esc in the cell Tab went to, nothing typed there, cancels the sheet.
        if (!Escape(window))
            window.cmdCancel->click();
    });
    employment->ControlAs<PicCommand>("cmdBusAssetsAcquired")->SetValue(true);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(Column("SELECT [Asset Number] FROM [Form 420]").isEmpty());
}

TEST_F(AssetScreenTest, TheFarmFormsTakeRealKeys)
{
    OpenEmployment("oppFarmIncome", 3);
    TypeAndEscape(employment->ControlAs<PicCommand>("cmdFGenInfo"), "frmFGenInfo", "txtPrincipalCrop",
                  QStringLiteral("Corn"), [](DeclaredDetailForm &form) { return TextOf(form, "txtPrincipalCrop"); });
    Answer(employment->ControlAs<YesNo>("oppCarTruckF"), true);
    TypeAndEscape(employment->ControlAs<PicCommand>("cmdCarTruckF"), "frmVehicleInfo", "txtVehicleDescription",
                  QStringLiteral("Pickup"), [](DeclaredDetailForm &form) { return TextOf(form, "txtVehicleDescription"); });
}

// The depreciation of an asset sold on installment, opened as the
// installment sale opens it.
TEST_F(AssetScreenTest, TheInstallmentDepreciationFormTakesRealKeys)
{
    OpenEmployment("oppBusinessIncome", 2); // a category form is active, as under the installment sale
    Display("frmDeprInst", {{"Entity", 1}}, [](DeclaredDetailForm &form) {
        LookAt(form, "frmDeprInst", form.Control("sicrDepr(0)"));
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("125")));
        EXPECT_EQ(TextOf(form, "sicrDepr(0)"), QStringLiteral("125"));
        Escape(form);
    });
}

} // namespace
