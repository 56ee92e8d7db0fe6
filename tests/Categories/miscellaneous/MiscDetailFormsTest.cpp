// The Miscellaneous category's detail forms opened from their buttons as a
// user opens them, and the status each hands back.

#include "tests/Categories/miscellaneous/MiscFormFixture.h"

#include "Categories/miscellaneous/StatePaymentForms.h"
#include "platform/spread/Spread.h"
#include "tests/support/BoxesShown.h"
#include "tests/support/SpreadKeys.h"

#include <QCheckBox>

#include "tests/support/FileBytes.h"
#include "tests/support/ThrowAway.h"

namespace {

using EngineTest::Answer;

// Opens detail forms from their buttons, fills them in, and then compares the button's status with
// the rows left in the database. ShowDetail comes first, because a detail button is used here only
// with its panel shown and its question answered Yes. Press takes the button, the expected form's
// name and a callback that works on the open form; the checks after Press see what closing the
// form left behind. Many tests press the same button again to see stored data come back. Message
// boxes go through the shared script, whose answers are queued before the step that opens the box.
class MiscDetailFormsTest : public MiscFormTest {
protected:
    // The panel of a detail question shown, the question answered Yes.
    void ShowDetail(int panel, const char *gate, const char *question)
    {
        Open();
        // Panels 2 and 6 are reached through a gate question, which is answered before the panel
        // is shown; the tests of panel 5 pass null and skip this.
        if (gate)
            Answer(Get<YesNo>(gate), true);
        ASSERT_TRUE(form->ShowPanel(panel));
        Answer(Get<YesNo>(question), true);
    }
};

TEST_F(MiscDetailFormsTest, ExtensionLeftBlankGoesAndAnAmountWithoutItsDateIsPartial)
{
    ShowDetail(5, nullptr, "oppExtension");
    // Opened and closed with nothing typed, the form must leave neither a status nor an empty
    // Extension row.
    Press("cmdExtension", "frmExtension", [](FormKit::DeclaredDetailForm &detail) { Close(detail); });
    EXPECT_EQ(Status("cmdExtension"), KivControls::Blank);
    EXPECT_TRUE(Column("SELECT [Group Name] FROM [Form 332] WHERE [Group Name] = 'Extension'").isEmpty());

    // The 100 has its date but the 400 has none, and one undated amount is enough for Partial.
    Press("cmdExtension", "frmExtension", [](FormKit::DeclaredDetailForm &detail) {
        In<CurrencyBox>(detail, "sicrAmount(0)")->SetValue(Variant(400));
        In<CurrencyBox>(detail, "sicrAmount(1)")->SetValue(Variant(100));
        In<DateBox>(detail, "sidtDate(1)")->SetValue(Variant(QStringLiteral("04/16/2002")));
        Close(detail);
    });
    EXPECT_EQ(Status("cmdExtension"), KivControls::Partial);
    // Only the missing date is typed this time, so Complete also shows that the 400, the 100 and
    // the second date were kept from the previous closing.
    Press("cmdExtension", "frmExtension", [](FormKit::DeclaredDetailForm &detail) {
        In<DateBox>(detail, "sidtDate(0)")->SetValue(Variant(QStringLiteral("04/15/2002")));
        Close(detail);
    });
    EXPECT_EQ(Status("cmdExtension"), KivControls::Complete);
    EXPECT_EQ(Column("SELECT [Payment 1] & '/' & [Payment 2] FROM [Form 332] WHERE [Group Name] = 'Extension'"),
              QStringList{"400/100"});
}

TEST_F(MiscDetailFormsTest, FederalEstimatesShowDueDatesAndGoWhenNoAmountIsGiven)
{
    ShowDetail(5, nullptr, "oppFedEstPayments");
    Press("cmdFedEstPayments", "frmFedEstPayments", [](FormKit::DeclaredDetailForm &detail) {
        // Column 1 holds the label, column 2 the amount and column 3 the date, over 20 rows. The
        // first four rows start with due dates.
        Spread &grid = *static_cast<frmFedEstPayments &>(detail).ss;
        EXPECT_EQ(Cell(grid, 1, 1), QStringLiteral("Payment 1"));
        EXPECT_EQ(Cell(grid, 20, 1), QStringLiteral("Payment 20"));
        EXPECT_EQ(Cell(grid, 1, 3), QStringLiteral("04/16/01"));
        EXPECT_EQ(Cell(grid, 4, 3), QStringLiteral("01/15/02"));
        EXPECT_TRUE(Cell(grid, 1, 2).isEmpty());
        // With no amount in the grid there is nothing to delete, so the button starts disabled
        // even though due dates are showing.
        EXPECT_FALSE(static_cast<frmFedEstPayments &>(detail).cmdRemove->isEnabled());
        Close(detail);
    });
    EXPECT_EQ(Status("cmdFedEstPayments"), KivControls::Blank);
    // The prefilled due dates do not count as data: without an amount no row is kept.
    EXPECT_TRUE(Column("SELECT [Group Name] FROM [Form 332] WHERE [Group Name] = 'Federal Tax Payments'").isEmpty());

    Press("cmdFedEstPayments", "frmFedEstPayments", [](FormKit::DeclaredDetailForm &detail) {
        auto &payments = static_cast<frmFedEstPayments &>(detail);
        SetCell(*payments.ss, 1, 2, QStringLiteral("500"));
        // Row 20 has no due date of its own and none is typed, so this amount is stored undated.
        SetCell(*payments.ss, 20, 2, QStringLiteral("75"));
        payments.chc->setChecked(true);
        Close(detail);
    });
    // Complete although the 75 has no date: here chc is ticked. In the next test, where it is left
    // alone, an undated 700 gives Partial.
    EXPECT_EQ(Status("cmdFedEstPayments"), KivControls::Complete);
    // One database row holds four payments. Grid rows 1 to 4 fill the first; the 75 from grid row
    // 20 becomes [Payment 1] of the second, since the empty rows before it are dropped.
    EXPECT_EQ(Column("SELECT [Payment 1] & '|' & [Date 1] FROM [Form 332] WHERE [Group Name] = 'Federal Tax "
                     "Payments' ORDER BY [Sort ID]"),
              (QStringList{"500|04/16/01", "75|"}));

    // Delete All Entries asks, then leaves the due dates alone.
    Press("cmdFedEstPayments", "frmFedEstPayments", [this](FormKit::DeclaredDetailForm &detail) {
        auto &payments = static_cast<frmFedEstPayments &>(detail);
        // The 75 typed in row 20 returns in row 5, the first place of the second database row.
        EXPECT_EQ(Cell(*payments.ss, 5, 2), QStringLiteral("75"));
        EXPECT_TRUE(payments.chc->isChecked());
        // The answer has to be queued before the click, because the question opens and is answered
        // inside it.
        script.answer(vbYes);
        payments.cmdRemove->click();
        EXPECT_EQ(script.shown().last().text, QStringLiteral("Are you sure you want to remove all entries?"));
        EXPECT_TRUE(Cell(*payments.ss, 5, 2).isEmpty());
        EXPECT_EQ(Cell(*payments.ss, 2, 3), QStringLiteral("06/15/01"));
        EXPECT_FALSE(payments.chc->isChecked());
        Close(detail);
    });
    // With the amounts gone the due dates alone are left, which again means Blank and no stored
    // rows.
    EXPECT_EQ(Status("cmdFedEstPayments"), KivControls::Blank);
    EXPECT_TRUE(Column("SELECT [Group Name] FROM [Form 332] WHERE [Group Name] = 'Federal Tax Payments'").isEmpty());
}

// Payments typed row after row (Down, Tab, a click in another row) are all
// stored after OK.
TEST_F(MiscDetailFormsTest, FederalPaymentsTypedRowAfterRowAreAllStored)
{
    ShowDetail(5, nullptr, "oppFedEstPayments");
    Press("cmdFedEstPayments", "frmFedEstPayments", [](FormKit::DeclaredDetailForm &detail) {
        auto &payments = static_cast<frmFedEstPayments &>(detail);
        Spread &grid = *payments.ss;
        // The keys go through the grid's own editing here, where the test above sets cells
        // directly, so leaving a cell is what must store its text.
        SpreadKeys::TypeAt(grid, 1, 2, QStringLiteral("500"));
        SpreadKeys::Press(grid, Qt::Key_Down);
        EXPECT_EQ(grid.ActiveRow(), 2);
        // The button is enabled as soon as the first amount has been entered, while the form is
        // still open.
        EXPECT_TRUE(payments.cmdRemove->isEnabled());
        SpreadKeys::Type(grid, QStringLiteral("600"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        // Replaces the due date 06/15/01 that row 2 starts with.
        SpreadKeys::Type(grid, QStringLiteral("07/02/01"));
        SpreadKeys::TypeAt(grid, 5, 2, QStringLiteral("700"));
        // Clicking another row must end the edit in row 5 just as Down and Tab do, or the 700
        // would be lost.
        SpreadKeys::Click(grid, 6, 2);
        EXPECT_EQ(Cell(grid, 1, 2), QStringLiteral("500"));
        EXPECT_EQ(Cell(grid, 2, 3), QStringLiteral("07/02/01"));
        Close(detail);
    });
    // Rows 1 and 2 have dates, but the 700 in row 5 has none, so the status is Partial.
    EXPECT_EQ(Status("cmdFedEstPayments"), KivControls::Partial);
    EXPECT_EQ(Column("SELECT [Payment 1] & '|' & [Payment 2] & '|' & [Date 2] FROM [Form 332] WHERE [Group Name] = "
                     "'Federal Tax Payments' ORDER BY [Sort ID]"),
              (QStringList{"500|600|07/02/01", "700||"}));
}

// Dates typed as digits fill the date cell's places; a date that is none is
// refused once, and the keys typed next go into the refused cell and the rows
// after it.
TEST_F(MiscDetailFormsTest, FederalPaymentDatesTypedAsDigitsAreTaken)
{
    ShowDetail(5, nullptr, "oppFedEstPayments");
    Press("cmdFedEstPayments", "frmFedEstPayments", [this](FormKit::DeclaredDetailForm &detail) {
        Spread &grid = *static_cast<frmFedEstPayments &>(detail).ss;
        SpreadKeys::TypeAt(grid, 1, 2, QStringLiteral("100"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        // Eight digits are read as month, day and four-digit year: 04132001 shows as 04/13/01. The
        // next row takes six digits, 061401, which become 06/14/01.
        SpreadKeys::Type(grid, QStringLiteral("04132001"));
        SpreadKeys::Press(grid, Qt::Key_Down);
        SpreadKeys::Type(grid, QStringLiteral("061401"));
        SpreadKeys::Press(grid, Qt::Key_Down);
        // Boxes are counted from here, so the checks below tell one refusal from a repeated one.
        const qsizetype before = script.shown().size();
        script.answer(vbOK);
        // 02/30/2001 has the right number of digits but is no calendar day, so it is the date
        // itself that is refused.
        SpreadKeys::Type(grid, QStringLiteral("02302001"));
        SpreadKeys::Press(grid, Qt::Key_Down);
        // Stops the callback if the number of boxes is wrong, since the next line reads the last
        // box shown.
        ASSERT_EQ(script.shown().size(), before + 1);
        EXPECT_EQ(script.shown().last().text, QStringLiteral("'02302001' is not a valid date."));
        EXPECT_EQ(grid.ActiveRow(), 3);
        // Typed without selecting the cell again: the digits must replace the refused text, not be
        // added to it.
        SpreadKeys::Type(grid, QStringLiteral("09172001"));
        SpreadKeys::Press(grid, Qt::Key_Down);
        SpreadKeys::Type(grid, QStringLiteral("01152002"));
        SpreadKeys::Press(grid, Qt::Key_Down);
        EXPECT_EQ(script.shown().size(), before + 1);
        EXPECT_EQ(Cell(grid, 1, 3), QStringLiteral("04/13/01"));
        EXPECT_EQ(Cell(grid, 4, 3), QStringLiteral("01/15/02"));
        Close(detail);
    });
    // The four dates share one database row, and dates 2 to 4 are stored though their payments
    // have no amount; the 100 in row 1 is what keeps the row.
    EXPECT_EQ(Column("SELECT [Date 1] & '|' & [Date 2] & '|' & [Date 3] & '|' & [Date 4] FROM [Form 332] WHERE "
                     "[Group Name] = 'Federal Tax Payments' ORDER BY [Sort ID]"),
              QStringList{"04/13/01|06/14/01|09/17/01|01/15/02"});
}

// The four quarterly payments as a personal-finance program exports them.
TEST_F(MiscDetailFormsTest, ImportedFederalPaymentsShowWithTheirDates)
{
    // A short header, then one record per payment. The records differ only in date and amount, and
    // the amounts are negative with a thousands comma.
    QByteArray txf = "V042\r\nAHome finance 2001\r\nD02/10/2002\r\n^\r\n";
    for (const char *payment : {"D04/16/2001\r\n$-1,200.00", "D06/15/2001\r\n$-1,200.00", "D09/17/2001\r\n$-1,250.00",
                                "D01/15/2002\r\n$-1,250.00"})
        txf += QByteArray("TD\r\nN521\r\nC1\r\nL1\r\n") + payment + "\r\n^\r\n";
    const QString file = TempFolder() + "/estimates.txf";
    ::Write(file, txf);
    // The fixture's client is closed before the import, and ShowDetail then opens the form on what
    // the import brought in.
    store->FileClose(false);
    ASSERT_TRUE(store->ImportTXF(file));
    ShowDetail(5, nullptr, "oppFedEstPayments");
    Press("cmdFedEstPayments", "frmFedEstPayments", [](FormKit::DeclaredDetailForm &detail) {
        Spread &grid = *static_cast<frmFedEstPayments &>(detail).ss;
        QStringList shown;
        // Rows are picked by amount, not by date, because the first four rows can show a due date
        // with no payment.
        for (int row = 1; row <= 20; ++row)
            if (!Cell(grid, row, 2).isEmpty())
                shown << Cell(grid, row, 2) + " " + Cell(grid, row, 3);
        EXPECT_EQ(shown.size(), 4);
        // Looks for month and day only, so the check does not depend on how the year is shown.
        EXPECT_TRUE(shown.join("|").contains("06/15/")) << shown.join("|").toStdString();
        EXPECT_TRUE(shown.join("|").contains("01/15/")) << shown.join("|").toStdString();
        static_cast<frmFedEstPayments &>(detail).CancelButton()->click();
    });
}

TEST_F(MiscDetailFormsTest, GamblingPayorsAreMadeOnOpeningAndAnEmptyOneGoes)
{
    ShowDetail(6, "oppOthIncome", "oppGambling");
    Press("cmdGambling", "frmGambling", [](FormKit::DeclaredDetailForm &detail) {
        // Opening the form has already made one payor for the user to fill in; closing it
        // untouched must take that row away again.
        FormKit::RepeatedList *payors = detail.List(QStringLiteral("rpt"));
        ASSERT_EQ(payors->Count(), 1);
        EXPECT_EQ(payors->Combo()->List(0), QStringLiteral("Payor 1"));
        EXPECT_FALSE(In<QComboBox>(detail, "cmbTSJGamblingInc")->isVisibleTo(&detail)); // single client
        Close(detail);
    });
    EXPECT_EQ(Status("cmdGambling"), KivControls::Blank);
    EXPECT_TRUE(Column("SELECT [Group Name] FROM [Form 356]").isEmpty());

    // Two payors count as data even with the second one empty.
    Press("cmdGambling", "frmGambling", [](FormKit::DeclaredDetailForm &detail) {
        Type(In(detail, "txtPayorGamblingWinnings"), "Casino");
        In<CurrencyBox>(detail, "sicrGrossWinnings")->SetValue(Variant(1200));
        // Setting the button's value to true works as a press and adds the second payor, which
        // stays empty.
        In<PicCommand>(detail, "cmdAdd")->SetValue(true);
        Close(detail);
    });
    EXPECT_EQ(Status("cmdGambling"), KivControls::Partial);
    // The bare slash is the empty second payor, stored with neither a name nor winnings.
    EXPECT_EQ(Column("SELECT [Payer] & '/' & [Gross Winnings] FROM [Form 356] ORDER BY [Sort ID]"),
              (QStringList{"Casino/1200", "/"}));
}

TEST_F(MiscDetailFormsTest, UnemploymentWithholdingCodeFollowsTheWithholdingBoxes)
{
    ShowDetail(6, "oppOthIncome", "oppUnemploymt");
    Press("cmdUnemploymt", "frmUnemploy", [](FormKit::DeclaredDetailForm &detail) {
        // Qt delivers focus changes only in the active window, and the withholding code is worked
        // out when a box loses focus.
        QApplication::setActiveWindow(&detail);
        Type(In(detail, "txtPayor"), "State of Ohio");
        auto *federal = In<CurrencyBox>(detail, "sicrFedWH");
        federal->setFocus();
        // The value is set while the box has the focus, and moving to the payor's name then
        // triggers the update: 12.5 of federal withholding gives code 3.
        federal->SetValue(Variant(12.5));
        In(detail, "txtPayor")->setFocus();
        EXPECT_EQ(In<QLineEdit>(detail, "hdntxtWithholdingCode")->text(), QStringLiteral("3"));
        federal->setFocus();
        // A zero counts as no withholding, so leaving the box must clear the code and not keep the
        // earlier 3.
        federal->SetValue(Variant(0));
        In(detail, "txtPayor")->setFocus();
        EXPECT_TRUE(In<QLineEdit>(detail, "hdntxtWithholdingCode")->text().isEmpty());
        Close(detail);
    });
    // The payor's name alone is enough to keep the row, as Partial and with an empty code.
    EXPECT_EQ(Status("cmdUnemploymt"), KivControls::Partial);
    EXPECT_EQ(Column("SELECT [Nature and Source] & '/' & [Fed and State W/H Code] FROM [Form 291] WHERE [Group Name] "
                     "= 'Unemployment'"),
              QStringList{"State of Ohio/"});
}

// Closed untouched, a payor goes unless it is pro forma with a prior-year
// amount, 0 counting too.
TEST_F(MiscDetailFormsTest, UnemploymentPayorWithAPriorYearAmountIsKeptWhenClosedUntouched)
{
    // A prior amount of 0 and a null one differ: with pro forma True the 0 keeps the row and the
    // null loses it. With pro forma False even 2500 does not keep it.
    const struct {
        const char *prior;
        const char *proForma;
        int status;
        QStringList left;
    } cases[] = {
        {"0", "True", KivControls::Partial, {"0"}},
        {"2500", "True", KivControls::Partial, {"2500"}},
        {"2500", "False", KivControls::Blank, {}},
        {"Null", "True", KivControls::Blank, {}},
    };
    ShowDetail(6, "oppOthIncome", "oppUnemploymt");
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.prior) + " pro forma " + c.proForma);
        // Clears what the case before left, so that each case starts with exactly one payor.
        Run("DELETE * FROM [Form 291] WHERE [Group Name] = 'Unemployment'");
        // The values go in without quotes, so the text Null becomes an SQL null and True a logical
        // value.
        Run(QStringLiteral("INSERT INTO [Form 291] ([Group Name],[UnEmploymt Repaid - P],[Proformaed]) "
                           "VALUES ('Unemployment',%1,%2)")
                .arg(QLatin1String(c.prior), QLatin1String(c.proForma)));
        Press("cmdUnemploymt", "frmUnemploy", [](FormKit::DeclaredDetailForm &detail) { Close(detail); });
        EXPECT_EQ(Status("cmdUnemploymt"), c.status);
        EXPECT_EQ(Column("SELECT [UnEmploymt Repaid - P] FROM [Form 291] WHERE [Group Name] = 'Unemployment'"), c.left);
    }
}

TEST_F(MiscDetailFormsTest, EducationPersonsAreKeptAndTheLastRemovedAnswersTheQuestionNo)
{
    store->SetFilingStatus(2);
    store->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    store->SetSpName(QStringLiteral("Bob"));
    // Gives the person list a dependent, who is expected ahead of the taxpayer: Cy at 0 and Ann at
    // 1.
    Run("INSERT INTO [Form 101] ([Group Name],[First Name],[Dependent Number]) VALUES ('Dependents','Cy',1)");
    ShowDetail(2, "oppOtherExp", "oppEducation");
    Press("cmdEducation", "frmEduCred", [](FormKit::DeclaredDetailForm &detail) {
        auto *person = In<QComboBox>(detail, "cmbPerson");
        ASSERT_EQ(person->count(), 4);
        EXPECT_EQ(person->itemText(0), QStringLiteral("Cy"));
        EXPECT_EQ(person->itemText(1), QStringLiteral("Ann"));
        person->setCurrentIndex(1);
        // Setting the index from code does not emit activated, the signal Qt sends for a user's
        // choice, so the test sends it itself.
        emit person->activated(1);
        In<CurrencyBox>(detail, "Expense")->SetValue(Variant(900));
        // A second, empty person: the list still holds data, nothing goes.
        In<PicCommand>(detail, "cmdAdd")->SetValue(true);
        Close(detail);
    });
    EXPECT_NE(Status("cmdEducation"), KivControls::Blank);
    // The taxpayer is stored as T in both columns without a dependent number; the second line is
    // the empty person, kept because the first one holds data.
    EXPECT_EQ(Column("SELECT [TSJ] & '/' & [Print TSJ] & '/' & [Dependent Number] FROM [Form 324] ORDER BY [Sort ID]"),
              (QStringList{"T/T/", "//"}));

    Press("cmdEducation", "frmEduCred", [this](FormKit::DeclaredDetailForm &detail) {
        // The person last shown comes back; the first is the taxpayer again.
        auto *list = detail.List(QStringLiteral("rpt"));
        EXPECT_EQ(list->Combo()->ListIndex(), 1);
        list->Combo()->SetListIndex(0);
        EXPECT_EQ(In<QComboBox>(detail, "cmbPerson")->currentIndex(), 1);
        // Two answers are queued, one for each of the two removals that follow.
        script.answer(vbYes);
        script.answer(vbYes);
        In<PicCommand>(detail, "cmdRemove")->SetValue(true);
        // The form can close by itself once the list is empty, so the second press is made only
        // while it is still on screen. The callback never closes the form.
        if (detail.isVisible())
            In<PicCommand>(detail, "cmdRemove")->SetValue(true);
    });
    EXPECT_EQ(Status("cmdEducation"), KivControls::Blank);
    // Removing the last person also turns the question on the panel to No, not just the button's
    // status to Blank.
    EXPECT_EQ(Get<YesNo>("oppEducation")->Value(), KivControls::No);
    EXPECT_TRUE(Column("SELECT [Group Name] FROM [Form 324]").isEmpty());
}

TEST_F(MiscDetailFormsTest, AdoptionLeftBlankGoesAndNonDependentsAreNumberedAndChosen)
{
    ShowDetail(2, "oppOtherExp", "oppAdoption");
    Press("cmdAdoption", "frmAdoption", [](FormKit::DeclaredDetailForm &detail) { Close(detail); });
    EXPECT_EQ(Status("cmdAdoption"), KivControls::Blank);
    EXPECT_TRUE(Column("SELECT [Group Name] FROM [Form 323]").isEmpty());

    Press("cmdAdoption", "frmAdoption", [](FormKit::DeclaredDetailForm &adoption) {
        Answer(In<YesNo>(adoption, "oppNonDepend"), true);
        // The handler for the inner form is set before its button is pressed, because the form is
        // opened and worked through within that press.
        EngineTest::WhenShown(QStringLiteral("frmAdoptPer"), [](FormKit::DeclaredDetailForm &persons) {
            Type(In(persons, "txtFirstName"), "Dee");
            In<PicCommand>(persons, "cmdAdd")->SetValue(true);
            Type(In(persons, "txtFirstName"), "Eve");
            Close(persons);
        });
        In<PicCommand>(adoption, "cmdNonDepend")->SetValue(true);
        EngineTest::WhenShown(QStringLiteral("frmAdoptExp"), [](FormKit::DeclaredDetailForm &expenses) {
            auto *person = In<QComboBox>(expenses, "cmbPerson");
            // No dependent exists yet, so the two non-dependents come first and Eve, added second,
            // is at index 1.
            ASSERT_EQ(person->count(), 3);
            EXPECT_EQ(person->itemText(1), QStringLiteral("Eve"));
            person->setCurrentIndex(1);
            emit person->activated(1);
            In<CurrencyBox>(expenses, "sicrEdit1")->SetValue(Variant(5000));
            Close(expenses);
        });
        In<PicCommand>(adoption, "cmdAdoptExp")->SetValue(true);
        Close(adoption);
    });
    EXPECT_NE(Status("cmdAdoption"), KivControls::Blank);
    // Non-dependents are numbered downwards from -1 in the order they were added, which keeps them
    // apart from a dependent's positive number.
    EXPECT_EQ(Column("SELECT [First Name] & '/' & [ND Number] FROM [Form 323] WHERE [Group Name] = 'Non-Dependents' "
                     "ORDER BY [Sort ID]"),
              (QStringList{"Dee/-1", "Eve/-2"}));
    // The expense is tied to Eve by her number -2, and its dependent number stays empty.
    EXPECT_EQ(Column("SELECT [First Name] & '/' & [ND Number] & '/' & [Dependent Number] FROM [Form 323] WHERE "
                     "[Group Name] = 'Adoption Expenses'"),
              QStringList{"Eve/-2/"});

    // Reopened, the expense shows its non-dependent; a dependent chosen then
    // shows instead, though the row keeps its [ND Number].
    Run("INSERT INTO [Form 101] ([Group Name],[First Name],[Dependent Number]) VALUES ('Dependents','Cy',1)");
    // The first pass finds Eve and changes the choice to Cy; the second finds Cy and chooses him
    // again. Cy now heads the list, so index 0 means him in both passes.
    for (const char *shown : {"Eve", "Cy"})
        Press("cmdAdoption", "frmAdoption", [shown](FormKit::DeclaredDetailForm &adoption) {
            EngineTest::WhenShown(QStringLiteral("frmAdoptExp"), [shown](FormKit::DeclaredDetailForm &expenses) {
                auto *person = In<QComboBox>(expenses, "cmbPerson");
                EXPECT_EQ(person->currentText(), QLatin1String(shown));
                EXPECT_EQ(person->itemText(0), QStringLiteral("Cy"));
                person->setCurrentIndex(0);
                emit person->activated(0);
                Close(expenses);
            });
            In<PicCommand>(adoption, "cmdAdoptExp")->SetValue(true);
            Close(adoption);
        });
    // Choosing Cy clears the first name and sets dependent number 1 while -2 stays, so the
    // dependent number has to win when the form is shown again.
    EXPECT_EQ(Column("SELECT [First Name] & '/' & [ND Number] & '/' & [Dependent Number] FROM [Form 323] WHERE "
                     "[Group Name] = 'Adoption Expenses'"),
              QStringList{"/-2/1"});
}

// A date that is none is refused once as the cell is left (Tab, a click in
// another row) and once more by OK, which keeps the form open; the keys
// typed next go into the refused cell, and only the corrected date is
// stored. Cancel after a refusal closes without a word and stores nothing.
TEST_F(MiscDetailFormsTest, ARefusedPaymentDateKeepsTheCursorAndIsNeverStored)
{
    // Month 13 and day 45 cannot be a date. BoxesShownBy gives back the texts of the boxes an
    // action opened, so comparing with a list of one also fails if the refusal is shown twice.
    const QStringList refused{QStringLiteral("'13452001' is not a valid date.")};
    ShowDetail(5, nullptr, "oppFedEstPayments");
    Press("cmdFedEstPayments", "frmFedEstPayments", [&](FormKit::DeclaredDetailForm &detail) {
        Spread &grid = *static_cast<frmFedEstPayments &>(detail).ss;
        // Row 6 has no due date of its own, so the date stored at the end can come only from what
        // is typed here.
        SpreadKeys::TypeAt(grid, 6, 2, QStringLiteral("500"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        SpreadKeys::Type(grid, QStringLiteral("13452001"));
        EXPECT_EQ(BoxesShownBy(script, 1, [&] { SpreadKeys::Press(grid, Qt::Key_Tab); }), refused);
        EXPECT_EQ(grid.ActiveRow(), 6);
        EXPECT_EQ(grid.ActiveCol(), 3);
        EXPECT_EQ(BoxesShownBy(script, 1, [&] { SpreadKeys::Click(grid, 7, 2); }), refused);
        EXPECT_EQ(grid.ActiveRow(), 6);
        EXPECT_EQ(BoxesShownBy(script, 1, [&] { Close(detail); }), refused);
        // The steps below type into this form, so the test stops here if OK closed it in spite of
        // the bad date.
        ASSERT_TRUE(detail.isVisible());
        // Goes straight into the refused cell, with no click first; 02282001 must end as 02/28/01
        // with nothing left of 13452001.
        SpreadKeys::Type(grid, QStringLiteral("02282001"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        EXPECT_EQ(Cell(grid, 6, 3), QStringLiteral("02/28/01"));
        EXPECT_EQ(BoxesShownBy(script, 0, [&] { Close(detail); }), QStringList());
    });
    // Rows below the fourth are stored without the empty rows between them.
    const QString stored = QStringLiteral("SELECT [Payment 1] & '|' & [Date 1] FROM [Form 332] WHERE [Group Name] = "
                                          "'Federal Tax Payments' AND [Payment 1] > 0");
    // The filter on the amount leaves out the first database row, which stands for grid rows 1 to
    // 4 and has no payment. The 500 from row 6 is [Payment 1] of the next one.
    EXPECT_EQ(Column(stored), QStringList{"500|02/28/01"});

    Press("cmdFedEstPayments", "frmFedEstPayments", [&](FormKit::DeclaredDetailForm &detail) {
        Spread &grid = *static_cast<frmFedEstPayments &>(detail).ss;
        // The stored 500 now sits in row 5, so row 6 is free and the 900 is a new payment, not a
        // change to the old one.
        SpreadKeys::TypeAt(grid, 6, 2, QStringLiteral("900"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        SpreadKeys::Type(grid, QStringLiteral("13452001"));
        EXPECT_EQ(BoxesShownBy(script, 1, [&] { SpreadKeys::Press(grid, Qt::Key_Tab); }), refused);
        // The bad date is still in the cell when Cancel is clicked, yet no box may open, unlike
        // with OK above.
        EXPECT_EQ(BoxesShownBy(script, 0,
                               [&] { ThrowingAway([&] { QTest::mouseClick(detail.CancelButton(), Qt::LeftButton); }); }),
                  QStringList());
        EXPECT_FALSE(detail.isVisible());
    });
    // The same single row as before: neither the 900 nor its date was written.
    EXPECT_EQ(Column(stored), QStringList{"500|02/28/01"});
}

// Enter ends an amount's edit and moves to the row below; Right at the end
// of the text moves to the next cell: nothing typed next lands in the
// amount.
TEST_F(MiscDetailFormsTest, KeysAfterAnAmountMoveOnWithoutTouchingIt)
{
    ShowDetail(5, nullptr, "oppFedEstPayments");
    Press("cmdFedEstPayments", "frmFedEstPayments", [](FormKit::DeclaredDetailForm &detail) {
        Spread &grid = *static_cast<frmFedEstPayments &>(detail).ss;
        SpreadKeys::TypeAt(grid, 1, 2, QStringLiteral("48500"));
        SpreadKeys::Press(grid, Qt::Key_Return);
        // Typed with no cell chosen: if Enter had left the edit open, these digits would be added
        // to the 48500 in row 1.
        SpreadKeys::Type(grid, QStringLiteral("1200"));
        // The text cursor is behind the last digit, so Right leaves the cell for the date column
        // instead of moving within 1200.
        SpreadKeys::Press(grid, Qt::Key_Right);
        EXPECT_EQ(grid.ActiveCol(), 3);
        SpreadKeys::Type(grid, QStringLiteral("07022001"));
        SpreadKeys::Press(grid, Qt::Key_Return);
        EXPECT_EQ(grid.ActiveRow(), 3);
        Close(detail);
    });
    // Rows 1 and 2 both belong to the first database row, so one result is expected and no sort
    // order is needed.
    EXPECT_EQ(Column("SELECT [Payment 1] & '|' & [Payment 2] & '|' & [Date 2] FROM [Form 332] WHERE [Group Name] = "
                     "'Federal Tax Payments'"),
              QStringList{"48500|1200|07/02/01"});
}

} // namespace
