// The Real Estate category form and its detail forms as a user works them:
// the property and royalty lists with what an item from the accountant
// starts with, the rental question's Yes showing the properties the file
// holds, the home questions' checklist items, the royalty's depletion
// sheet and row, the rental assets' refusal, and the home's taxes,
// mortgage interest, points, sale and a property's rental use.

#include "tests/Categories/realestate/RealEstateFormFixture.h"

#include "Categories/protocol/CategoryRules.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/CurrencyBox.h"
#include "PLGlobal/utilities/FormsCollection.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "platform/spread/Spread.h"
#include "tests/PLGlobal/interchange/TxfImportFixture.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/PrintedPages.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SpreadCells.h"
#include "tests/support/X11Keys.h"
#include "tests/support/SpreadKeys.h"
#include "tests/Categories/formkit/SheetKeyRuns.h"
#include "tests/support/ThrowAway.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using EngineTest::WhenSheetShown;
using EngineTest::WhenShown;
using FormKit::DeclaredDetailForm;
using FormKit::RepeatedList;
using KivControls::No;
using KivControls::Yes;

// Both lists keep their rows in [Form 211]. Nothing is inserted here, so the two rows read at the
// end come from showing the panels, and the entity numbers run on across both lists instead of
// starting again for royalties.
TEST_F(RealEstateFormTest, ShowingAnEmptyListPanelAddsItsFirstItem)
{
    Open();
    ShowPanel(2, "oppOwnRentProp");
    EXPECT_EQ(form->List("rpt2")->Combo()->List(0), "Property 1");
    EXPECT_FALSE(Shown("rpt2")); // one item: no list
    ShowPanel(3, "oppRoyalty");
    EXPECT_EQ(form->List("rpt3")->Combo()->List(0), "Royalty 1");
    // With a single untouched royalty there is nothing to add after and nothing to remove, so both
    // buttons are expected to be off.
    EXPECT_FALSE(B("cmdRoyaltyAdd")->Enabled());
    EXPECT_FALSE(B("cmdRoyaltyRemove")->Enabled());
    // A Null joined with & gives an empty string and a True gives -1. "1//-1" is therefore entity
    // 1 with no royalty mark and visited, and "2/X/-1" is the royalty, told apart from a property
    // by the X.
    EXPECT_EQ(Column("SELECT [Entity] & '/' & [Royalty Income] & '/' & [Visited] FROM [Form 211] ORDER BY [Entity]"),
              (QStringList{"1//-1", "2/X/-1"}));
}

// Property names with quotes and a percent sign are stored and listed as typed.
TEST_F(RealEstateFormTest, PropertyNamesWithQuotesAreKeptAsTyped)
{
    // An apostrophe or a double quote can end a quoted SQL literal, and a percent sign can be
    // taken for a placeholder when text is put together, so each name would come back changed or
    // fail if it were pasted into a statement unescaped.
    const QStringList names{QStringLiteral("O'Neil Farm"), QStringLiteral("The \"Oaks\""), QStringLiteral("50% Share")};
    Open();
    ShowPanel(2, "oppOwnRentProp");
    auto *location = form->ControlAs<QLineEdit>("txtPropLocate");
    for (int i = 0; i < names.size(); ++i) {
        // Showing the panel has already made the first item, so Add runs for the second and third
        // names and not for the first. An unconditional Add would leave an extra blank property in
        // front.
        if (form->List("rpt2")->Count() <= i)
            form->List("rpt2")->Add();
        location->setFocus();
        location->selectAll();
        QTest::keyClicks(location, names[i]);
        // Tab takes the focus out of the box, as a user does when done with it, before the next
        // turn of the loop adds another item and the same box is used for that one.
        QTest::keyClick(location, Qt::Key_Tab);
    }
    // The rows are read straight from the client file, so the form's pending entries have to be
    // written first.
    form->UpdateData(true);
    EXPECT_EQ(Column("SELECT [Prop Location] FROM [Form 211] WHERE [Group Name] = 'General' ORDER BY [Entity]"), names);
    // Closing the form and opening it again makes the second half of the test read the names from
    // the file and not from what the widgets still hold. Open() sets `form` anew, and `location`
    // belongs to the first form and is not used beyond this point.
    registrations[3]->Unload();
    Open();
    ShowPanel(2, "oppOwnRentProp");
    ASSERT_EQ(form->List("rpt2")->Count(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(form->List("rpt2")->Combo()->List(i), names[i]);
}

// A property from the accountant with income and vehicle rows: its first
// selection shows them, once; it cannot be removed.
TEST_F(RealEstateFormTest, APropertyFromTheAccountantShowsItsRowsOnItsFirstSelectionOnly)
{
    // [Visited] False marks a property that has not been selected yet, which is what lets its
    // first selection look for its rows. [Proformaed] True marks it as the accountant's, which is
    // why Remove is expected to be off further down.
    Run("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Prop Location],[Visited],[Proformaed]) "
        "VALUES ('General',21101,3,'Lake cabin',False,True)");
    Run("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Amount],[X if Inc / Owner occup]) "
        "VALUES ('Rental Income',21102,3,9000,'X')");
    // The vehicle is entity 8. This row ties it to the property through [Attachment Entity] 3, and
    // the next row is data of vehicle 8 itself, so the property's vehicle button is reached by way
    // of two rows and not by its own entity number.
    Run("INSERT INTO [Form 138] ([Group Name],[Entity],[Attachment Code],[Attachment Entity]) VALUES ('Allocation',8,2,3)");
    Run("INSERT INTO [Form 138] ([Group Name],[Entity]) VALUES ('Depreciation Information',8)");
    Open();
    ShowPanel(2, "oppOwnRentProp");
    // No one has answered or opened anything, so these states come from the rows alone: the income
    // line and the vehicle give Partial, the vehicle question turns to Yes, and the expense button
    // stays Blank because no expense line exists.
    EXPECT_EQ(B("cmdRentIncome")->DetailStatus(), KivControls::Partial);
    EXPECT_EQ(B("cmdCarExp")->DetailStatus(), KivControls::Partial);
    EXPECT_EQ(Q("oppCarExp")->Value(), Yes);
    EXPECT_EQ(B("cmdRentExpense")->DetailStatus(), KivControls::Blank);
    EXPECT_FALSE(B("cmdRentPropRemove")->Enabled());
    // The selection has to store the visit, or the rows would be looked up again every time. A
    // yes/no column read by itself comes back as "True", while one joined into a string with &
    // comes back as "-1".
    EXPECT_EQ(Column("SELECT [Visited] FROM [Form 211] WHERE [Group Name] = 'General'"), QStringList{"True"});

    // Not again: the user's Blank stays.
    B("cmdRentIncome")->SetDetailStatus(KivControls::Blank);
    // The Blank has to reach the file before the form closes. The income row is still there when
    // the form opens again, so a Partial at that point would mean the lookup had run a second
    // time.
    form->UpdateData(false);
    registrations[3]->Unload();
    Open();
    ShowPanel(2, "oppOwnRentProp");
    EXPECT_EQ(B("cmdRentIncome")->DetailStatus(), KivControls::Blank);
}

// Properties from the accountant: each detail button shows the rows the
// property has (rental use, income lines, assets, the vehicle its
// allocation row ties to it); an income line is no expense, and another
// property's or a business's rows say nothing of it.
TEST_F(RealEstateFormTest, APropertyFromTheAccountantShowsEachOfItsOwnRows)
{
    // The %1 carries two values at once, the entity and the location, for example 4,'Elm St'. The
    // three properties start unvisited and differ just in the rows inserted below.
    for (const char *property : {"4,'Elm St'", "5,'Oak St'", "6,'Pine St'"})
        Run(QStringLiteral("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Prop Location],[Visited]) "
                           "VALUES ('General',21101,%1,False)").arg(QLatin1String(property)));
    Run("INSERT INTO [Form 212] ([Group Name],[Entity]) VALUES ('Rental Of Vacation Home',4)");
    // This group's name covers both income and expenses, so the X has to decide. Property 4 must
    // show the line under income and leave its expense button unmarked.
    Run("INSERT INTO [Form 211] ([Group Name],[Entity],[Amount],[X if Inc / Owner occup]) "
        "VALUES ('Other Income and Expenses',4,100,'X')");
    Run("INSERT INTO [Form 420] ([Group Name],[Parent Form],[Parent Entity]) VALUES ('Depreciation',20016,4)");
    // Vehicle 7 belongs to property 4 through [Attachment Entity]. The 'Other Automobile Expenses'
    // row carries the vehicle's number, 7, which is no property's entity here.
    Run("INSERT INTO [Form 138] ([Group Name],[Entity],[Attachment Code],[Attachment Entity]) VALUES ('Allocation',7,2,4)");
    Run("INSERT INTO [Form 138] ([Group Name],[Entity]) VALUES ('Other Automobile Expenses',7)");
    // With no X this is an expense line, so property 5 must mark cmdRentExpense and nothing else.
    Run("INSERT INTO [Form 211] ([Group Name],[Entity],[Amount]) VALUES ('Rental Expenses',5,50)");
    // The parent entity matches property 6 but the parent form is 12000 and not 20016, the one
    // used for property 4's asset. A lookup by entity alone would wrongly mark the assets of
    // property 6.
    Run("INSERT INTO [Form 420] ([Group Name],[Parent Form],[Parent Entity]) VALUES ('Depreciation',12000,6)");
    Open();
    // The marked buttons, each after its question's answer (empty: none).
    const auto marked = [this] {
        // Each pair is a question and the button it governs. An empty question name stands for a
        // button that has no question of its own.
        const QList<QPair<const char *, const char *>> buttons{{"", "cmdRentUse"},
                                                               {"", "cmdRentIncome"},
                                                               {"", "cmdRentExpense"},
                                                               {"oppRenAssetsAcquired", "cmdRenAssetsAcquired"},
                                                               {"oppCarExp", "cmdCarExp"}};
        QStringList names;
        // Testing the first character of the question name keeps Q() from being called with an
        // empty name. A marked button gives "oppCarExp/cmdCarExp" when its question says Yes but
        // "/cmdCarExp" when it does not, so a question left unanswered makes the comparison fail.
        for (const auto &[question, button] : buttons)
            if (B(button)->DetailStatus() == KivControls::Partial)
                names << QString::fromLatin1(*question && Q(question)->Value() == Yes ? question : "") + QLatin1Char('/') +
                             QLatin1String(button);
        return names;
    };
    ShowPanel(2, "oppOwnRentProp");
    RepeatedList *list = form->List("rpt2");
    ASSERT_EQ(list->Count(), 3);
    // Property 4 is already selected when the panel shows, so its marks are expected without a key
    // press. cmdRentExpense is missing from the list because the property's only line in the
    // shared group is income.
    EXPECT_EQ(marked(), (QStringList{"/cmdRentUse", "/cmdRentIncome", "oppRenAssetsAcquired/cmdRenAssetsAcquired",
                                     "oppCarExp/cmdCarExp"}));
    // The rows of a property are looked up when it is first selected, so the test has to move the
    // list to each one. Down goes from index 0 to index 1, property 5.
    QTest::keyClick(list->Combo(), Qt::Key_Down);
    ASSERT_EQ(list->Current(), 1);
    EXPECT_EQ(marked(), QStringList{"/cmdRentExpense"});
    QTest::keyClick(list->Combo(), Qt::Key_Down);
    ASSERT_EQ(list->Current(), 2);
    // The same buttons serve every property, so an empty result also shows that the marks of the
    // property selected before have been taken off.
    EXPECT_EQ(marked(), QStringList());
}

// The rental question's Yes shows the properties the file still holds, so
// that the next Add makes a row of its own instead of editing one of them.
TEST_F(RealEstateFormTest, AYesToTheRentalQuestionListsThePropertiesTheFileHolds)
{
    Open();
    ShowPanel(2, "oppOwnRentProp");
    ASSERT_TRUE(form->ShowPanel(0));
    EngineTest::Answer(Q("oppOwnRentProp"), false); // nothing entered: accepted, its row goes
    ASSERT_EQ(Q("oppOwnRentProp")->Value(), No);
    // A property written while the answer was No (as an import writes one).
    Run("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Prop Location],[Visited]) "
        "VALUES ('General',21101,7,'Shore Rd',True)");
    // The list held nothing after the No, so the one item expected next must have been read from
    // the file when the question was answered.
    EngineTest::Answer(Q("oppOwnRentProp"), true);
    ASSERT_EQ(form->List("rpt2")->Count(), 1);
    EXPECT_EQ(form->List("rpt2")->Combo()->List(0), "Shore Rd");
    ASSERT_TRUE(form->ShowPanel(2));
    form->List("rpt2")->Add();
    QTest::keyClicks(form->ControlAs<QLineEdit>("txtPropLocate"), "Main St");
    // The list's text follows the typing at once, before anything is saved.
    EXPECT_EQ(form->List("rpt2")->Combo()->Text(), "Main St");
    form->UpdateData(true);
    // Entity 7 keeps its location and the added property takes the next number, 8. Had Add landed
    // on the existing row, there would be one row, with Shore Rd overwritten.
    EXPECT_EQ(Column("SELECT [Entity] & '/' & [Prop Location] FROM [Form 211] WHERE [Group Name] = 'General' "
                     "ORDER BY [Entity]"),
              (QStringList{"7/Shore Rd", "8/Main St"}));
}

// Follows the checklist through the answers by comparing the whole set of checked items after each
// step, so an item that should have gone is caught as well as one that should have come. Item
// I3_999.402 goes with the purchase, I3_999.400 with the sale and I3_999.415 with points.
TEST_F(RealEstateFormTest, TheSaleQuestionHidesThePurchaseQuestionAndTheirChecklistItemsFollow)
{
    Open();
    ShowPanel(1, "oppOwnResidence");
    // The reply has to be queued before the answer that raises the message. One reply is given for
    // the two answers that follow, since the No to the sale puts up no message.
    script.answer(vbOK);
    EngineTest::Answer(Q("oppPurchProp"), true);
    EngineTest::Answer(Q("oppSellProp"), false);
    EXPECT_TRUE(Shown("oppPurchProp"));
    EXPECT_EQ(Q("oppPurchProp")->Value(), Yes);
    EXPECT_EQ(Checked(), QStringList{"I3_999.402"});

    script.answer(vbOK);
    EngineTest::Answer(Q("oppSellProp"), true);
    // Hiding the purchase question also empties it, and its item I3_999.402 is unchecked as the
    // sale's I3_999.400 is checked. Were the old Yes kept, the checklist would go on asking for
    // papers of a question no longer on screen.
    EXPECT_FALSE(Shown("oppPurchProp"));
    EXPECT_EQ(Q("oppPurchProp")->Value(), KivControls::Neither);
    EXPECT_EQ(Checked(), QStringList{"I3_999.400"});
    EXPECT_TRUE(script.shown().back().text.contains("closing statement related to the sale of the home"));

    // The points item is added next to the sale's and replaces nothing, unlike the sale and
    // purchase items.
    script.answer(vbOK);
    EngineTest::Answer(Q("oppPoints"), true);
    EXPECT_EQ(Checked(), (QStringList{"I3_999.400", "I3_999.415"}));
}

TEST_F(RealEstateFormTest, RoyaltyIncomeWaitsForTheDepletionAnswerAndADepletedRoyaltyGetsItsNumberedRow)
{
    store->SetTpName("Pat", "Ames");
    // The taxpayer's row holds the last property number given out. Starting it at 2 means the
    // depleted royalty must take 3 and the counter must end at 3. From an empty counter the test
    // could not tell counting on from starting at 1.
    Run("UPDATE [Form 101] SET [Property Number] = 2 WHERE [Group Name] = 'Taxpayer'");
    Open();
    ShowPanel(3, "oppRoyalty");
    // With the depletion question unanswered the button opens no sheet. It gives one message and
    // puts the focus on the question that has to be answered first.
    script.answer(vbOK);
    B("cmdRoyaltyIncome")->SetValue(true);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              "Please indicate whether this property is subject to depletion before entering income information.");
    EXPECT_TRUE(Q("oppRoyaltyDepletion")->hasFocus());

    EngineTest::Answer(Q("oppRoyaltyDepletion"), true);
    // The handler is set up before the press because it is called while the press is being
    // handled. The button's status is read straight after SetValue, with no event processing
    // between, so the sheet must be finished by then.
    WhenSheetShown([](frmGenericSS &sheet) {
        EXPECT_EQ(sheet.windowTitle(), "Royalty Income - [Royalty 1]");
        sheet.ss->setCurrentCell(0, 0);
        sheet.ss->commitUserText(1, 1, "Well 2");
        sheet.ss->commitUserText(1, 2, "1200");
        sheet.cmdOK->click();
    });
    B("cmdRoyaltyIncome")->SetValue(true);
    EXPECT_EQ(B("cmdRoyaltyIncome")->DetailStatus(), KivControls::Partial);
    // Ordered by group number, the amounts row comes first and has no property number. The number
    // 3 belongs to the information row, which the sheet's entry brings with it although the user
    // never typed one.
    EXPECT_EQ(Column("SELECT [Group Name] & '/' & [Entity] & '/' & [Property Number] FROM [Form 212] ORDER BY [Group ID]"),
              (QStringList{"Depletion Amounts/1/", "Depletion Information/1/3"}));
    EXPECT_EQ(Column("SELECT [Property Number] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'"), QStringList{"3"});
}

TEST_F(RealEstateFormTest, AssetsFromThePriorYearRefuseTheNoWithTheirOwnMessage)
{
    Run("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Visited]) VALUES ('General',21101,5,True)");
    Open();
    ShowPanel(2, "oppOwnRentProp");
    EngineTest::Answer(Q("oppRenAssetsAcquired"), true);
    // The assets sheet is not opened in this test, so the button's status is set by hand to that
    // of a property with assets entered.
    B("cmdRenAssetsAcquired")->SetDetailStatus(KivControls::Partial);
    const struct {
        bool prior;
        const char *message;
    } cases[] = {
        {false, "Please go to the assets detail form and delete all data there before this answer can be changed."},
        {true, "This answer cannot be changed because some assets are from the prior year, if assets has been sold, "
               "indicate this with a date sold and selling price."},
    };
    // Each pass leaves exactly one asset row, so its [Proformaed] value alone picks the message.
    // False asks for the data to be deleted first, and True speaks of the prior year. Both passes
    // end with the answer back at Yes, which the second pass needs as its starting point.
    for (const auto &c : cases) {
        Run(QStringLiteral("DELETE * FROM [Form 420]"));
        Run(QStringLiteral("INSERT INTO [Form 420] ([Group Name],[Parent Form],[Parent Entity],[Proformaed]) "
                           "VALUES ('Depreciation',20016,5,%1)").arg(c.prior ? "True" : "False"));
        // The reply must be waiting before the No is given, because the refusal comes up while the
        // answer is being handled.
        script.answer(vbOK);
        EngineTest::Answer(Q("oppRenAssetsAcquired"), false);
        EXPECT_EQ(script.shown().back().text, c.message);
        EXPECT_EQ(Q("oppRenAssetsAcquired")->Value(), Yes);
    }
}

// A click in another row after a refused date in the rental assets sheet:
// one message, and the cell drawn current is the refused one, where the
// keys go; the date typed next lands there.
TEST_F(RealEstateFormTest, AClickAfterARefusedAssetDateLeavesTheRefusedCellCurrent)
{
    Run("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Visited]) VALUES ('General',21101,5,True)");
    Open();
    ShowPanel(2, "oppOwnRentProp");
    EngineTest::Answer(Q("oppRenAssetsAcquired"), true);
    // The checks on the sheet are inside the handler. If the sheet did not open, none of them
    // would run and none would fail, so this flag is checked after the press.
    bool seen = false;
    WhenSheetShown([this, &seen](frmGenericSS &sheet) {
        seen = true;
        // Keys go to whichever window has the keyboard, so typing waits until the sheet has it. A
        // failed ASSERT here leaves only the lambda, not the test.
        ASSERT_TRUE(X11Keys::WaitForKeyboard(&sheet));
        Spread &grid = *sheet.ss;
        SpreadKeys::TypeAt(grid, 1, 1, QStringLiteral("Roof"));
        SpreadKeys::Click(grid, 1, 3);
        // Typed as month, day, year this reads 13/45/2001, which is no date on either count.
        SpreadKeys::Type(grid, QStringLiteral("13452001"));
        const qsizetype before = script.shown().size();
        script.answer(vbOK);
        // Leaving the cell is what has the date checked, and the click aims at another row and
        // another column, so staying in row 1 cannot be mistaken for staying in the same column.
        // The count must rise by exactly one, since a second message would mean the refusal itself
        // set off another check.
        SpreadKeys::Click(grid, 3, 4);
        EXPECT_EQ(script.shown().size(), before + 1);
        // The cell drawn as selected and the active row and column are read separately, because
        // after a refused move the two could differ: the highlight on the clicked cell and the
        // keys going to the refused one.
        EXPECT_EQ(SpreadCellsDrawnSelected(grid), QStringList{"1,3"});
        EXPECT_EQ(grid.ActiveRow(), 1);
        EXPECT_EQ(grid.ActiveCol(), 3);
        // There is no click before this typing. The digits must land in cell 1,3 because it is
        // current, and they read as 06/30/2001. The empty cell 3,4 shows that none of them went
        // where the mouse was.
        SpreadKeys::Type(grid, QStringLiteral("06302001"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        EXPECT_EQ(SpreadCellText(grid, 1, 3), QStringLiteral("06/30/2001"));
        EXPECT_EQ(SpreadCellText(grid, 3, 4), QString());
        sheet.cmdOK->click();
    });
    B("cmdRenAssetsAcquired")->SetValue(true);
    EXPECT_TRUE(seen);
    // The trailing bar with nothing after it is the Null sale date, so the click in the fourth
    // column stored nothing either.
    EXPECT_EQ(Column("SELECT [Description] & '|' & Format([Date In Service], 'mm/dd/yyyy') & '|' & [Date Sold] "
                     "FROM [Form 420] WHERE [Parent Entity] = 5"),
              QStringList{"Roof|06/30/2001|"});
}

// Rental use: its row is made for the property and goes again when left
// blank; day counts answer the vacation question; a sale marks the property.
TEST_F(RealEstateFormTest, RentalUseKeepsOneRowForThePropertyAndMarksItsSale)
{
    Run("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Prop Location],[Visited]) "
        "VALUES ('General',21101,4,'Elm St',True)");
    Open();
    ShowPanel(2, "oppOwnRentProp");
    OpenDetail("cmdRentUse", "frmRentUse", [&](DeclaredDetailForm &use) {
        EXPECT_EQ(use.windowTitle(), "Rental Use - [Elm St]");
        // The row is already in the file while the form is open, before any answer is given, and
        // it carries the property's own number, 4. Since OK on an untouched form has to take it
        // away again, the check after the form closes finds no row at all.
        EXPECT_EQ(Column("SELECT [Entity] FROM [Form 212]"), QStringList{"4"});
        use.OkButton()->click();
    });
    EXPECT_EQ(B("cmdRentUse")->DetailStatus(), KivControls::Blank);
    EXPECT_TRUE(Column("SELECT [Entity] FROM [Form 212]").isEmpty());

    // This row has 120 rented days and no answer to the vacation question, as data from elsewhere
    // may have. The form must work out the Yes from the count when it opens.
    Run("INSERT INTO [Form 212] ([Group Name],[Group ID],[Entity],[No of Days Vacation Home was Rented]) "
        "VALUES ('Rental Of Vacation Home',21201,4,120)");
    OpenDetail("cmdRentUse", "frmRentUse", [&](DeclaredDetailForm &use) {
        EXPECT_EQ(use.ControlAs<YesNo>("oppVacHome")->Value(), Yes);
        EngineTest::Answer(use.ControlAs<YesNo>("oppSellRent"), true);
        // The message about the closing statement comes with OK and not with the answer itself, so
        // the reply is queued just before the click.
        script.answer(vbOK);
        use.OkButton()->click();
    });
    EXPECT_TRUE(script.shown().back().text.contains("in addition to any 1099-S"));
    EXPECT_EQ(B("cmdRentUse")->DetailStatus(), KivControls::Partial);
    // The sale is marked on the property's row in [Form 211], not just on the rental use row, so a
    // change to OK has to keep two tables and the checklist in step.
    EXPECT_EQ(Column("SELECT [X if Ind Exp / Disposed] FROM [Form 211] WHERE [Entity] = 4"), QStringList{"X"});
    EXPECT_EQ(Checked(), QStringList{"I3_999.403"});

    OpenDetail("cmdRentUse", "frmRentUse", [&](DeclaredDetailForm &use) {
        EngineTest::Answer(use.ControlAs<YesNo>("oppVacHome"), false);
        // CurDays(1) held the 120 rented days. The No must empty it, or a count would stay in the
        // file for a question answered No.
        EXPECT_EQ(use.ControlAs<CurrencyBox>("CurDays(1)")->Value().isNull(), true);
        EngineTest::Answer(use.ControlAs<YesNo>("oppSellRent"), false);
        use.OkButton()->click();
    });
    // The two tables are joined by nothing but the entity conditions, which leave one row of each.
    // "/" means that both the disposed mark and the day count are empty. That a row comes back at
    // all shows the rental use row is kept, since it now holds answers.
    EXPECT_EQ(Column("SELECT [X if Ind Exp / Disposed] & '/' & [No of Days Vacation Home was Rented] FROM [Form 211], "
                     "[Form 212] WHERE [Form 211].[Entity] = 4 AND [Form 212].[Entity] = 4"),
              QStringList{"/"});
    EXPECT_TRUE(Checked().isEmpty());
}

// The rental use answered with the keyboard (Y, N, Space, Tab from where the
// form starts): OK with a sale, an acquisition or a refinancing tells of the
// closing statement and checks its checklist note, the sale marks the
// property disposed of; OK on a form left blank clears both and keeps no
// row; Cancel changes nothing. The form closes either way.
TEST_F(RealEstateFormTest, TypedRentalUseTellsOfTheClosingStatementOnOk)
{
    const QString sale = QStringLiteral(
        "You will need to provide your accountant with a copy of your closing statement related to the sale of the "
        "property in addition to any 1099-S you may have received.  A note has been added to your Checklist.");
    const QString purchase = QStringLiteral(
        "You will need to provide your accountant with a copy of your closing statement related to the "
        "sale/purchase/refinancing of the property.  A note has been added to your Checklist.");
    struct Step {
        const char *keys; // '\t' is Tab
        bool ok;          // else Cancel
        QString message;
        QStringList answers; // the property's [Form 212] row: Yes1 to Yes4
        const char *disposed;
        QStringList checked;
        KivControls::DetailStatusEnums status;
    };
    // The steps depend on their order, as each starts from what the one before stored. Keys go to
    // the four questions in turn and Space clears an answer. In "y \t\ty" the first is answered
    // and cleared, the second keeps its N, the third becomes Y and the fourth keeps its N, giving
    // "/N/Y/N" and Partial. The last step clears whatever is left, so the row goes.
    const Step steps[] = {
        {"", true, {}, {}, "", {}, KivControls::Blank},
        {"n\ty\tn\tn", true, sale, {"N/Y/N/N"}, "X", {"I3_999.403"}, KivControls::Complete},
        {"\tn", false, {}, {"N/Y/N/N"}, "X", {"I3_999.403"}, KivControls::Complete},
        {"y\tn", true, purchase, {"Y/N/N/N"}, "", {"I3_999.403"}, KivControls::Complete},
        {"y \t\ty", true, purchase, {"/N/Y/N"}, "", {"I3_999.403"}, KivControls::Partial},
        {"\tn \ty \tn ", true, {}, {}, "", {}, KivControls::Blank},
    };
    Run("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Prop Location],[Visited]) "
        "VALUES ('General',21101,4,'Elm St',True)");
    Open();
    ShowPanel(2, "oppOwnRentProp");
    for (const Step &step : steps) {
        SCOPED_TRACE(step.keys);
        // The dialog record grows through all the steps, so its size is noted here and just the
        // messages after it are judged for this step.
        const qsizetype shownBefore = script.shown().size();
        if (!step.message.isEmpty())
            script.answer(vbOK);
        bool closed = false;
        // Set up anew for every step, since each click on the button below opens the form once.
        WhenShown(QStringLiteral("frmRentUse"), [&](DeclaredDetailForm &use) {
            QApplication::setActiveWindow(&use);
            ASSERT_TRUE(X11Keys::WaitForKeyboard(&use));
            // The key strings count Tabs from this question. If the form started elsewhere, every
            // answer would go to the wrong question, so the step stops here.
            ASSERT_EQ(QApplication::focusWidget(), use.Control("oppAcqRent"));
            EngineTest::TypeKeys(step.keys);
            ThrowingAway([&] { QTest::mouseClick(step.ok ? use.OkButton() : use.CancelButton(), Qt::LeftButton); });
            closed = !use.isVisible();
        });
        // The click is sent to the widget that takes the focus for the button, as a real mouse
        // click would reach it, and not through SetValue as in OpenDetail.
        QTest::mouseClick(B("cmdRentUse")->focusProxy(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(closed);
        const QList<DialogRecord> shown = script.shown().mid(shownBefore);
        if (step.message.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty());
        } else {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].text, step.message);
            EXPECT_EQ(shown[0].icon, vbInformation);
            EXPECT_EQ(shown[0].buttons, vbOKOnly);
        }
        // An empty list stands for no row at all. A row kept with four blank answers would read
        // "///" and fail the first and last steps.
        EXPECT_EQ(Column("SELECT [Yes1] & '/' & [Yes2] & '/' & [Yes3] & '/' & [Yes4] FROM [Form 212] WHERE [Entity] = 4"),
                  step.answers);
        // Joining an empty string turns a Null mark into "", so a mark that was cleared and one
        // that was never set compare alike.
        EXPECT_EQ(Column("SELECT [X if Ind Exp / Disposed] & '' FROM [Form 211] WHERE [Entity] = 4"),
                  QStringList{QLatin1String(step.disposed)});
        EXPECT_EQ(Checked(), step.checked);
        EXPECT_EQ(B("cmdRentUse")->DetailStatus(), step.status);
    }
}

// The day counts take whole days 0 to 365: a count over that, left by Tab
// or by OK, is refused once with the box's message, keeps the focus for
// the correction typed next and is never stored.
TEST_F(RealEstateFormTest, RentalUseDayCountsOver365AreRefused)
{
    const QString range = QStringLiteral("Please enter a value between 0 and 365");
    Run("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Prop Location],[Visited]) "
        "VALUES ('General',21101,4,'Elm St',True)");
    Open();
    ShowPanel(2, "oppOwnRentProp");
    bool closed = false;
    WhenShown(QStringLiteral("frmRentUse"), [&](DeclaredDetailForm &use) {
        QApplication::setActiveWindow(&use);
        ASSERT_TRUE(X11Keys::WaitForKeyboard(&use));
        // The focus is on an editor inside the day box and not on the box itself, so the test asks
        // whether the box contains the focused widget.
        const auto inDays = [&use](int index) {
            return use.Control(QStringLiteral("CurDays(%1)").arg(index))->isAncestorOf(QApplication::focusWidget());
        };
        // Three Tabs pass the first three questions, y answers the vacation question, which brings
        // the day counts into play, and the last Tab goes on to the first count.
        EngineTest::TypeKeys("\t\t\ty\t");
        ASSERT_TRUE(inDays(0));
        script.answer(vbOK);
        // 400 is over 365, so the Tab is refused: one message, and the focus is still in the first
        // count.
        EngineTest::TypeKeys("400\t");
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().back().text, range);
        EXPECT_TRUE(inDays(0));
        // The caret after what was typed: the entry selected, the next
        // digits replace it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        // No reply is queued for this entry because 200 is within range. The message count stays
        // at 1 and the Tab goes through to the second count.
        EngineTest::TypeKeys("200\t");
        EXPECT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(inDays(1));
        script.answer(vbOK);
        // No Tab follows, so the count is still being edited when OK is clicked. The click must
        // not get past the check: the form stays open with the focus in the count.
        EngineTest::TypeKeys("999");
        QTest::mouseClick(use.OkButton(), Qt::LeftButton);
        ASSERT_EQ(script.shown().size(), 2);
        EXPECT_EQ(script.shown().back().text, range);
        ASSERT_TRUE(use.isVisible());
        EXPECT_TRUE(inDays(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        EngineTest::TypeKeys("100");
        QTest::mouseClick(use.OkButton(), Qt::LeftButton);
        closed = !use.isVisible();
    });
    QTest::mouseClick(B("cmdRentUse")->focusProxy(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(closed);
    EXPECT_EQ(script.shown().size(), 2);
    // The corrected 200 and 100 are stored and neither 400 nor 999 is. The third count was not
    // typed into and stays Null, which leaves nothing after the last bar.
    EXPECT_EQ(Column("SELECT [No of Days Vacation Home Owned During Year] & '|' & [No of Days Vacation Home was Rented] "
                     "& '|' & [No of Days Vacation Home used for Personal Purposes] FROM [Form 212] WHERE [Entity] = 4"),
              QStringList{"200|100|"});
}

TEST_F(RealEstateFormTest, AHomeSoldFromTheAccountantShowsItsSaleExpensesAndAnUntouchedHomeGoesOnClose)
{
    Run("INSERT INTO [Form 196] ([Group Name],[Group ID],[Entity],[Description],[Visited]) "
        "VALUES ('Form 2119',19601,2,'Oak Lane',False)");
    // The code separates two kinds of row that share this group: with '1' the amount is a sale
    // expense, and without a code it is part of the home's cost. This row must therefore mark the
    // expense button and leave the cost button Blank.
    Run("INSERT INTO [Form 196] ([Group Name],[Group ID],[Entity],[Amount],[Code]) VALUES ('Sale Expenses',19602,2,900,'1')");
    Open();
    ShowPanel(1, "oppOwnResidence");
    script.answer(vbOK);
    EngineTest::Answer(Q("oppSellProp"), true);
    OpenDetail("cmdSellPropertyDetail", "frmSaPrinRs", [&](DeclaredDetailForm &sale) {
        EXPECT_EQ(sale.ControlAs<YesNo>("oppHmSaleEx")->Value(), Yes);
        EXPECT_EQ(sale.ControlAs<PicCommand>("cmdHmSaleEx")->DetailStatus(), KivControls::Partial);
        EXPECT_EQ(sale.ControlAs<PicCommand>("cmdOrCostHmDetail")->DetailStatus(), KivControls::Blank);
        // The two-years question: No shows the day counts, Yes hides and empties them.
        EngineTest::Answer(sale.ControlAs<YesNo>("oppLengthofResidence"), false);
        ASSERT_TRUE(sale.Control("sicrOwned")->isVisibleTo(&sale));
        // Puts a value in the box so that the Yes below has something to empty. A box that was
        // blank all along would prove nothing.
        sale.ControlAs<CurrencyBox>("sicrOwned")->SetValue(Variant(400));
        EngineTest::Answer(sale.ControlAs<YesNo>("oppLengthofResidence"), true);
        EXPECT_FALSE(sale.Control("sicrOwned")->isVisibleTo(&sale));
        EXPECT_TRUE(sale.ControlAs<CurrencyBox>("sicrOwned")->Value().isNull());
        // Its sheet holds data: it stays.
        script.answer(vbOK);
        // The home still has its 900 of sale expenses, so Remove is refused with a message and the
        // rest of the test finds the home in place.
        sale.List("rpt")->Remove();
        EXPECT_EQ(script.shown().back().text,
                  "Please remove all information on the detail forms before deleting this home purchase.");
        sale.OkButton()->click();
    });
    EXPECT_EQ(B("cmdSellPropertyDetail")->DetailStatus(), KivControls::Partial);
    // Visited is now true. The two-year mark, set by the No and taken back by the Yes, is stored
    // as a single space. A Null would read "-1/" without the space.
    EXPECT_EQ(Column("SELECT [Visited] & '/' & [X if Two-Year Period Not Met] FROM [Form 196] WHERE [Group Name] = 'Form 2119'"),
              QStringList{"-1/ "});

    // With the homes and [RptInfo] both emptied, the form has nothing to list and starts a new
    // "Home 1".
    Run("DELETE * FROM [Form 196]");
    Run("DELETE * FROM [RptInfo]");
    OpenDetail("cmdSellPropertyDetail", "frmSaPrinRs", [&](DeclaredDetailForm &sale) {
        EXPECT_EQ(sale.List("rpt")->Combo()->List(0), "Home 1");
        sale.OkButton()->click();
    });
    EXPECT_EQ(B("cmdSellPropertyDetail")->DetailStatus(), KivControls::Blank);
    // The row made for "Home 1" when the form opened must go on OK, since nothing was entered for
    // it. Otherwise a look at the form would leave an empty home in the client file.
    EXPECT_TRUE(Column("SELECT [Entity] FROM [Form 196]").isEmpty());
}

// Three homes sold, typed as a client types them, print each under its
// name as the list and its sheets' titles give it ("Home 1" to "Home 3"):
// a home answered only by its expenses question (No) prints too, and each
// cost sheet prints under its home.
TEST_F(RealEstateFormTest, EachHomeSoldPrintsUnderItsName)
{
    Open();
    ShowPanel(1, "oppOwnResidence");
    script.answer(vbOK); // the closing statement's note
    EngineTest::Answer(Q("oppSellProp"), true);
    QStringList titles;
    OpenDetail("cmdSellPropertyDetail", "frmSaPrinRs", [&](DeclaredDetailForm &sale) {
        QApplication::setActiveWindow(&sale);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sale));
        // Sets up the sheet's handler and then clicks the cost button. `rows` refers to a list
        // that lasts only until the costs(...) call returns, so the sheet has to open, be filled
        // and close within the click.
        const auto costs = [&](std::initializer_list<std::pair<const char *, const char *>> rows) {
            WhenSheetShown([&titles, rows](frmGenericSS &sheet) {
                titles << sheet.windowTitle();
                int row = 1;
                for (const auto &[description, amount] : rows) {
                    // Each line starts with a placed entry in column 1. The first Tab goes on to
                    // the amount and the second ends the amount, so that the last one is entered
                    // before OK.
                    SpreadKeys::TypeAt(*sheet.ss, row++, 1, QLatin1String(description));
                    SpreadKeys::Press(*sheet.ss, Qt::Key_Tab);
                    SpreadKeys::Type(*sheet.ss, QLatin1String(amount));
                    SpreadKeys::Press(*sheet.ss, Qt::Key_Tab);
                }
                sheet.cmdOK->click();
            });
            QTest::mouseClick(sale.ControlAs<PicCommand>("cmdOrCostHmDetail")->focusProxy(), Qt::LeftButton);
        };
        // The click goes to the push button inside the cmdAdd control. The focus must then be in
        // the new home's sale date, because the key strings that follow are typed from there
        // without placing the focus again.
        const auto addHome = [&] {
            QTest::mouseClick(sale.Control("cmdAdd")->findChild<QPushButton *>(), Qt::LeftButton);
            ASSERT_TRUE(sale.Control("sidtDateResSold")->isAncestorOf(QApplication::focusWidget()));
        };
        // Home 1: its dates and price, its expenses Yes, its cost sheet.
        ASSERT_TRUE(sale.Control("sidtDateResSold")->isAncestorOf(QApplication::focusWidget()));
        // The sale date, the second date and the price, each ended by Tab. Home 3 leaves its
        // second date out, which is why its string has two Tabs in a row.
        EngineTest::TypeKeys("06152001\t03011994\t250000\t");
        EngineTest::Answer(sale.ControlAs<YesNo>("oppHmSaleEx"), true);
        costs({{"Purchase price", "92000"}, {"New roof", "18500"}, {"Deck", "7200"}});
        // Home 2: only its expenses answered, No.
        addHome();
        EngineTest::Answer(sale.ControlAs<YesNo>("oppHmSaleEx"), false);
        // Home 3: a date, a price and a cost sheet.
        addHome();
        EngineTest::TypeKeys("09302001\t\t180000\t");
        costs({{"Lot purchase", "15000"}});
        sale.OkButton()->click();
    });
    // Home 2 opened no sheet, so there are two titles, and the second already carries the name of
    // the third home.
    EXPECT_EQ(titles, (QStringList{"Original Cost and Improvements - [Home 1]", "Original Cost and Improvements - [Home 3]"}));
    // No name was typed for any home, so the names given by the list have to be stored with the
    // rows for the printed pages to use them.
    EXPECT_EQ(Column("SELECT [Description] FROM [Form 196] WHERE [Group Name] = 'Form 2119'"),
              (QStringList{"Home 1", "Home 2", "Home 3"}));

    // The pages are made from the client file, so the form's entries are written to it first.
    form->UpdateData(true);
    const QStringList pages = PrintedPageTexts(store->GetDatabase(), store.get(), QStringLiteral("Real Estate\t"));
    const QString sales = pages.filter(QStringLiteral("Sale of Your Home")).join(u'\n');
    const QString expenses = QStringLiteral("Did you incur expenses associated with the sale of your home (commissions, etc.)? ");
    // The joined text is cut at the homes' names: the part from "Home 1" to "Home 2" must hold
    // what belongs to the first home, and so on. A missing name gives -1, which breaks the rising
    // order checked next.
    const qsizetype home1 = sales.indexOf(QLatin1String("Home 1")), home2 = sales.indexOf(QLatin1String("Home 2")),
                    home3 = sales.indexOf(QLatin1String("Home 3"));
    EXPECT_TRUE(home1 >= 0 && home1 < home2 && home2 < home3) << sales.toStdString();
    EXPECT_TRUE(sales.mid(home1, home2 - home1).contains(QLatin1String("250,000")) &&
                sales.mid(home1, home2 - home1).contains(expenses + QLatin1String("Yes")))
        << sales.toStdString();
    // "No" must directly follow the question's text within the second home's part. This is the
    // home's only entry, so the home has to be printed on the strength of it.
    EXPECT_TRUE(sales.mid(home2, home3 - home2).contains(expenses + QLatin1String("No"))) << sales.toStdString();
    EXPECT_TRUE(sales.mid(home3).contains(QLatin1String("180,000"))) << sales.toStdString();
    // Each cost sheet on its own page, headed by its home.
    const QStringList costPages = pages.filter(QStringLiteral("Original Cost and Improvements"));
    // Homes 1 and 3 have a cost sheet and home 2 has none. The count is asserted because both
    // pages are indexed below.
    ASSERT_EQ(costPages.size(), 2) << pages.join(u'\n').toStdString();
    // Each text must be on the first page and absent from the second, which catches costs printed
    // under the wrong home as well as costs left out.
    for (const char *text : {"Home 1", "Purchase price", "92,000", "New roof", "18,500", "Deck", "7,200"})
        EXPECT_TRUE(costPages[0].contains(QLatin1String(text)) && !costPages[1].contains(QLatin1String(text)))
            << text << "\n" << costPages[0].toStdString();
    for (const char *text : {"Home 3", "Lot purchase", "15,000"})
        EXPECT_TRUE(costPages[1].contains(QLatin1String(text))) << text << "\n" << costPages[1].toStdString();
}

// A home from the accountant with cost rows only (no code): its cost button
// shows them; the sale expenses of another home leave its expenses unanswered.
TEST_F(RealEstateFormTest, AHomeSoldFromTheAccountantShowsItsCostRows)
{
    Run("INSERT INTO [Form 196] ([Group Name],[Group ID],[Entity],[Description],[Visited]) "
        "VALUES ('Form 2119',19601,2,'Oak Lane',False)");
    // With no code these 90000 are cost and not a sale expense, so this row must mark the cost
    // button alone.
    Run("INSERT INTO [Form 196] ([Group Name],[Group ID],[Entity],[Amount],[Code]) VALUES ('Sale Expenses',19602,2,90000,'')");
    // This one is a sale expense by its code but belongs to entity 1, while the home listed is
    // entity 2. A lookup that forgot the entity would answer the expenses question Yes.
    Run("INSERT INTO [Form 196] ([Group Name],[Group ID],[Entity],[Amount],[Code]) VALUES ('Sale Expenses',19602,1,300,'1')");
    Open();
    ShowPanel(1, "oppOwnResidence");
    script.answer(vbOK);
    EngineTest::Answer(Q("oppSellProp"), true);
    OpenDetail("cmdSellPropertyDetail", "frmSaPrinRs", [&](DeclaredDetailForm &sale) {
        EXPECT_EQ(sale.ControlAs<PicCommand>("cmdOrCostHmDetail")->DetailStatus(), KivControls::Partial);
        EXPECT_EQ(sale.ControlAs<PicCommand>("cmdHmSaleEx")->DetailStatus(), KivControls::Blank);
        EXPECT_EQ(sale.ControlAs<YesNo>("oppHmSaleEx")->Value(), KivControls::Neither);
        sale.OkButton()->click();
    });
}

// The home's list forms: an individual recipient's row moves group, points
// follow the refinancing answer, the last tax entry removed answers No.
TEST_F(RealEstateFormTest, HomeListFormsKeepTheirRowsInTheRightGroup)
{
    Open();
    ShowPanel(1, "oppOwnResidence");
    EngineTest::Answer(Q("oppMortgageInt"), true);
    OpenDetail("cmdMortgageInt", "frmHmIntDet", [&](DeclaredDetailForm &interest) {
        QTest::keyClicks(interest.ControlAs<QLineEdit>("txtIntRecipientName"), "R. Lane");
        // The No to this question is what moves the row. It ends up in the 'Home Mortgage
        // Interest' group with the code X, and the name typed before the move has to go with it.
        EngineTest::Answer(interest.ControlAs<YesNo>("oppIntToFinInst"), false);
        auto *id = interest.ControlAs<QLineEdit>("txtIDNumbIntRec");
        id->setFocus();
        QTest::keyClicks(id, "123-45-6780");
        interest.ControlAs<QLineEdit>("txtIntRecAddress")->setFocus();
        // The number is typed, left for the address and then emptied, so that the form is closed
        // with a name and no number.
        id->clear();
        interest.OkButton()->click();
    });
    EXPECT_EQ(B("cmdMortgageInt")->DetailStatus(), KivControls::Partial);
    EXPECT_EQ(Column("SELECT [Group Name] & '/' & [Code] & '/' & [Description/Name] FROM [Form 132]"),
              QStringList{"Home Mortgage Interest/X/R. Lane"});

    script.answer(vbOK);
    EngineTest::Answer(Q("oppPoints"), true);
    OpenDetail("cmdPoints", "frmPoints", [&](DeclaredDetailForm &points) {
        auto *refinanced = points.ControlAs<YesNo>("oppPointsRefinanced");
        EXPECT_EQ(refinanced->Value(), KivControls::Neither);
        // The form shows one of two questions about the 1098, depending on the refinancing answer.
        // Before any answer it is this one, and the Yes swaps it for opp1098Rcvd and brings up the
        // life of the loan.
        EXPECT_TRUE(points.Control("opp1098NotRcvd")->isVisibleTo(&points));
        EngineTest::Answer(refinanced, true);
        EXPECT_TRUE(points.Control("sitxLifeofLoan")->isVisibleTo(&points));
        EXPECT_TRUE(points.Control("opp1098Rcvd")->isVisibleTo(&points));
        EXPECT_FALSE(points.Control("opp1098NotRcvd")->isVisibleTo(&points));
        points.ControlAs<CurrencyBox>("sitxLifeofLoan")->SetValue(Variant(360));
        // The answer moves the row to the other group at once, while the form is still open and
        // before OK.
        EXPECT_EQ(Column("SELECT [Group Name] FROM [Form 132] WHERE [Group ID] = 1325"),
                  QStringList{"Amortization of Points"});
        EngineTest::Answer(refinanced, false);
        EXPECT_FALSE(points.Control("sitxLifeofLoan")->isVisibleTo(&points));
        points.ControlAs<CurrencyBox>("sicrPtsTotAmt")->SetValue(Variant(1500));
        points.OkButton()->click();
    });
    // Both groups are searched and one row comes back, so the row was moved and not copied. The
    // 360 entered for the life of the loan went with the No, which leaves nothing after the last
    // slash.
    EXPECT_EQ(Column("SELECT [Group Name] & '/' & [Amount] & '/' & [Life of loan] FROM [Form 132] "
                     "WHERE [Group ID] IN (1323, 1325)"),
              QStringList{"Deductible Points/1500/"});

    EngineTest::Answer(Q("oppTaxes"), true);
    OpenDetail("cmdTaxes", "frmIntTxPnt", [&](DeclaredDetailForm &taxes) {
        // The form opens with one entry and its removal asks for a confirmation. The handler ends
        // without clicking OK, so it is the confirmed removal of the last entry that turns the
        // question to No and leaves no row behind.
        script.answer(vbYes);
        taxes.List("rpt")->Remove();
    });
    EXPECT_EQ(B("cmdTaxes")->DetailStatus(), KivControls::Blank);
    EXPECT_EQ(Q("oppTaxes")->Value(), No);
    EXPECT_TRUE(Column("SELECT [Amount] FROM [Form 131]").isEmpty());
}

// After "Add Another Tax Entry" the keys go into the new entry's amount.
TEST_F(RealEstateFormTest, AddAnotherTaxEntryTakesTheTypingInItsAmount)
{
    Open();
    ShowPanel(1, "oppOwnResidence");
    EngineTest::Answer(Q("oppTaxes"), true);
    OpenDetail("cmdTaxes", "frmIntTxPnt", [&](DeclaredDetailForm &taxes) {
        QApplication::setActiveWindow(&taxes);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&taxes));
        // The same box serves every entry of the list. After Add it must be empty, show the new
        // entry and have the focus again.
        QWidget *amount = taxes.Control("sicrRealEstTax");
        ASSERT_TRUE(amount->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("900"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto *add = taxes.Control("cmdAdd")->findChild<QPushButton *>();
        QTest::mouseClick(add, Qt::LeftButton, Qt::NoModifier, add->rect().center());
        EXPECT_EQ(taxes.List("rpt")->Count(), 2);
        ASSERT_TRUE(amount->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("150"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // "150" on its own shows that the typing went into a new entry. Typed after the first
        // entry's amount it would have joined the 900.
        EXPECT_EQ(static_cast<CurrencyBox *>(amount)->Value().toString(), QStringLiteral("150"));
        taxes.OkButton()->click();
    });
}

// A TXF file's Schedule E copies name no property: after the import each is
// a property or royalty of the lists, whose first selection shows its lines.
TEST_F(RealEstateFormTest, ImportedScheduleELinesAreReachedThroughTheLists)
{
    using namespace txf_test;
    const QString file = appPath + "ames.txf";
    ::Write(file, Header() + Record('S', 326, 1, {"$9000"}) + Record('S', 336, 1, {"$-400"}) +
                      Record('S', 327, 2, {"$300"}) + Record('S', 338, 2, {"$-50"}) + Record('S', 326, 3, {"$1200"}) +
                      Record('S', 327, 3, {"$80"}));
    // The import signals when its follow-up work is due, and the category's pre-answering is run
    // from there. The connection has to be in place before ImportTXF is called.
    QObject::connect(store.get(), &CClientData::PostImportProcessingNeeded, store.get(),
                     [this] { Rules(3).PreAnswer(*store); });
    store->FileClose(false);
    ASSERT_TRUE(store->ImportTXF(file));
    Open();

    struct Item {
        int index;
        int income, expense;
    };
    // Each panel is given with its list, its two buttons and the status expected for each item.
    // The second items come from copy 3 and therefore have income at Partial and expenses at
    // Blank.
    const struct {
        int panel;
        const char *list, *income, *expense;
        QStringList items;
        QList<Item> shown;
    } panels[] = {
        {2, "rpt2", "cmdRentIncome", "cmdRentExpense", {"Property 1", "Property 2"},
         {{0, KivControls::Partial, KivControls::Partial}, {1, KivControls::Partial, KivControls::Blank}}},
        {3, "rpt3", "cmdRoyaltyIncome", "cmdRoyaltyExpense", {"Royalty 1", "Royalty 2"},
         {{0, KivControls::Partial, KivControls::Partial}, {1, KivControls::Partial, KivControls::Blank}}},
    };
    for (const auto &p : panels) {
        // Goes to the form directly and not through the fixture's ShowPanel, which would answer
        // the opening question with Yes itself. Here the panel must be reachable because the
        // import has already led to that answer.
        ASSERT_TRUE(form->ShowPanel(p.panel));
        QApplication::processEvents();
        RepeatedList *list = form->List(QLatin1String(p.list));
        // Asserted because the next line reads two items by index.
        ASSERT_EQ(list->Count(), p.items.size()) << p.list;
        EXPECT_EQ((QStringList{list->Combo()->List(0), list->Combo()->List(1)}), p.items);
        EXPECT_TRUE(Shown(p.list));
        EXPECT_TRUE(list->Combo()->isEnabled()) << p.list;
        for (const Item &item : p.shown) {
            // Each item is selected in turn, since its lines are looked up on its first selection
            // and the buttons show the current item.
            list->Combo()->SetListIndex(item.index);
            EXPECT_EQ(B(p.income)->DetailStatus(), item.income) << p.list << item.index;
            EXPECT_EQ(B(p.expense)->DetailStatus(), item.expense) << p.list << item.index;
        }
    }
    EXPECT_EQ(Q("oppRoyaltyDepletion")->Value(), No); // royalty income without depletion rows
}

TEST_F(RealEstateFormTest, PreAnswerRunsThroughTheCategoryRules)
{
    // A single sale row, with no answer stored, is all the pre-answering has to go by. It runs on
    // the store before a form exists, so the Yes and the Partial found later were read from the
    // file.
    Run("INSERT INTO [Form 196] ([Group Name],[Entity]) VALUES ('Form 2119',1)");
    EXPECT_TRUE(Rules(3).PreAnswer(*store));
    Open();
    EXPECT_EQ(Q("oppSellProp")->Value(), Yes);
    EXPECT_EQ(B("cmdSellPropertyDetail")->DetailStatus(), KivControls::Partial);
}

// Every sheet of the category with locked cells, in each of its layouts:
// canned lines with locked descriptions and a locked blank line and heading
// below them; for an item from the accountant's data a locked prior-year
// column; an asset from the prior year with its description, cost and date
// in service locked. Typed with Tab across the rows and with Enter down a
// column, every value is stored on the line and in the column typed for it,
// the prior-year values are kept and no locked cell takes a key.
enum class RealEstateSheetKind { RentIncome, RentExpense, RentalAssets, RoyaltyIncome, RoyaltyExpense, RoyaltyDepletion };

// One case of the sheet test: the rows put in beforehand, the keys for a pass with Tab and a pass
// with Enter, and what `stored` must return after each. The name also becomes the test's suffix,
// so it has to be unique and made of letters, digits or underscores.
struct RealEstateSheet {
    const char *name;
    RealEstateSheetKind kind;
    bool prior;                   // the property or royalty is from the accountant's data
    QStringList rows;             // its sheet's rows before: SQL, {P} the prior-year flag
    QString stored;               // the sheet's rows as stored
    std::vector<EngineTest::KeyRun> tab, enter;
    QStringList afterTab, afterEnter;
};

// GoogleTest finds this overload by the type's namespace and uses it to show the case by name.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const RealEstateSheet &sheet, std::ostream *out) { *out << sheet.name; }

// Adds the parameter to the ordinary form fixture, so the cases use the same helpers as the tests
// above. TypeInto is called twice in a test on the same open form, which is why it checks each
// answer before giving it.
class RealEstateSheetKeysTest : public RealEstateFormTest, public ::testing::WithParamInterface<RealEstateSheet> {
protected:
    // Opens the sheet from its button as a client does, the property or
    // royalty (entity 5) shown, and types the runs into it.
    void TypeInto(const RealEstateSheet &s, const std::vector<EngineTest::KeyRun> &runs)
    {
        using Kind = RealEstateSheetKind;
        const bool royalty = s.kind == Kind::RoyaltyIncome || s.kind == Kind::RoyaltyExpense || s.kind == Kind::RoyaltyDepletion;
        if (royalty)
            ShowPanel(3, "oppRoyalty");
        else
            ShowPanel(2, "oppOwnRentProp");
        // Royalty income and depletion open from the same button, and the answer to this question
        // decides which of the two sheets comes up. It therefore has to be set before the press.
        if (s.kind == Kind::RoyaltyIncome || s.kind == Kind::RoyaltyDepletion) {
            YesNo *depleted = Q("oppRoyaltyDepletion");
            const auto answer = s.kind == Kind::RoyaltyDepletion ? KivControls::Yes : KivControls::No;
            if (depleted->Value() != answer)
                EngineTest::Answer(depleted, answer == KivControls::Yes);
        }
        if (s.kind == Kind::RentalAssets && Q("oppRenAssetsAcquired")->Value() != KivControls::Yes)
            EngineTest::Answer(Q("oppRenAssetsAcquired"), true);
        // The two royalty kinds not named here, income and depletion, both fall to the last
        // choice.
        const char *button = s.kind == Kind::RentIncome       ? "cmdRentIncome"
                             : s.kind == Kind::RentExpense    ? "cmdRentExpense"
                             : s.kind == Kind::RentalAssets   ? "cmdRenAssetsAcquired"
                             : s.kind == Kind::RoyaltyExpense ? "cmdRoyaltyExpense"
                                                              : "cmdRoyaltyIncome";
        // The typing is set up first, because the sheet takes it while the press is being handled.
        EngineTest::TypeIntoSheet(runs);
        B(button)->SetValue(true);
        QApplication::processEvents();
    }
};

TEST_P(RealEstateSheetKeysTest, TabAndEnterPassOverTheLockedCells)
{
    const RealEstateSheet &s = GetParam();
    const bool royalty = s.kind == RealEstateSheetKind::RoyaltyIncome || s.kind == RealEstateSheetKind::RoyaltyExpense ||
                         s.kind == RealEstateSheetKind::RoyaltyDepletion;
    // The X in [Royalty Income] puts entity 5 in the royalty list, and a Null puts it in the
    // property list. That must agree with the panel TypeInto shows, or the item would not be found
    // there.
    Run(QStringLiteral("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Visited],[Proformaed],[Royalty Income]) "
                       "VALUES ('General',21101,5,True,%1,%2)")
            .arg(s.prior ? QStringLiteral("True") : QStringLiteral("False"),
                 royalty ? QStringLiteral("'X'") : QStringLiteral("Null")));
    // The loop takes a copy of each statement because replace() changes the string and the test's
    // parameter is const.
    for (QString sql : s.rows)
        Run(sql.replace(QLatin1String("{P}"), s.prior ? QLatin1String("True") : QLatin1String("False")));
    Open();

    // The Enter pass works on the sheet as the Tab pass left it. Its amounts differ, 1110 against
    // 110 for instance, so a value that was not overwritten shows up. Descriptions such as "Line"
    // are typed only with Tab and must still be there after Enter.
    TypeInto(s, s.tab);
    EXPECT_EQ(Column(s.stored), s.afterTab);

    TypeInto(s, s.enter);
    EXPECT_EQ(Column(s.stored), s.afterEnter);
}

// The income and expense lines of entity 5, and last year's amount of
// each canned line typed into.
const char *const kAmounts = "SELECT [Group ID] & '|' & [Description] & '|' & [Amount] & '|' & [Prior] FROM [Form 211] "
                             "WHERE [Entity] = 5 AND [Group Name] <> 'General' ORDER BY [Group ID]";
// %1 is the group's name and %2 its number. Of the two fives, the first is the entity and the last
// is the prior-year amount, which must come through both passes unchanged.
const QString kIncomePrior = QStringLiteral("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[X if Inc / Owner occup],"
                                            "[Prior]) VALUES ('%1',%2,5,'X',5)");
// The same group name is used for the royalty's expenses, so one statement serves both expense
// sheets.
const QString kExpensePrior = QStringLiteral("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Prior]) "
                                             "VALUES ('Rental Expenses',%1,5,5)");

// One canned income line (its amount at row 1), the client's own at row 4.
RealEstateSheet IncomeSheet(const char *name, RealEstateSheetKind kind, bool prior, int cannedId, const char *group)
{
    // A run gives the starting row and column, the key, the texts and the cell where it must end.
    // With Tab, 110 goes in at row 1 column 2, then locked rows 2 and 3 are passed, "Line" and 140
    // fill row 4, and the run ends at row 5 column 1. With Enter it stays in column 2, so 1110 and
    // 1140 go to rows 1 and 4 and it ends at row 5 column 2.
    const QString canned = QString::number(cannedId);
    return {name, kind, prior, prior ? QStringList{kIncomePrior.arg(QLatin1String(group)).arg(cannedId)} : QStringList{},
            kAmounts,
            {{1, 2, Qt::Key_Tab, {"110", "Line", "140"}, 5, 1}},
            {{1, 2, Qt::Key_Return, {"1110", "1140"}, 5, 2}},
            {canned + (prior ? "||110|5" : "||110|"), "21117|Line|140|"},
            {canned + (prior ? "||1110|5" : "||1110|"), "21117|Line|1140|"}};
}

// Thirteen canned expense lines (the last two typed into), the client's own at row 16.
RealEstateSheet ExpenseSheet(const char *name, RealEstateSheetKind kind, bool prior)
{
    // The last field of each stored canned line: 5 where a prior-year row was put in, and empty
    // otherwise. The typing starts at row 12, so 120 and 130 go to rows 12 and 13, stored as
    // groups 21114 and 21115. Rows 14 and 15 are passed, and the client's own line is row 16.
    const QString p = prior ? QStringLiteral("5") : QString();
    return {name, kind, prior, prior ? QStringList{kExpensePrior.arg(21114), kExpensePrior.arg(21115)} : QStringList{},
            kAmounts,
            {{12, 2, Qt::Key_Tab, {"120", "130", "Line", "160"}, 17, 1}},
            {{12, 2, Qt::Key_Return, {"1120", "1130", "1160"}, 17, 2}},
            {"21114||120|" + p, "21115||130|" + p, "21117|Line|160|"},
            {"21114||1120|" + p, "21115||1130|" + p, "21117|Line|1160|"}};
}

RealEstateSheet RentalAssets()
{
    // The asset case is shared with other sheets and is made here for parent form 20016 and entity
    // 5, the entity the test inserts. The property itself is not marked as the accountant's, since
    // here it is the asset that comes from the prior year.
    const EngineTest::AssetSheetCase c = EngineTest::PriorYearAssetCase(20016, 5);
    return {"RentalAssets", RealEstateSheetKind::RentalAssets, false, c.rows, c.stored, c.tab, c.enter, c.afterTab,
            c.afterEnter};
}

// Income and expense sheets run with and without prior-year data for a property, and with it for a
// royalty. The depletion sheet is written out because it has no canned lines: 110 goes to last
// year's "Old well" at row 1, and Tab leads straight to row 2 for the new line, with no locked
// rows between.
INSTANTIATE_TEST_SUITE_P(
    EverySheet, RealEstateSheetKeysTest,
    ::testing::Values(
        IncomeSheet("RentIncome", RealEstateSheetKind::RentIncome, false, 21102, "Rental Income"),
        IncomeSheet("RentIncomePriorYear", RealEstateSheetKind::RentIncome, true, 21102, "Rental Income"),
        ExpenseSheet("RentExpense", RealEstateSheetKind::RentExpense, false),
        ExpenseSheet("RentExpensePriorYear", RealEstateSheetKind::RentExpense, true),
        IncomeSheet("RoyaltyIncomePriorYear", RealEstateSheetKind::RoyaltyIncome, true, 21116,
                    "Non-depletable Royalty Income"),
        ExpenseSheet("RoyaltyExpensePriorYear", RealEstateSheetKind::RoyaltyExpense, true),
        // Free lines only: a line of last year's at row 1.
        RealEstateSheet{"RoyaltyDepletionPriorYear", RealEstateSheetKind::RoyaltyDepletion, true,
                        {"INSERT INTO [Form 212] ([Group Name],[Group ID],[Entity],[Name of Person Receiving 1098],"
                         "[Depletable Royalty Income - P],[Proformaed]) VALUES ('Depletion Amounts',21202,5,'Old well',5,True)"},
                        "SELECT [Name of Person Receiving 1098] & '|' & [Depletable Royalty Income] & '|' & "
                        "[Depletable Royalty Income - P] FROM [Form 212] WHERE [Group Name] = 'Depletion Amounts' "
                        "ORDER BY [Name of Person Receiving 1098]",
                        {{1, 2, Qt::Key_Tab, {"110", "Line", "120"}, 3, 1}},
                        {{1, 2, Qt::Key_Return, {"1110", "1120"}, 3, 2}},
                        {"Line|120|", "Old well|110|5"},
                        {"Line|1120|", "Old well|1110|5"}},
        RentalAssets()),
    [](const ::testing::TestParamInfo<RealEstateSheet> &info) { return std::string(info.param.name); });

} // namespace
