// The installment sale forms driven as a user drives them: the sales of the
// year and of prior years opened by the Investments form, and the sale of a
// depreciable asset opened by the asset form.

#include "tests/Categories/realestate/InstallmentFormFixture.h"

#include "tests/support/QStringPrinter.h"
#include "tests/support/ThrowAway.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using EngineTest::WhenShown;

// One table holds three kinds of sale, told apart by their columns: a sale number marks an asset's
// sale, an X marks one of the year, and a row with neither is a prior-year sale. The two rows
// inserted here must stay out of the new-sale form.
TEST_F(InstallmentFormTest, ANewSaleIsMarkedAsTheYearsAndListedApartFromPriorAndAssetSales)
{
    Run("INSERT INTO [Form 194] ([Group Name],[Group ID],[Entity],[Sale Number],[Property Description]) "
        "VALUES ('Sale Information',1941,3,2,'Copier')");
    Run("INSERT INTO [Form 194] ([Group Name],[Group ID],[Entity],[Property Description]) "
        "VALUES ('Sale Information',1941,5,'Old lot')");
    const int status = Display("frmInstalmt", {}, [](DeclaredDetailForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Installment Sale Information"));
        EXPECT_EQ(Items(form), QStringList{"Installment sale 1"}); // none of the year: one is added
        QTest::keyClicks(form.ControlAs<QLineEdit>("txtPropDesc"), "Lake lot");
        // The list entry follows the description as it is typed, replacing the numbered name given
        // to a new sale.
        EXPECT_EQ(Items(form), QStringList{"Lake lot"});
        Choose(form, "cmbPropType", "28% capital");
        auto *cash = form.ControlAs<CurrencyBox>("sicrCashDown");
        // A negative amount must be kept as typed, not refused or turned positive.
        cash->SetValue(Variant(Currency::fromLong(-500)));
        EXPECT_EQ(cash->Value().toString(), QStringLiteral("-500"));
        // The detail button appears with the Yes, so it is checked on both sides of the answer.
        EXPECT_FALSE(Shown(form, "cmdDeprAllowed"));
        Answer(form.ControlAs<YesNo>("oppDeprAllowed"), true);
        EXPECT_TRUE(Shown(form, "cmdDeprAllowed"));
        form.OkButton()->click();
    });
    EXPECT_EQ(status, KivControls::Partial);
    // Entity 6 follows the highest number in the table, 5, which belongs to a sale of another
    // kind. The X marks the sale as the year's, its sale number stays empty, and the kind chosen
    // is stored as the code 28CAP.
    EXPECT_EQ(Sales(), (QStringList{"3|Copier||2|", "5|Old lot|||", "6|Lake lot|X||28CAP"}));

    // Opened again, the form lists the sale just made without adding another, and turns the stored
    // code back into the text of the kind.
    Display("frmInstalmt", {}, [](DeclaredDetailForm &form) {
        EXPECT_EQ(Items(form), QStringList{"Lake lot"});
        EXPECT_EQ(form.ControlAs<QComboBox>("cmbPropType")->currentText(), QStringLiteral("28% capital"));
        form.OkButton()->click();
    });
    Display("frmPriorIns", {}, [](DeclaredDetailForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Prior Year Installment Sale Information"));
        // Copier appears in neither form, because its sale number ties it to an asset.
        EXPECT_EQ(Items(form), QStringList{"Old lot"});
        EXPECT_EQ(form.ControlAs<QComboBox>("cmbPropType")->currentText(), QString()); // no code, no kind
        form.OkButton()->click();
    });
}

TEST_F(InstallmentFormTest, APriorSaleFromTheAccountantKeepsItsFactsAndItsPaymentsAnswerYes)
{
    // The Proformaed mark is what sets this row apart from one typed by the user: the facts that
    // came with it are locked, while the description can still be changed.
    Run("INSERT INTO [Form 194] ([Group Name],[Group ID],[Entity],[Property Description],[Property Code],"
        "[Gross Profit Percentage],[Proformaed]) VALUES ('Sale Information',1941,2,'Farm parcel','1250',0.4,True)");
    // The payment row shares Entity 2 with the sale. That link alone makes the form show Yes for
    // the collections question and rate its button partial.
    Run("INSERT INTO [Form 194] ([Group Name],[Group ID],[Entity],[Principal Received]) "
        "VALUES ('Schedule of Collections',1942,2,900)");
    Display("frmPriorIns", {}, [this](DeclaredDetailForm &form) {
        EXPECT_EQ(form.ControlAs<QComboBox>("cmbPropType")->currentText(), QStringLiteral("1250 Asset"));
        // Control returns null for a name it does not know, so such a name is looked up among the
        // child widgets instead. The name is added to the failure message because the loop shares
        // one check.
        for (const char *name : {"cmbPropType", "sitxDateAcquired", "sitxDateSold", "perProfitPercent", "cmdRemove"})
            EXPECT_FALSE(form.Control(name) ? form.Control(name)->isEnabled()
                                            : form.findChild<QWidget *>(name)->isEnabled())
                << name;
        EXPECT_TRUE(form.ControlAs<QLineEdit>("txtPropDesc")->isEnabled());
        EXPECT_EQ(form.ControlAs<YesNo>("oppCollections")->Value(), KivControls::Yes);
        EXPECT_EQ(Button(form, "cmdCollections")->DetailStatus(), KivControls::Partial);
        // The payments are held while the sheet holds data.
        script.answer(vbOK);
        Answer(form.ControlAs<YesNo>("oppCollections"), false);
        // The No is turned back to Yes, so the payments stay reachable through their button.
        EXPECT_EQ(form.ControlAs<YesNo>("oppCollections")->Value(), KivControls::Yes);
        EXPECT_EQ(script.shown().back().text,
                  QStringLiteral("Please go to the Payments Received Detail Form and delete all data there before this "
                                 "answer can be changed."));
        form.OkButton()->click();
    });
}

// Three sales are given different details so that a status shown for the wrong sale would be
// noticed. Removing the second is refused, then allowed, and the third must bring its own status
// along when it moves up.
TEST_F(InstallmentFormTest, RemovingASaleIsRefusedWhileItsDetailsHoldDataAndTheOthersKeepTheirStatuses)
{
    // QString::arg replaces both %1 marks with the same number, so entity 2 becomes Lot 2.
    for (int entity : {1, 2, 3})
        Run(QStringLiteral("INSERT INTO [Form 194] ([Group Name],[Group ID],[Entity],[X If New Installment],"
                           "[Property Description]) VALUES ('Sale Information',1941,%1,'X','Lot %1')")
                .arg(entity));
    Display("frmInstalmt", {}, [this](DeclaredDetailForm &form) {
        ASSERT_EQ(Items(form), (QStringList{"Lot 1", "Lot 2", "Lot 3"}));
        // The depreciation of the third sale, in its own row.
        Select(form, 2);
        Answer(form.ControlAs<YesNo>("oppDeprAllowed"), true);
        // The detail form is opened for real here: 800 is entered and its complete box is checked,
        // which gives the button the complete status.
        WhenShown("frmDeprInst", [](DeclaredDetailForm &depreciation) {
            depreciation.ControlAs<CurrencyBox>("sicrDepr(0)")->SetValue(Variant(Currency::fromLong(800)));
            depreciation.ControlAs<QCheckBox>("chc1DeprInst")->setChecked(true);
            depreciation.OkButton()->click();
        });
        Button(form, "cmdDeprAllowed")->SetValue(true);
        EXPECT_EQ(Button(form, "cmdDeprAllowed")->DetailStatus(), KivControls::Complete);
        Select(form, 1);
        Answer(form.ControlAs<YesNo>("oppCollections"), true);
        // The status is set directly, because the removal check needs a button that reports data,
        // not actual payments.
        Button(form, "cmdCollections")->SetDetailStatus(KivControls::Partial);

        script.answer(vbOK);
        form.List("rpt")->Remove();
        EXPECT_EQ(script.shown().back().text,
                  QStringLiteral("Please go to the Schedule of Payments Received spreadsheet and delete all data before "
                                 "removing this occurrence."));
        // The third sale is refused for a different reason, and the message names the form that
        // holds its data.
        Select(form, 2);
        script.answer(vbOK);
        form.List("rpt")->Remove();
        EXPECT_EQ(script.shown().back().text,
                  QStringLiteral("Please go to the Depreciation Allowed on Asset Sold on Installment detail form and "
                                 "delete all data before removing this occurrence."));

        Select(form, 1);
        // With the second sale's sheet rated blank nothing holds it any longer, and the removal
        // gets as far as the question.
        Button(form, "cmdCollections")->SetDetailStatus(KivControls::Blank);
        script.answer(vbYes);
        form.List("rpt")->Remove();
        EXPECT_EQ(script.shown().back().text,
                  QStringLiteral("Are you sure you want to remove Lot 2 from the list of installment sale items?"));
        EXPECT_EQ(Items(form), (QStringList{"Lot 1", "Lot 3"}));
        EXPECT_EQ(Button(form, "cmdDeprAllowed")->DetailStatus(), KivControls::Complete); // Lot 3 took its place
        Select(form, 0);
        // Lot 1 never had depreciation, so the button must fall back to blank instead of keeping
        // what it showed for Lot 3.
        EXPECT_EQ(Button(form, "cmdDeprAllowed")->DetailStatus(), KivControls::Blank);
        form.OkButton()->click();
    });
    // The rows keep their entity numbers after the removal: Lot 3 is second in the list but still
    // entity 3, and its 800 is stored there.
    EXPECT_EQ(Column("SELECT [Entity] & '|' & [Total Depreciation] FROM [Form 194] ORDER BY [Entity]"),
              (QStringList{"1|", "3|800"}));
}

// The sale form is opened twice from the asset form. The first visit creates the row and hands
// status and date back to the asset; the second must find that same row, so a single one is left
// at the end.
TEST_F(InstallmentFormTest, AnAssetSoldOnInstallmentKeepsOneRowAndTellsTheAssetItsStatusAndDateSold)
{
    // This text has 49 characters and the sale's row keeps 48, so the last letter is missing in
    // the query below while the window title shows it in full.
    const QString description = QStringLiteral("Duplex at 12 Elm Street with garage and two sheds");
    Display("frmDepr", RentalAssets, [&](DeclaredDetailForm &depr) {
        Dispose(depr, description, true, false);
        WhenShown("frmInstallSale", [&](DeclaredDetailForm &sale) {
            EXPECT_EQ(sale.windowTitle(), QStringLiteral("Installment Sale - [") + description + "]");
            EXPECT_TRUE(sale.Frame("fraInstallment")->isVisibleTo(&sale));
            EXPECT_FALSE(sale.Frame("fraLikeKind")->isVisibleTo(&sale));
            // The date is entered without a year. The sale keeps 05/15 as typed, and the asset
            // receives it completed with the year as 05/15/2001.
            SetDate(sale, "sidtDateSold", "05/15");
            sale.ControlAs<CurrencyBox>("sicrCash")->SetValue(Variant(Currency::fromLong(5000)));
            sale.OkButton()->click();
        });
        OpenSale(depr);
        EXPECT_EQ(SaleStatus(depr), KivControls::Partial);
        EXPECT_EQ(depr.ControlAs<DateBox>("hdnsidtDateSold")->Text(), QStringLiteral("05/15/2001"));
        // Opened again, the same row; the complete box makes the disposal complete.
        WhenShown("frmInstallSale", [](DeclaredDetailForm &sale) {
            EXPECT_EQ(sale.ControlAs<DateBox>("sidtDateSold")->Text(), QStringLiteral("05/15"));
            EXPECT_EQ(sale.ControlAs<CurrencyBox>("sicrCash")->Value().toString(), QStringLiteral("5000"));
            sale.ControlAs<QCheckBox>("chc1")->setChecked(true);
            sale.OkButton()->click();
        });
        OpenSale(depr);
        EXPECT_EQ(SaleStatus(depr), KivControls::Complete);
        depr.OkButton()->click();
    });
    // One row with facts from three places: entity 4 is the ParentEntity the asset form was opened
    // with, 06/01/1995 is the date the asset went into service, and the last two were typed on the
    // sale form.
    EXPECT_EQ(Column("SELECT [Entity] & '|' & [Sale Number] & '|' & [Sch E Entity] & '|' & "
                     "Format([Date Aquired], 'mm/dd/yyyy') & '|' & [Property Description] & '|' & [Print Date Sold] & '|' & "
                     "[Sales Price-Cash Down Payment] FROM [Form 194]"),
              QStringList{"1|1|4|06/01/1995|" + description.left(48) + "|05/15|5000"});
    // The asset's own row points back to the sale by its number and carries the full date.
    EXPECT_EQ(Column("SELECT [Sale Number] & '|' & Format([Date Sold], 'mm/dd/yyyy') FROM [Form 420]"),
              QStringList{"1|05/15/2001"});
    EXPECT_TRUE(Column("SELECT [Like Sale No] FROM [Form 198]").isEmpty());
}

// With both answers Yes, opening the form creates a row in each table and links them. Neither may
// outlive a visit that leaves no data, whether it ends with OK or with Cancel.
TEST_F(InstallmentFormTest, AnAssetSoldAndExchangedLinksBothRowsAndLeftBlankTheyGo)
{
    // At 77 characters this is longer than the 73 the exchange's row keeps, so its end is cut
    // there but not in the title.
    const QString description = QStringLiteral("Four-unit apartment building on Maple Avenue with its parking lot and laundry");
    Display("frmDepr", RentalAssets, [&](DeclaredDetailForm &depr) {
        Dispose(depr, description, true, true);
        // Left blank: the rows go, the asset keeps no sale number or date.
        WhenShown("frmInstallSale", [&](DeclaredDetailForm &sale) {
            EXPECT_EQ(sale.windowTitle(), QStringLiteral("Installment Sale and Like-Kind Exchange - [") + description + "]");
            EXPECT_TRUE(sale.Frame("fraInstallment")->isVisibleTo(&sale));
            EXPECT_TRUE(sale.Frame("fraLikeKind")->isVisibleTo(&sale));
            // Read while the form is still open: the exchange row already exists and its first
            // value, 1, is the entity of the installment row created with it.
            EXPECT_EQ(Column("SELECT [Form 6252 Entity No] & '|' & [Sch E Entity] & '|' & "
                             "[Description of Property Given Up] FROM [Form 198]"),
                      QStringList{"1|4|" + description.left(73)});
            sale.ControlAs<QCheckBox>("chc1")->setChecked(true); // no data: still blank
            sale.OkButton()->click();
        });
        OpenSale(depr);
        EXPECT_EQ(SaleStatus(depr), KivControls::Blank);
        EXPECT_TRUE(Column("SELECT [Entity] FROM [Form 194]").isEmpty());
        EXPECT_TRUE(Column("SELECT [Like Sale No] FROM [Form 198]").isEmpty());
        // Cancel drops what was typed and the blank rows.
        WhenShown("frmInstallSale", [](DeclaredDetailForm &sale) {
            sale.ControlAs<CurrencyBox>("sicrCashPaid")->SetValue(Variant(Currency::fromLong(2000)));
            ThrowingAway([&] { sale.CancelButton()->click(); });
        });
        // The first visit removed its rows, so this one starts afresh, and Cancel has to remove
        // the new ones too.
        OpenSale(depr);
        EXPECT_EQ(SaleStatus(depr), KivControls::Blank);
        EXPECT_TRUE(Column("SELECT [Like Sale No] FROM [Form 198]").isEmpty());
        depr.OkButton()->click();
    });
    // Joining two empty columns leaves just the separator, which shows that the asset's row is
    // still there but holds neither sale number nor date.
    EXPECT_EQ(Column("SELECT [Sale Number] & '|' & [Date Sold] FROM [Form 420]"), QStringList{"|"});
}

// With no installment sale, the transfer date of the property given up serves as the asset's date
// sold.
TEST_F(InstallmentFormTest, AnExchangeAloneIsSoldOnTheDayTheTradeInWasGiven)
{
    Display("frmDepr", RentalAssets, [&](DeclaredDetailForm &depr) {
        Dispose(depr, "Pickup", false, true);
        WhenShown("frmInstallSale", [](DeclaredDetailForm &sale) {
            EXPECT_EQ(sale.windowTitle(), QStringLiteral("Like-Kind Exchange - [Pickup]"));
            EXPECT_FALSE(sale.Frame("fraInstallment")->isVisibleTo(&sale));
            SetDate(sale, "sitxTrans", "07/04/2001");
            sale.OkButton()->click();
        });
        OpenSale(depr);
        EXPECT_EQ(SaleStatus(depr), KivControls::Partial);
        EXPECT_EQ(depr.ControlAs<DateBox>("hdnsidtDateSold")->Text(), QStringLiteral("07/04/2001"));
        depr.OkButton()->click();
    });
    // The middle value is empty because no installment row was made for the exchange to refer to.
    EXPECT_EQ(Column("SELECT [Like Sale No] & '|' & [Form 6252 Entity No] & '|' & "
                     "Format([Date Properrty Given Up was Transferred], 'mm/dd/yyyy') FROM [Form 198]"),
              QStringList{"1||07/04/2001"});
    EXPECT_TRUE(Column("SELECT [Entity] FROM [Form 194]").isEmpty());
}

// Runs the same forms from the two buttons on the Investments form, to see what each button and
// question shows after its form has closed.
TEST_F(InstallmentFormTest, TheInvestmentsSalesButtonsOpenTheSalesAndKeepTheirAnswers)
{
    auto *form = Open<frmInvestmt>(CategoryCatalog::Investments);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->ShowPanel(0));
    Answer(form->ControlAs<YesNo>("oppStocksBnd"), true);
    ASSERT_TRUE(form->ShowPanel(5));
    Answer(form->ControlAs<YesNo>("oppSellProp"), true);
    WhenShown("frmInstalmt", [](DeclaredDetailForm &sale) {
        QTest::keyClicks(sale.ControlAs<QLineEdit>("txtPropDesc"), "Lake lot");
        sale.OkButton()->click();
    });
    form->ControlAs<PicCommand>("cmdSellInstallmt")->SetValue(true);
    EXPECT_EQ(form->ControlAs<PicCommand>("cmdSellInstallmt")->DetailStatus(), KivControls::Partial);

    // Removing the only prior-year sale closes the form: its button goes
    // Blank, its answer stays.
    Answer(form->ControlAs<YesNo>("oppPriorSales"), true);
    // No prior-year sale is in the file, so the one removed here is the one the form added on
    // opening. The reply to the question is queued inside the handler, just before the removal
    // asks it.
    WhenShown("frmPriorIns", [this](DeclaredDetailForm &sale) {
        script.answer(vbYes);
        sale.List("rpt")->Remove();
    });
    form->ControlAs<PicCommand>("cmdPriorSales")->SetValue(true);
    EXPECT_EQ(form->ControlAs<PicCommand>("cmdPriorSales")->DetailStatus(), KivControls::Blank);
    EXPECT_EQ(form->ControlAs<YesNo>("oppPriorSales")->Value(), KivControls::Yes);
    // The sale of the year is the one row left; the removed prior-year sale has left nothing
    // behind.
    EXPECT_EQ(Sales(), QStringList{"1|Lake lot|X||"});
}

} // namespace
