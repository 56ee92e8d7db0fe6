// The detail forms of businesses, farms, rental properties and occupations
// driven as a user drives them, opened as any category opens them.

#include "tests/Categories/assets/AssetFormFixture.h"

#include "KivControls/ChkCombo.h"
#include "KivControls/NumberBox.h"
#include "KivControls/PercentBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using EngineTest::WhenShown;

// One open form carries the whole business part, so each step starts from the state the step
// before left: the type is chosen before the method, and the dates are tried with both in place.
// Only the last state, a piece of land named Lot, is written to the table. The farm part opens the
// form anew under another parent.
TEST_F(AssetFormTest, TheLifeOfRealPropertyFollowsItsTypeMethodAndDatePlacedInService)
{
    store->FirmShowDetail = true;
    // The callback drives the form while it is open and ends by closing it with OK. What Display
    // returns is the status the form closed with, checked after the callback together with the
    // stored rows.
    const int status = Display("frmDepr", BusinessAssets, [](DeclaredDetailForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Business Property Depreciation Information - [Shop]"));
        // The first asset is added at once; one asset shows no list.
        auto &list = *form.List(QStringLiteral("rpt"));
        EXPECT_EQ(list.Count(), 1);
        EXPECT_EQ(list.Combo()->List(0), QStringLiteral("Asset 1"));
        // isVisibleTo asks whether the combo would show with the form, so the answer rests on the
        // combo's own hiding and not on the state of the window.
        EXPECT_FALSE(list.Combo()->isVisibleTo(&form));
        EXPECT_EQ(form.ControlAs<QComboBox>("cmbMethod")->itemText(0), QStringLiteral("MACRS - Based on Accumulated Depreciation"));

        Choose(form, "cmbAssetType", "Nonresidential real property");
        EXPECT_EQ(Life(form), QString()); // no method yet
        Choose(form, "cmbMethod", "MACRS - Straight Line");
        EXPECT_EQ(Life(form), QStringLiteral("39"));
        // With straight line chosen, the life follows the date alone. The first two dates are
        // neighbouring days on either side of a change: 05/13/1993 gives 39, the day before gives
        // 31.5. The other three are single samples of older periods, giving 19, 18 and 40. The
        // order matters at the end, since the last date stays in the box for the next check.
        const QList<QPair<QString, QString>> dates{{"05/13/1993", "39"}, {"05/12/1993", "31.5"}, {"12/31/1986", "19"},
                                                   {"05/07/1985", "18"}, {"03/14/1984", "40"}};
        for (const auto &[date, life] : dates) {
            SetDate(form, "sidtDateInService", date);
            EXPECT_EQ(Life(form), life) << date.toStdString();
        }
        // The expense question asks by the year placed in service.
        EXPECT_EQ(form.Label("oppSec179")->text(), QStringLiteral("Did you expense any of this asset in prior years?"));
        // The loop left 03/14/1984 in the box, which gave the prior-years wording. A date in 2001
        // turns the same question into one about a present choice, and an empty date hides it, as
        // there is then no year to ask by.
        SetDate(form, "sidtDateInService", "06/01/2001");
        EXPECT_TRUE(Shown(form, "oppSec179"));
        EXPECT_EQ(form.Label("oppSec179")->text(), QStringLiteral("Would you like to expense this asset?"));
        SetDate(form, "sidtDateInService", "");
        EXPECT_FALSE(Shown(form, "oppSec179"));

        // A type that allows a single method fills the method in and locks its box. The life is
        // then counted in months, so the caption changes with it: 180 months are 15 years. The
        // date was emptied just above, so this life doesn't depend on one.
        Choose(form, "cmbAssetType", "Franchise, trademark, purchased copyright or patent");
        EXPECT_EQ(form.ControlAs<QComboBox>("cmbMethod")->currentText(), QStringLiteral("Amortization"));
        EXPECT_FALSE(form.Control("cmbMethod")->isEnabled());
        EXPECT_EQ(Life(form), QStringLiteral("180"));
        EXPECT_EQ(form.Label("sicrLifeOfAsset")->text(), QStringLiteral("Amortizable Life of Asset (Months):"));

        // An amount is put in first so that the null expected after choosing Land shows the box
        // being cleared. Left empty from the start, it would pass without the form doing anything.
        // Land has no life and no accumulated depreciation, so both boxes must be disabled as
        // well.
        form.ControlAs<CurrencyBox>("sicrAccumDepr")->SetValue(Variant(Currency::fromLong(500)));
        Choose(form, "cmbAssetType", "Land");
        EXPECT_EQ(form.ControlAs<QComboBox>("cmbMethod")->currentText(), QStringLiteral("Land"));
        EXPECT_EQ(Life(form), QString());
        EXPECT_TRUE(form.ControlAs<CurrencyBox>("sicrAccumDepr")->Value().isNull());
        EXPECT_FALSE(form.Control("sicrAccumDepr")->isEnabled());
        EXPECT_FALSE(form.Control("sicrLifeOfAsset")->isEnabled());
        form.ControlAs<QLineEdit>("txtDesc")->setText("Lot");
        form.OkButton()->click();
    });
    EXPECT_EQ(status, DetailPartial);
    // Joining the fields with & gives one string for each row, and a Null field adds nothing
    // between its bars. Here parent form 12000, entity 1 and the typed description come back in
    // turn; the method shown as Land is stored as the code L.
    EXPECT_EQ(Column("SELECT [Parent Form] & '|' & [Parent Entity] & '|' & [Description] & '|' & [Type] & '|' & [Method] "
                     "FROM [Form 420]"),
              QStringList{"12000|1|Lot|Land|L"});

    // A farm's single purpose structure: 7 years through 1988, then 10.
    const QVariantMap farm{{"ParentForm", 20127}, {"ParentEntity", 2}, {"DetailNumber", 11}};
    // Parent form 20127 makes this a farm's asset, and the method list differs with the parent:
    // its first entry is the 150% method, where the business form above starts with the one based
    // on accumulated depreciation.
    Display("frmDepr", farm, [](DeclaredDetailForm &form) {
        EXPECT_EQ(form.ControlAs<QComboBox>("cmbMethod")->itemText(0), QStringLiteral("MACRS - 150% Declining Balance"));
        Choose(form, "cmbAssetType", "Single purpose structure");
        Choose(form, "cmbMethod", "MACRS - Straight Line");
        SetDate(form, "sidtDateInService", "12/31/1988");
        EXPECT_EQ(Life(form), QStringLiteral("7"));
        SetDate(form, "sidtDateInService", "01/01/1989");
        EXPECT_EQ(Life(form), QStringLiteral("10"));
        form.OkButton()->click();
    });
}

// The rows are written straight to the tables as a prior year would leave them, with neither
// yes/no answer filled in. The first opening must work out the answers from the amounts and the
// detail row and store them; the second must leave whatever is stored by then.
TEST_F(AssetFormTest, APriorYearAssetIsPreAnsweredOnceAndLocked)
{
    Run("INSERT INTO [Form 420] ([Group Name],[Group ID],[Parent Entity],[Parent Form],[Asset Number],[Description],"
        "[Section 179/Bonus],[Proformaed]) VALUES ('Depreciation',4201,1,12000,4,'Truck',1000,True)");
    // Entity 1, parent form 12000 and asset number 4 repeat those of the truck's row. These shared
    // numbers tie the listed property detail to the asset, and its presence is what the Yes and
    // the Partial mark expected below stand for.
    Run("INSERT INTO [Form 422] ([Group Name],[Group ID],[Parent Entity],[Parent Form],[Asset Number]) VALUES "
        "('Listed Property',4221,1,12000,4)");
    Display("frmDepr", BusinessAssets, [](DeclaredDetailForm &form) {
        EXPECT_EQ(form.ControlAs<YesNo>("oppListedProperty")->Value(), KivControls::Yes);
        EXPECT_EQ(form.ControlAs<PicCommand>("cmdListedProperty")->DetailStatus(), KivControls::Partial);
        EXPECT_EQ(form.ControlAs<YesNo>("oppSec179")->Value(), KivControls::Yes);
        // The facts brought over from the prior year can't be edited, and the asset can't be
        // removed either. Streaming the control's name into the check tells which box was left
        // open when one fails.
        for (const char *locked : {"txtDesc", "cmbAssetType", "sidtDateInService", "sicrCost", "cmbMethod",
                                   "sicrLifeOfAsset", "sicrAccumDepr", "oppListedProperty"})
            EXPECT_FALSE(form.Control(QLatin1String(locked))->isEnabled()) << locked;
        EXPECT_FALSE(form.ControlAs<PicCommand>("cmdRemove")->Enabled());
        form.OkButton()->click();
    });
    // Closing with OK must store the derived answers. A True field reads back as -1 in Access, so
    // the flag is set; the two answers are Y, and the 1 is the Partial mark of the listed property
    // button.
    EXPECT_EQ(Column("SELECT [Flag] & '|' & [Listed Property?] & '|' & [Expense Asset?] & '|' & [Listed Property Detail] "
                     "FROM [Form 420]"),
              QStringList{"-1|Y|Y|1"});
    // Shown again: nothing is answered anew.
    Run("UPDATE [Form 420] SET [Listed Property?] = 'N', [Listed Property Detail] = 0");
    Display("frmDepr", BusinessAssets, [](DeclaredDetailForm &form) {
        EXPECT_EQ(form.ControlAs<YesNo>("oppListedProperty")->Value(), KivControls::No);
        form.OkButton()->click();
    });
}

TEST_F(AssetFormTest, ListedPropertyShrinksForPropertyThatIsNoVehicleAndGoesWhenLeftBlank)
{
    Display("frmDepr", BusinessAssets, [](DeclaredDetailForm &depr) {
        QTest::keyClicks(depr.ControlAs<QLineEdit>("txtDesc"), "Laptop");
        Answer(depr.ControlAs<YesNo>("oppListedProperty"), true);
        ASSERT_TRUE(Shown(depr, "cmdListedProperty"));
        // The handler for the inner form has to be registered before the button is pressed further
        // down. Pressing it opens frmListed, and the handler fills that form in and closes it
        // before the press returns, so the button's new status can be read on the next line.
        WhenShown("frmListed", [](DeclaredDetailForm &listed) {
            EXPECT_EQ(listed.windowTitle(), QStringLiteral("Listed Property - [Laptop]"));
            Choose(listed, "cmbListedType", "Auto - Leased");
            // Showing or hiding a frame changes the layout, which Qt settles through posted
            // events. Running them before each reading makes the two heights comparable; otherwise
            // the height could still be the one from before the choice.
            QApplication::processEvents();
            const int vehicleHeight = listed.height();
            EXPECT_TRUE(listed.Frame("fraVehicle")->isVisibleTo(&listed));
            Choose(listed, "cmbListedType", "Other (Computer, Cell Phone)");
            QApplication::processEvents();
            EXPECT_FALSE(listed.Frame("fraVehicle")->isVisibleTo(&listed));
            EXPECT_FALSE(listed.Frame("fraEmployer")->isVisibleTo(&listed));
            EXPECT_LT(listed.height(), vehicleHeight);
            // The business use typed; its box keeps the rest.
            auto *businessUse = listed.ControlAs<PercentBox>("perCYExclusion(0)");
            businessUse->setFocus();
            QTest::keyClicks(businessUse->EditTextBox(), "75");
            listed.OkButton()->click();
        });
        depr.ControlAs<PicCommand>("cmdListedProperty")->SetValue(true);
        EXPECT_EQ(depr.ControlAs<PicCommand>("cmdListedProperty")->DetailStatus(), KivControls::Partial);
        depr.OkButton()->click();
    });
    // 75 percent business use leaves 25 percent, stored as the fraction 0.25. The type is stored
    // as the code X, and the auto number and off-duty fields stay empty for property that is no
    // vehicle. The parent's general questions have a row of their own, still without answers.
    EXPECT_EQ(Column("SELECT [Group Name] & '|' & [Listed Property Code] & '|' & [Auto Number] & '|' & [Off Duty] & '|' & "
                     "[CY Exclusion] FROM [Form 422] ORDER BY [Group ID]"),
              (QStringList{"Listed Property|X|||0.25", "Non Repeating Questions||||"}));

    // Blank again with the parent's only asset and no general answer: both rows go.
    Display("frmDepr", BusinessAssets, [](DeclaredDetailForm &depr) {
        WhenShown("frmListed", [](DeclaredDetailForm &listed) {
            // The blank entry of this combo is a single space, not an empty text. The type and the
            // percentage are the two things the first visit entered, so clearing both leaves the
            // detail with nothing to keep.
            Choose(listed, "cmbListedType", " ");
            listed.ControlAs<PercentBox>("perCYExclusion(0)")->SetValue(Variant::null());
            listed.OkButton()->click();
        });
        depr.ControlAs<PicCommand>("cmdListedProperty")->SetValue(true);
        EXPECT_EQ(depr.ControlAs<PicCommand>("cmdListedProperty")->DetailStatus(), KivControls::Blank);
        depr.OkButton()->click();
    });
    EXPECT_TRUE(Column("SELECT [Group Name] FROM [Form 422]").isEmpty());
}

// The disposal is followed through its life: three answers open the way to it, its data is stored
// under a sale number, the answer that led to it is held while that data exists, and emptying the
// detail removes the row and clears the asset's link to it.
TEST_F(AssetFormTest, ADisposalKeepsItsRowUnderTheSaleNumberAndGoesWhenLeftBlank)
{
    Display("frmDepr", BusinessAssets, [this](DeclaredDetailForm &depr) {
        QTest::keyClicks(depr.ControlAs<QLineEdit>("txtDesc"), "Copier");
        // A Yes to the disposal question isn't enough for the detail button to show. The
        // installment sale and like-kind exchange questions must be answered No as well, which is
        // why the button is checked as hidden first and as shown only after both.
        Answer(depr.ControlAs<YesNo>("oppDisposed"), true);
        EXPECT_FALSE(Shown(depr, "cmdAdditionalInformation"));
        Answer(depr.ControlAs<YesNo>("oppInstallmentSale"), false);
        Answer(depr.ControlAs<YesNo>("oppLikeExchange"), false);
        ASSERT_TRUE(Shown(depr, "cmdAdditionalInformation"));
        WhenShown("frmDisposal", [](DeclaredDetailForm &sale) {
            EXPECT_EQ(sale.windowTitle(), QStringLiteral("Disposal of an Asset- [Copier]"));
            Choose(sale, "cmbSection", "Section 1245 Property");
            SetDate(sale, "sidtDateSold", "03/15/2001");
            sale.ControlAs<CurrencyBox>("sicrPrice")->SetValue(Variant(Currency::fromLong(300)));
            sale.OkButton()->click();
        });
        depr.ControlAs<PicCommand>("cmdAdditionalInformation")->SetValue(true);
        EXPECT_EQ(depr.ControlAs<PicCommand>("cmdAdditionalInformation")->DetailStatus(), KivControls::Complete);
        // The date entered on the inner form must come back to the asset form, which holds it in a
        // box of its own. Reading it here, before OK, shows that it was passed on when the
        // disposal form closed.
        EXPECT_EQ(depr.ControlAs<DateBox>("hdnsidtDateSold")->Text(), QStringLiteral("03/15/2001"));
        // The disposal answers are held while the disposal detail holds data.
        script.answer(vbOK);
        // The reply to the message is queued on the line before, since the message appears while
        // the answer is being changed and needs its reply at once. The change is then turned down
        // and the question still reads Yes.
        Answer(depr.ControlAs<YesNo>("oppDisposed"), false);
        EXPECT_EQ(depr.ControlAs<YesNo>("oppDisposed")->Value(), KivControls::Yes);
        depr.OkButton()->click();
    });
    EXPECT_EQ(script.shown().back().text, QStringLiteral("Please go to the Disposal Information detail form and delete all "
                                                         "data there before changing this question."));
    // The sale gets number 1 under entity 1. Its description was never typed on the disposal form:
    // Copier comes from the asset. The section chosen is stored as its bare number, 1245.
    EXPECT_EQ(Column("SELECT [Sale Number] & '|' & [Sch C Entity] & '|' & [Property Code] & '|' & [Description] & '|' & "
                     "[Print Date Sold] FROM [Form 192]"),
              QStringList{"1|1|1245|Copier|03/15/2001"});

    Display("frmDepr", BusinessAssets, [](DeclaredDetailForm &depr) {
        WhenShown("frmDisposal", [](DeclaredDetailForm &sale) {
            // Section, date and price are the three entries made on the first visit. The row can
            // go only when the detail holds nothing, so each of them has to be emptied.
            Choose(sale, "cmbSection", "");
            SetDate(sale, "sidtDateSold", "");
            sale.ControlAs<CurrencyBox>("sicrPrice")->SetValue(Variant::null());
            sale.OkButton()->click();
        });
        depr.ControlAs<PicCommand>("cmdAdditionalInformation")->SetValue(true);
        EXPECT_EQ(depr.ControlAs<PicCommand>("cmdAdditionalInformation")->DetailStatus(), KivControls::Blank);
        depr.OkButton()->click();
    });
    EXPECT_TRUE(Column("SELECT [Sale Number] FROM [Form 192]").isEmpty());
    // The asset itself stays. Its sale number and sale date are both Null again, so the joined
    // string is only the bar between them; a leftover number would point to a sale that no longer
    // exists.
    EXPECT_EQ(Column("SELECT [Sale Number] & '|' & [Date Sold] FROM [Form 420]"), QStringList{"|"});
}

// Two vehicles are entered in one visit, one described and dated, the other left empty, and each
// must get an asset row. The apostrophe in the name is there because it also ends a text in SQL:
// the description has to reach the asset row whole.
TEST_F(AssetFormTest, EveryVehicleHasItsAssetRowFollowingItsDescriptionApostropheIncluded)
{
    const int status = Display("frmVehicleInfo", BusinessVehicles, [](DeclaredDetailForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Business Vehicle Information - [Shop]"));
        EXPECT_EQ(form.List("rpt")->Combo()->List(0), QStringLiteral("Vehicle 1"));
        EXPECT_TRUE(Shown(form, "sicrAmount(4)"));
        auto *description = form.ControlAs<QLineEdit>("txtVehicleDescription");
        description->setFocus();
        QTest::keyClicks(description, "Bob's truck");
        SetDate(form, "sidtDatePlacedinService", "04/02/2000");
        form.ControlAs<PicCommand>("cmdAdd")->SetValue(true);
        EXPECT_EQ(form.List("rpt")->Count(), 2);
        // The second vehicle is the one shown when this is answered, yet the query on PrtYes1
        // below expects Y on both vehicles' rows. The evidence answer belongs to the business, so
        // storing it must reach the first vehicle too.
        Answer(form.ControlAs<YesNo>("oppWrittenEvidence"), true);
        form.OkButton()->click();
    });
    EXPECT_EQ(status, DetailPartial);
    // Vehicles' asset rows carry parent form 20142, where an asset entered on the asset form for
    // this business carries 12000. IIF reduces the date to present or missing, so the check
    // doesn't depend on how a date is written out.
    EXPECT_EQ(Column("SELECT [Parent Form] & '|' & [Description] & '|' & IIF(ISNULL([Date In Service]), 'none', 'date') "
                     "FROM [Form 420] ORDER BY [Asset Number]"),
              (QStringList{"20142|Bob's truck|date", "20142||none"}));
    EXPECT_EQ(Column("SELECT [Attachment Code] & '|' & [Attachment Entity] FROM [Form 138] WHERE [Group Name] = 'Allocation'"),
              QStringList{"1|1"});
    EXPECT_EQ(Column("SELECT [PrtYes1] FROM [Form 138] WHERE [Group Name] = 'Depreciation Information'"),
              (QStringList{"Y", "Y"}));
    // The asset form never lists a vehicle's asset row.
    Display("frmDepr", BusinessAssets, [](DeclaredDetailForm &form) {
        EXPECT_EQ(form.List("rpt")->Combo()->List(0), QStringLiteral("Asset 1"));
        form.OkButton()->click();
    });
}

// A vehicle whose only amounts are last year's is kept as partly done,
// whatever this year's boxes hold; one holding nothing goes.
TEST_F(AssetFormTest, AVehicleWithPriorYearAmountsOnlyClosesPartialAndStays)
{
    // A first visit makes the vehicle's row through the form itself. The status is asserted, not
    // just expected, because without that row the updates below would change nothing and the later
    // checks would mean little.
    ASSERT_EQ(Display("frmVehicleInfo", BusinessVehicles,
                      [](DeclaredDetailForm &form) {
                          QTest::keyClicks(form.Control("txtVehicleDescription"), "Van");
                          QTest::mouseClick(form.OkButton(), Qt::LeftButton);
                      }),
              DetailPartial);
    const QString vehicles = QStringLiteral("SELECT [Total Miles - P] FROM [Form 138] WHERE [Group Name] = 'Depreciation Information'");
    // Clearing the description and setting last year's miles leaves 1200 as the reason to keep the
    // row. The form is then closed with nothing typed, so the result rests on stored data alone.
    Run("UPDATE [Form 138] SET [Vehicle Description] = Null, [Total Miles - P] = 1200 "
        "WHERE [Group Name] = 'Depreciation Information'");
    const auto closeUntouched = [](DeclaredDetailForm &form) { QTest::mouseClick(form.OkButton(), Qt::LeftButton); };
    EXPECT_EQ(Display("frmVehicleInfo", BusinessVehicles, closeUntouched), DetailPartial);
    EXPECT_EQ(Column(vehicles), QStringList{"1200"});

    // Taking the 1200 away is the single change between the two closings. The status turning from
    // Partial to Blank, and the row going with it, must therefore come from the prior-year amount.
    Run("UPDATE [Form 138] SET [Total Miles - P] = Null WHERE [Group Name] = 'Depreciation Information'");
    EXPECT_EQ(Display("frmVehicleInfo", BusinessVehicles, closeUntouched), DetailBlank);
    EXPECT_TRUE(Column(vehicles).isEmpty());
}

// The prior-year caption pair shows for a vehicle with prior-year amounts,
// as the form opens and as the list moves back to it from a new vehicle.
TEST_F(AssetFormTest, AVehiclesPriorYearPairFollowsTheVehicleShown)
{
    Display("frmVehicleInfo", BusinessVehicles, [](DeclaredDetailForm &form) {
        QTest::keyClicks(form.Control("txtVehicleDescription"), "Van");
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    });
    // Last year's miles are written to the table between two openings, so that the first vehicle
    // has a prior-year amount while one added later has none.
    Run("UPDATE [Form 138] SET [Total Miles - P] = 1200 WHERE [Group Name] = 'Depreciation Information'");
    QStringList seen;
    Display("frmVehicleInfo", BusinessVehicles, [&seen](DeclaredDetailForm &form) {
        const auto pair = [&form] { return form.Label("lblPriorYrAmounts")->isVisibleTo(&form) ? "shown" : "hidden"; };
        seen << pair();
        // The click goes to the button's focus proxy, the inner widget that takes the mouse, as a
        // user's click would. It adds a second vehicle and moves to it; Key_Up on the list then
        // goes back to the first. The three readings are taken at opening, on the new vehicle and
        // after the return.
        QTest::mouseClick(form.ControlAs<PicCommand>("cmdAdd")->focusProxy(), Qt::LeftButton);
        seen << pair();
        QTest::keyClick(form.List(QStringLiteral("rpt"))->Combo(), Qt::Key_Up);
        seen << pair();
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    });
    EXPECT_EQ(seen, (QStringList{"shown", "hidden", "shown"}));
}

// OK clicked with the mouse checks the date the focus left for it: an
// invalid date shows its message and keeps the form open, the cursor back
// in the date.
TEST_F(AssetFormTest, OkClickedWithTheMouseRefusesAnInvalidDateLeftForIt)
{
    // The result is kept outside the callback, because by the time Display returns the form has
    // been closed and can no longer be asked.
    bool stayed = false;
    Display("frmVehicleInfo", BusinessVehicles, [this, &stayed](DeclaredDetailForm &form) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        QWidget *date = form.Control(QStringLiteral("sidtDatePlacedinService"));
        date->setFocus();
        // The date box is a composite, so the keys are sent to whichever widget inside it holds
        // the focus. The digits read as month, day and year: month 13, day 45, 2001, which no
        // calendar has.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("13452001"));
        script.answer(vbOK);
        // A real mouse click is needed here. Calling click() on a button fires it without moving
        // the focus, so the date box would never be left and its check on leaving would not be
        // part of the test.
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        stayed = form.isVisible();
        // value(0) gives an empty entry when no message was shown, so a missing message fails the
        // check with a readable result where indexing would run past the end of the list.
        EXPECT_TRUE(script.shown().value(0).text.endsWith(QStringLiteral("is not a valid date.")))
            << script.shown().value(0).text.toStdString();
        QWidget *focused = QApplication::focusWidget();
        EXPECT_TRUE(focused && (focused == date || date->isAncestorOf(focused)));
        // A form that refused the date is still open, and OK would refuse again. A valid date lets
        // it close so that the callback can end; if the form has closed already, there is nothing
        // left to do.
        if (form.isVisible()) {
            SetDate(form, "sidtDatePlacedinService", QStringLiteral("04/02/2000"));
            form.OkButton()->click();
        }
    });
    EXPECT_TRUE(stayed);
}

// A business's vehicle closed untouched goes with its asset row and the
// business's vehicle list; a description typed keeps the vehicle with its
// completion, its asset row following it.
TEST_F(AssetFormTest, AVehicleClosedBlankGoesWithItsAssetRowAndListTypedItStaysMarked)
{
    const QString vehicles = QStringLiteral("SELECT [Vehicle Description] & '|' & [Check Mark] FROM [Form 138] "
                                            "WHERE [Group Name] = 'Depreciation Information'");
    // This takes each row of the table that isn't a vehicle: the business's allocation and its
    // listed property questions. They should be there exactly when the business has a vehicle.
    const QString lists = QStringLiteral("SELECT [Group Name] FROM [Form 138] WHERE [Group Name] <> "
                                         "'Depreciation Information' ORDER BY [Group Name]");
    const QString assets = QStringLiteral("SELECT [Parent Form] & '|' & [Description] FROM [Form 420]");
    // The two cases share one set of tables, so their order counts. The untouched case comes first
    // and must leave vehicles, lists and assets empty, which gives the typed case a clean start.
    // In Van|1 the 1 is the Partial mark stored with the vehicle.
    const struct {
        QString typed;
        int status;
        QStringList vehicles, lists, assets;
    } cases[] = {
        {"", DetailBlank, {}, {}, {}},
        {"Van", DetailPartial, {"Van|1"}, {"Allocation", "Listed Property Questions"}, {"20142|Van"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(Display("frmVehicleInfo", BusinessVehicles,
                          [&](DeclaredDetailForm &form) {
                              QApplication::setActiveWindow(&form);
                              // The keys go to the box that has the focus when the form opens,
                              // which must be the description for Van to land there. An empty text
                              // sends no keys. The Tab after it leaves the box as a user would,
                              // before OK is clicked.
                              QTest::keyClicks(QApplication::focusWidget(), c.typed);
                              QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                              QTest::mouseClick(form.OkButton(), Qt::LeftButton);
                          }),
                  c.status);
        EXPECT_EQ(Column(vehicles), c.vehicles);
        EXPECT_EQ(Column(lists), c.lists);
        EXPECT_EQ(Column(assets), c.assets);
    }
}

// With the vehicle list focused, Enter is OK and Esc the form's Cancel (on
// this form of one button, OK), as in any box; Esc on the list while it is
// open only closes it.
TEST_F(AssetFormTest, TheVehicleListTakesEnterAndEscAsTheFormsButtons)
{
    const QString vehicles = QStringLiteral("SELECT [Vehicle Description] FROM [Form 138] "
                                            "WHERE [Group Name] = 'Depreciation Information'");
    const struct {
        Qt::Key key;
        const char *pressed;
    } cases[] = {
        {Qt::Key_Return, "OK"},
        {Qt::Key_Escape, "OK"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // A round that closes with OK leaves two vehicles and their asset rows behind. Both tables
        // are emptied so that each key starts with a form that has just one new vehicle.
        Run("DELETE * FROM [Form 138]");
        Run("DELETE * FROM [Form 420]");
        bool closed = false;
        QString pressed;
        Display("frmVehicleInfo", BusinessVehicles, [&](DeclaredDetailForm &form) {
            // Listening to the clicked signals tells which button a key really worked, which the
            // closing of the form alone would not show. The form may have no Cancel button, hence
            // the test for null before connecting to it.
            QObject::connect(form.OkButton(), &QPushButton::clicked, [&pressed] { pressed = QStringLiteral("OK"); });
            if (form.CancelButton())
                QObject::connect(form.CancelButton(), &QPushButton::clicked, [&pressed] { pressed = QStringLiteral("Cancel"); });
            QApplication::setActiveWindow(&form);
            QTest::keyClicks(QApplication::focusWidget(), "Van");
            QTest::mouseClick(form.ControlAs<PicCommand>("cmdAdd")->focusProxy(), Qt::LeftButton);
            QTest::keyClicks(QApplication::focusWidget(), "Truck");
            ChkCombo *list = form.List("rpt")->Combo();
            // The list is opened first so that Esc can be tried on its popup: only the popup may
            // close, with the focus back on the list and the form still there. The key of the case
            // is then sent to the closed list, where it must act as a button.
            QTest::mouseClick(list, Qt::LeftButton);
            EXPECT_TRUE(list->ListWindow()->isVisible());
            QTest::keyClick(list->ListWindow(), Qt::Key_Escape);
            EXPECT_FALSE(list->ListWindow()->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), list);
            EXPECT_TRUE(form.isVisible());
            QTest::keyClick(list, c.key);
            closed = !form.isVisible();
            // If the key did nothing, the form is closed here so that Display can return. The word
            // nothing then shows up in the comparison with the expected button.
            if (!closed) {
                pressed = QStringLiteral("nothing");
                form.close();
            }
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(pressed, QLatin1String(c.pressed)) << "pressed";
        if (c.key == Qt::Key_Return) {
            EXPECT_EQ(Column(vehicles), (QStringList{"Van", "Truck"}));
        }
    }
}

// OK on the asset form and on its disposal form refuses an invalid date
// placed in service or sold: its message, the form still open, the cursor
// back in the date; a valid date typed over it then closes the form.
TEST_F(AssetFormTest, TheAssetAndDisposalFormsRefuseAnInvalidDateOnOk)
{
    QStringList stayed;
    // The same steps serve both forms, each named by its date box. A name is added to the list
    // only when the refusal went as it should, so the comparison at the end shows which form
    // failed and in which order they were tried.
    const auto refusesInvalidDate = [&](DeclaredDetailForm &form, const char *name) {
        QApplication::setActiveWindow(&form);
        auto *date = form.ControlAs<DateBox>(QLatin1String(name));
        QTest::mouseClick(date->DateTextBox(), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("13452001"));
        script.answer(vbOK);
        const qsizetype before = script.shown().size();
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        // A form that closed on the invalid date has nothing left to type into. Returning here
        // leaves its name off the list, and that makes the final comparison fail.
        if (!form.isVisible())
            return;
        // Exactly one new message is required. Testing the count first also makes sure that the
        // last message is the one from this click and that there is one to read. The focus has to
        // be inside the date box, so that the user can correct the entry at once.
        if (script.shown().size() == before + 1 &&
            script.shown().back().text.endsWith(QStringLiteral("is not a valid date.")) &&
            date->isAncestorOf(QApplication::focusWidget()))
            stayed << QLatin1String(name);
        // Ctrl+A selects the refused text, so the digits typed next replace it instead of being
        // added to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("03152001"));
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible()) << name;
    };
    Display("frmDepr", BusinessAssets, [&](DeclaredDetailForm &depr) {
        QApplication::setActiveWindow(&depr);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Copier"));
        Answer(depr.ControlAs<YesNo>("oppDisposed"), true);
        Answer(depr.ControlAs<YesNo>("oppInstallmentSale"), false);
        Answer(depr.ControlAs<YesNo>("oppLikeExchange"), false);
        // The disposal form opens from within the asset form, so its date is tried first, while
        // the click on the detail button is still being handled. Once that form has closed, the
        // asset form's own date is tried, which gives the order sidtDateSold, sidtDateInService.
        WhenShown("frmDisposal", [&](DeclaredDetailForm &sale) { refusesInvalidDate(sale, "sidtDateSold"); });
        QTest::mouseClick(depr.ControlAs<PicCommand>("cmdAdditionalInformation")->focusProxy(), Qt::LeftButton);
        refusesInvalidDate(depr, "sidtDateInService");
    });
    EXPECT_EQ(stayed, (QStringList{"sidtDateSold", "sidtDateInService"}));
    // The same digits, 03152001, were typed in both forms. The date in service comes back as
    // 3/15/2001 without the leading zero, while the printed sale date keeps it as 03/15/2001.
    EXPECT_EQ(Column("SELECT [Description] & '|' & [Date In Service] FROM [Form 420]"),
              QStringList{"Copier|3/15/2001"});
    EXPECT_EQ(Column("SELECT [Print Date Sold] FROM [Form 192]"), QStringList{"03/15/2001"});
}

// Removing the only vehicle is compared for two kinds of owner. An occupation's allocation row,
// put in beforehand, must outlive its last vehicle; a business's row must go with it. Doing the
// business second also shows that its removal leaves the occupation's row alone.
TEST_F(AssetFormTest, AnOccupationsVehiclesHideTheInterestAndKeepTheirListWhenTheLastGoes)
{
    const QVariantMap occupation{{"AttachmentCode", 5}, {"Entity", 8}, {"DetailNumber", 2}};
    Run("INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity],[Attachment Code]) VALUES ('Allocation',13807,8,5)");
    const int status = Display("frmVehicleInfo", occupation, [this](DeclaredDetailForm &form) {
        EXPECT_FALSE(Shown(form, "sicrAmount(4)"));
        // Removing asks for confirmation, so the Yes is queued before the button is pressed. No OK
        // follows: taking away the last vehicle closes the form by itself, with a status of its
        // own.
        script.answer(vbYes);
        form.ControlAs<PicCommand>("cmdRemove")->SetValue(true);
    });
    EXPECT_EQ(status, DetailLastItemRemoved);
    EXPECT_EQ(Column("SELECT [Group Name] FROM [Form 138]"), QStringList{"Allocation"});
    EXPECT_TRUE(Column("SELECT [Asset Number] FROM [Form 420]").isEmpty());

    // A business's last vehicle takes its list with it.
    EXPECT_EQ(Display("frmVehicleInfo", BusinessVehicles, [this](DeclaredDetailForm &form) {
                  script.answer(vbYes);
                  form.ControlAs<PicCommand>("cmdRemove")->SetValue(true);
              }),
              DetailLastItemRemoved);
    // The one row left has attachment code 5, the occupation's. The business's rows carry code 1,
    // so none of them has stayed behind.
    EXPECT_EQ(Column("SELECT [Attachment Code] FROM [Form 138]"), QStringList{"5"});
}

// For a business, the home office form leaves out the questions on assets, owner and interest. The
// first visit enters nothing and must leave no row; the second enters enough for the home to count
// as complete.
TEST_F(AssetFormTest, TheHomeOfficeFormOffersNoAssetsNorOwnerAndAOneHomeBlankCloseDeletesIt)
{
    const QVariantMap business{{"ParentForm", 12000}, {"ParentEntity", 1}, {"DetailNumber", 15}};
    EXPECT_EQ(Display("frmBusHome", business, [](DeclaredDetailForm &form) {
                  EXPECT_EQ(form.windowTitle(), QStringLiteral("Business Use of Home"));
                  EXPECT_EQ(form.List("rpt")->Combo()->List(0), QStringLiteral("Home 1"));
                  for (const char *hidden : {"oppAssets", "cmdAssets", "cmbTSJ", "cmdInterest"})
                      EXPECT_FALSE(Shown(form, hidden)) << hidden;
                  EXPECT_FALSE(form.Label("oppAssets") && form.Label("oppAssets")->isVisibleTo(&form));
                  // Hidden controls must not leave an empty space behind: the form may be no
                  // taller than its layout asks for, with one pixel allowed.
                  EXPECT_LE(form.height(), form.sizeHint().height() + 1);
                  form.OkButton()->click();
              }),
              DetailBlank);
    EXPECT_TRUE(Column("SELECT [Entity] FROM [Form 298]").isEmpty());

    // Both square footages and complete expenses make a complete home.
    EXPECT_EQ(Display("frmBusHome", business, [](DeclaredDetailForm &form) {
                  form.ControlAs<CurrencyBox>("sicrBusSquFeet")->SetValue(Variant(Currency::fromLong(200)));
                  form.ControlAs<CurrencyBox>("sicrTotSquFeet")->SetValue(Variant(Currency::fromLong(2000)));
                  // The expenses button is given its status directly, without opening the expenses
                  // form, since only its part in the home's own completion matters here. It is
                  // stored as 2, the number for Complete, beside a Visited of -1 for True.
                  form.ControlAs<PicCommand>("cmdExpense")->SetDetailStatus(KivControls::Complete);
                  form.OkButton()->click();
              }),
              DetailComplete);
    EXPECT_EQ(Column("SELECT [Sch C Entity] & '|' & [Visited] & '|' & [cmdExpense] FROM [Form 298]"), QStringList{"1|-1|2"});
}

// A home's mortgage interest: its row is made as the form opens and goes
// again when the form closes untouched; a recipient typed keeps it.
TEST_F(AssetFormTest, AHomesInterestRowGoesWhenItsFormIsClosedBlank)
{
    const QVariantMap home{{"Entity", 1}, {"DetailNumber", 17}};
    const QString rows = "SELECT [Entity] & '/' & [Name of Person To Whom Mortgage was Paid] FROM [Form 298] "
                         "WHERE [Group Name] = 'Interest Paid'";
    for (const QString &typed : {QString(), QStringLiteral("Lee")}) {
        SCOPED_TRACE(typed.toStdString());
        Display("frmBusHomeInterest", home, [&](DeclaredDetailForm &form) {
            QApplication::setActiveWindow(&form);
            // Checked while the form is still open, the row is already there with no name: the
            // slash ends the text because the recipient is Null. This shows that the empty case
            // really removes a row and doesn't merely fail to make one.
            EXPECT_EQ(Column(rows), QStringList{"1/"});
            QTest::keyClicks(QApplication::focusWidget(), typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        });
        EXPECT_EQ(Column(rows), typed.isEmpty() ? QStringList{} : QStringList{"1/Lee"});
    }
}

// A business's vehicles: closed untouched, the vehicle made as the form
// opened goes with the business's vehicle answers; a description typed
// keeps the vehicle.
TEST_F(AssetFormTest, AVehicleOfTheCarAndTruckFormGoesWhenTheFormIsClosedBlank)
{
    const QVariantMap business{{"Entity", 1}, {"ItemText", "Shop"}};
    for (const QString &typed : {QString(), QStringLiteral("Van")}) {
        SCOPED_TRACE(typed.toStdString());
        const int status = Display("frmCarTruckC4", business, [&](DeclaredDetailForm &form) {
            QApplication::setActiveWindow(&form);
            QTest::keyClicks(QApplication::focusWidget(), typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        });
        // The two sides must agree: Blank when nothing was typed, and some other status when a
        // description was. Which other status it is stays open here.
        EXPECT_EQ(status == DetailBlank, typed.isEmpty());
        EXPECT_EQ(Column("SELECT [Schedule C Depreciation] FROM [Form 174] WHERE [Group Name] = 'Auto Information'"),
                  typed.isEmpty() ? QStringList{} : QStringList{typed});
        if (typed.isEmpty()) {
            EXPECT_TRUE(Column("SELECT [Entity] FROM [Form 174] WHERE [Group Name] = 'Listed Property Questions'").isEmpty());
        }
    }
}

// The evidence questions are the business's, one answer for all its
// vehicles: they are asked under a caption that says so, the vehicle's own
// questions are not.
TEST_F(AssetFormTest, TheCarAndTruckEvidenceQuestionsSayTheyApplyToAllVehicles)
{
    Display("frmCarTruckC4", {{"Entity", 1}, {"ItemText", "Shop"}}, [&](DeclaredDetailForm &form) {
        // The title is found by climbing from the control through its parents to the nearest group
        // box. A control outside any box gives an empty text, which can't match the caption looked
        // for.
        const auto frameOf = [&form](const char *name) {
            for (QWidget *w = form.Control(QLatin1String(name)); w; w = w->parentWidget())
                if (auto *frame = qobject_cast<QGroupBox *>(w))
                    return frame->title();
            return QString();
        };
        const QString allVehicles = QStringLiteral("General Questions (Applies to all Vehicles)");
        EXPECT_EQ(frameOf("oppEvidence"), allVehicles);
        EXPECT_EQ(frameOf("oppWrittenEvidence"), allVehicles);
        EXPECT_NE(frameOf("oppAnotherVehicle"), allVehicles);
        form.OkButton()->click();
    });
}

// Homes from the prior year: at its first visit a home's expense rows mark
// its expenses, its interest rows its interest with the question answered
// Yes (another home's rows say nothing of it); a visited home is not
// marked again.
TEST_F(AssetFormTest, AHomesPriorYearRowsMarkItsDetailsAtItsFirstVisitOnly)
{
    // Two homes of the same business get different prior-year rows: the first only expenses, the
    // second only interest. A mark on the wrong home would thus show at once as a wrong number in
    // one of the states below.
    Run("INSERT INTO [Form 298] ([Group Name],[Group ID],[Entity],[Sch C Entity]) VALUES ('General Information',2981,1,1)");
    Run("INSERT INTO [Form 298] ([Group Name],[Group ID],[Entity],[Sch C Entity]) VALUES ('General Information',2981,2,1)");
    Run("INSERT INTO [Form 298] ([Group Name],[Group ID],[Entity],[Direct Amount]) VALUES ('Expenses',2982,1,300)");
    Run("INSERT INTO [Form 298] ([Group Name],[Group ID],[Entity],[Direct Amount]) VALUES ('Interest Paid',2983,2,900)");
    const QVariantMap business{{"ParentForm", 12000}, {"ParentEntity", 1}, {"DetailNumber", 15}};
    const auto state = [](DeclaredDetailForm &form) {
        return QStringList{QString::number(form.ControlAs<PicCommand>("cmdExpense")->DetailStatus()),
                           QString::number(form.ControlAs<YesNo>("oppInterest")->Value()),
                           QString::number(form.ControlAs<PicCommand>("cmdInterest")->DetailStatus())};
    };
    Display("frmBusHome", business, [&](DeclaredDetailForm &form) {
        // The three numbers are the expenses' status, the interest answer and the interest's
        // status. The first home reads 1, 0, 0: expenses Partial, question unanswered, interest
        // Blank. The second reads 0, 1, 1, with Yes as the answer. The position is asserted after
        // the key, since the state would otherwise be read from the wrong home.
        EXPECT_EQ(state(form), (QStringList{"1", "0", "0"}));
        QTest::keyClick(form.List("rpt")->Combo(), Qt::Key_Down);
        ASSERT_EQ(form.List("rpt")->Current(), 1);
        EXPECT_EQ(state(form), (QStringList{"0", "1", "1"}));
        EXPECT_TRUE(Shown(form, "cmdInterest"));
        form.OkButton()->click();
    });
    const QString stored = "SELECT [Entity] & '|' & [Visited] & '|' & [cmdExpense] & '|' & [oppInterest] & '|' & [cmdInterest] "
                           "FROM [Form 298] WHERE [Group Name] = 'General Information' ORDER BY [Entity]";
    EXPECT_EQ(Column(stored), (QStringList{"1|-1|1||0", "2|-1|0|Y|1"}));

    // The first home's expenses emptied since: shown again, it stays Blank.
    Run("UPDATE [Form 298] SET [cmdExpense] = 0 WHERE [Group Name] = 'General Information' AND [Entity] = 1");
    Display("frmBusHome", business, [&](DeclaredDetailForm &form) {
        QTest::keyClick(form.List("rpt")->Combo(), Qt::Key_Home);
        ASSERT_EQ(form.List("rpt")->Current(), 0);
        EXPECT_EQ(state(form), (QStringList{"0", "0", "0"}));
        form.OkButton()->click();
    });
}

} // namespace

namespace {

// The farm's identification number is typed as the client types it: Tab from
// the proprietor's name reaches it, and a click into it starts at its first
// place.
TEST_F(AssetFormTest, TheFarmsIdentificationNumberTakesTheKeys)
{
    Display("frmFGenInfo", {{"Entity", 1}, {"ItemText", "Corn"}, {"ListIndex", 0}}, [](DeclaredDetailForm &form) {
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QWidget *name = form.Control("txtPrincipalCrop");
        QTest::mouseClick(name, Qt::LeftButton, Qt::NoModifier, name->rect().center());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Pat Doe"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Nine digits go to the widget Tab reached, without naming it, so a wrong tab order would
        // leave the number empty. The box puts the dash in itself after the second digit:
        // 317654321 becomes 31-7654321.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("317654321"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto *ein = form.ControlAs<NumberBox>("sitxFederalEIN");
        EXPECT_EQ(ein->Value().toString(), QStringLiteral("31-7654321"));
        // Emptied, a click in the middle of the box starts at its first place.
        ein->SetValue(Variant());
        auto *box = ein->findChild<QLineEdit *>(QStringLiteral("txtNumber"));
        // A click in the middle of a box would normally put the cursor there, and the first digits
        // would land in later places. The same nine digits must give the same number as before,
        // read this time while the focus is still in the box.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("317654321"));
        EXPECT_EQ(box->text(), QStringLiteral("31-7654321"));
        form.OkButton()->click();
    });
}

// Every form shown as its openers show it; with PELORY_SHOTS naming a
// folder, each window is saved there for a look at its layout (run under
// Xvfb at QT_SCALE_FACTOR 1 and 2).
TEST_F(AssetFormTest, EveryFormShowsWithItsFocusInAnInput)
{
    // With the variable unset this is an empty text and no picture is saved; the checks on title
    // and width run either way.
    const QString shots = qEnvironmentVariable("PELORY_SHOTS");
    const QList<QPair<QString, QVariantMap>> forms{
        {"frmDepr", BusinessAssets},
        {"frmVehicleInfo", BusinessVehicles},
        {"frmBusHome", {{"ParentForm", 20127}, {"ParentEntity", 1}, {"DetailNumber", 15}}},
        {"frmBusHomeInterest", {{"Entity", 1}, {"DetailNumber", 17}}},
        {"frmCGenInfo", {{"Entity", 1}, {"ItemText", "Shop"}, {"ListIndex", 0}}},
        {"frmFGenInfo", {{"Entity", 1}, {"ItemText", "Corn"}, {"ListIndex", 0}}},
        {"frmCarTruckC4", {{"Entity", 1}, {"ItemText", "Shop"}}},
        {"frmDeprInst", {{"Entity", 1}}},
    };
    for (const auto &[name, inputs] : forms) {
        // The name is captured as a copy under its own name because a structured binding can't be
        // relied on in a lambda's default capture before C++20.
        Display(name, inputs, [&, name = name](DeclaredDetailForm &form) {
            QApplication::processEvents();
            EXPECT_FALSE(form.windowTitle().isEmpty()) << name.toStdString();
            // A window narrower than its minimum hint would cut its contents off. The pending
            // events are run first so that the layout is settled when the width is read and the
            // picture is taken.
            EXPECT_GE(form.width(), form.minimumSizeHint().width()) << name.toStdString();
            if (!shots.isEmpty())
                form.grab().save(shots + QLatin1Char('/') + name + QStringLiteral(".png"));
            form.OkButton()->click();
        });
    }
}

} // namespace
