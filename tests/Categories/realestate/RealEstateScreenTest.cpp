// Under a real X display, with the keyboard's own events: the Real Estate
// form's panels take typing where their focus starts, its detail forms and
// sheets opened from their buttons too, and Esc closes them. Run by
// scripts/xvfb-check at 100 % and 200 %; the windows are saved in the
// test's output folder.

#include "tests/Categories/realestate/RealEstateFormFixture.h"

#include "KivControls/ChkCombo.h"
#include "KivControls/DateBox.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "platform/spread/Spread.h"
#include "tests/Categories/formkit/ScreenChecks.h"

#include <QLineEdit>

namespace {

using namespace ScreenChecks;
using FormKit::DeclaredDetailForm;
using KivControls::Yes;

class RealEstateScreenTest : public RealEstateFormTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display";
        RealEstateFormTest::SetUp();
    }

    void OpenForm()
    {
        form = CategoryFormFixture::Open<frmRealEst>(CategoryCatalog::RealEstate, {900, 800});
        ASSERT_NE(form, nullptr);
    }

    // Shows a panel as the user does; its focus starts in `start`.
    void LookAtPanel(int panel, const char *start)
    {
        ASSERT_TRUE(form->ShowPanel(panel));
        QApplication::processEvents();
        LookAt(*form, QStringLiteral("frmRealEst-%1").arg(panel), form->Control(QLatin1String(start)));
    }

    // The whole panel once its questions are answered: no layout fault.
    void LookAtWholePanel(int panel)
    {
        QApplication::processEvents();
        form->grab().save(ShotName(QStringLiteral(PELORY_TEST_OUTPUT), QStringLiteral("frmRealEst-%1-all").arg(panel), form));
        EXPECT_EQ(LayoutFaults(form), QStringList()) << "panel " << panel;
    }

    // Opens the sheet of `button`, types `typed` into the cell where it
    // starts and leaves it with Tab (the cell shows it), then Esc cancels.
    void SheetTakesKeys(const char *button, const QString &shot, const QString &typed)
    {
        bool seen = false;
        EngineTest::WhenSheetShown([&](frmGenericSS &sheet) {
            seen = true;
            LookAt(sheet, shot, sheet.ss);
            Spread *grid = sheet.ss;
            const int row = grid->ActiveRow(), col = grid->ActiveCol();
            ASSERT_TRUE(TypeThroughX11(typed));
            ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
            grid->SetRow(row);
            grid->SetCol(col);
            EXPECT_EQ(grid->Text().remove(QLatin1Char(',')).remove(QLatin1Char('$')).remove(QStringLiteral(".00")), typed)
                << shot.toStdString() << " cell " << row << "," << col;
            // Esc in the cell Tab went to, nothing typed there, cancels the sheet.
            if (!Escape(sheet))
                sheet.cmdCancel->click();
        });
        B(button)->SetValue(true);
        EXPECT_TRUE(seen) << shot.toStdString();
        ExpectKeyboardBack(*form, button);
    }
};

TEST_F(RealEstateScreenTest, ThePanelsTakeRealKeysWhereTheyStart)
{
    store->SetFilingStatus(2); // the owner lists show
    OpenForm();
    LookAtPanel(0, "oppOwnResidence");
    ASSERT_TRUE(TypeThroughX11(QStringLiteral("y")));
    EXPECT_EQ(Q("oppOwnResidence")->Value(), Yes);
    EngineTest::Answer(Q("oppOwnRentProp"), true);
    EngineTest::Answer(Q("oppRoyalty"), true);

    LookAtPanel(1, "oppTaxes");
    ASSERT_TRUE(TypeThroughX11(QStringLiteral("y")));
    EXPECT_EQ(Q("oppTaxes")->Value(), Yes);
    EXPECT_TRUE(Shown("cmdTaxes"));
    script.answer(vbOK); // points: the Form 1098 item
    script.answer(vbOK); // purchase: the closing statement
    for (const char *question : {"oppMortgageInt", "oppPoints", "oppHomeEquity", "oppPurchProp"})
        EngineTest::Answer(Q(question), true);
    LookAtWholePanel(1);

    LookAtPanel(2, "txtPropLocate");
    ASSERT_TRUE(TypeThroughX11(QStringLiteral("Elm St")));
    EXPECT_EQ(form->List("rpt2")->Combo()->Text(), QStringLiteral("Elm St"));
    EngineTest::Answer(Q("oppCarExp"), true);
    EngineTest::Answer(Q("oppRenAssetsAcquired"), true);
    form->List("rpt2")->Add(); // a second property shows the list
    form->List("rpt2")->Combo()->SetListIndex(0);
    LookAtWholePanel(2);

    LookAtPanel(3, "txtRoyaltySource");
    ASSERT_TRUE(TypeThroughX11(QStringLiteral("Oil well")));
    EXPECT_EQ(form->List("rpt3")->Combo()->Text(), QStringLiteral("Oil well"));
    LookAtWholePanel(3);
}

// The home's detail forms: each starts where its declaration says, takes
// typing there, and Esc closes it (Close: what was typed stays).
TEST_F(RealEstateScreenTest, TheHomeDetailFormsTakeRealKeys)
{
    OpenForm();
    ShowPanel(1, "oppOwnResidence");
    script.answer(vbOK);
    script.answer(vbOK);
    for (const char *question : {"oppTaxes", "oppMortgageInt", "oppPoints", "oppSellProp"})
        EngineTest::Answer(Q(question), true);

    TypeAndEscape(B("cmdTaxes"), "frmIntTxPnt", "sicrRealEstTax", QStringLiteral("1200"),
                  [](DeclaredDetailForm &f) { return TextOf(f, "sicrRealEstTax"); });
    TypeAndEscape(B("cmdMortgageInt"), "frmHmIntDet", "txtIntRecipientName", QStringLiteral("First Bank"),
                  [](DeclaredDetailForm &f) { return TextOf(f, "txtIntRecipientName"); });
    TypeAndEscape(B("cmdPoints"), "frmPoints", "oppPointsRefinanced", QStringLiteral("n"), [](DeclaredDetailForm &f) {
        return f.ControlAs<YesNo>("oppPointsRefinanced")->Value() == KivControls::No ? QStringLiteral("n") : QString();
    });
    TypeAndEscape(B("cmdSellPropertyDetail"), "frmSaPrinRs", "sidtDateResSold", QStringLiteral("05152001"),
                  [](DeclaredDetailForm &f) {
                      return f.ControlAs<DateBox>("sidtDateResSold")->DateTextBox()->text().remove(QLatin1Char('/'));
                  });
    EXPECT_EQ(Column("SELECT [Amount] FROM [Form 131] WHERE [Group Name] = 'RE Taxes'"), QStringList{"1200"});
}

TEST_F(RealEstateScreenTest, TheRentalDetailFormAndSheetsTakeRealKeys)
{
    Run("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Prop Location],[Visited]) "
        "VALUES ('General',21101,4,'Elm St',True)");
    OpenForm();
    ShowPanel(2, "oppOwnRentProp");
    TypeAndEscape(B("cmdRentUse"), "frmRentUse", "oppAcqRent", QStringLiteral("y"), [](DeclaredDetailForm &f) {
        return f.ControlAs<YesNo>("oppAcqRent")->Value() == Yes ? QStringLiteral("y") : QString();
    });
    SheetTakesKeys("cmdRentIncome", QStringLiteral("RentalIncome"), QStringLiteral("9000"));
    SheetTakesKeys("cmdRentExpense", QStringLiteral("RentalExpenses"), QStringLiteral("450"));
    store->FirmShowDetail = false;
    EngineTest::Answer(Q("oppRenAssetsAcquired"), true);
    SheetTakesKeys("cmdRenAssetsAcquired", QStringLiteral("RentalAssets"), QStringLiteral("Roof"));
}

TEST_F(RealEstateScreenTest, TheRoyaltySheetsTakeRealKeys)
{
    OpenForm();
    ShowPanel(3, "oppRoyalty");
    EngineTest::Answer(Q("oppRoyaltyDepletion"), false);
    SheetTakesKeys("cmdRoyaltyIncome", QStringLiteral("RoyaltyIncome"), QStringLiteral("300"));
    EngineTest::Answer(Q("oppRoyaltyDepletion"), true);
    SheetTakesKeys("cmdRoyaltyIncome", QStringLiteral("RoyaltyDepletion"), QStringLiteral("Well"));
    SheetTakesKeys("cmdRoyaltyExpense", QStringLiteral("RoyaltyExpenses"), QStringLiteral("75"));
}

} // namespace
