// A Miscellaneous client filled through its forms as a user fills it, then
// printed as the print dialog prints it: every page the client filled, with
// its values readable and codes as their texts.

#include "tests/Categories/miscellaneous/MiscFormFixture.h"

#include "Categories/miscellaneous/StatePaymentForms.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "platform/spread/Spread.h"
#include "tests/support/PrintedPages.h"
#include "tests/support/SpreadKeys.h"
#include "tests/support/TestProgramFolder.h"

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>

namespace {

using EngineTest::Answer;

// Adds picking from lists and printing to the form fixture. The tests fill the form, save it and
// then compare the text of the printed pages.
class MiscPrintTest : public MiscFormTest {
protected:
    // Chooses the entry of a list that shows `text`, as a click on it does.
    static void Choose(QComboBox *combo, const QString &text)
    {
        ASSERT_NE(combo, nullptr);
        // Part of an entry's text is enough, and the first entry containing it wins, so `text`
        // must be specific to one entry.
        const int index = combo->findText(text, Qt::MatchContains);
        ASSERT_GE(index, 0) << text.toStdString();
        // Taking the focus ends the edit of the box left behind. activated is emitted by hand
        // because setCurrentIndex does not emit it.
        combo->setFocus();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    // The sections printed to PDF; the text of each page after the cover.
    QStringList PrintedPages(const QString &sections)
    {
        // Each section name in `sections` is followed by a tab, the last one too, as in
        // "Miscellaneous\tStates\t".
        return PrintedPageTexts(store->GetDatabase(), store.get(), sections);
    }
};

TEST_F(MiscPrintTest, AFilledClientPrintsEveryPageItFilled)
{
    // A married couple in Ohio with a son, as the Personal form keeps them.
    Run("UPDATE [Form 101] SET [First Name] = 'Ann', [Last Name] = 'Lee', [Filing Status] = '2' "
        "WHERE [Group Name] = 'Taxpayer'");
    Run("INSERT INTO [Form 101] ([Group Name],[First Name],[Last Name]) VALUES ('Spouse','Bob','Lee')");
    // The dependent is what puts "Cy" into the person lists of the education and adoption forms
    // below.
    Run("INSERT INTO [Form 101] ([Group Name],[First Name],[Dependent Number]) VALUES ('Dependents','Cy',1)");
    // Status, names and home state are set on the store as well as in the rows above, and before
    // Open, so that the form loads with the couple known. The lists then offer Ann, Bob and Joint.
    store->SetFilingStatus(2);
    store->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    store->SetSpName(QStringLiteral("Bob"), QStringLiteral("Lee"));
    store->SetHomeState(QStringLiteral("OH"));
    // A state the add dialog put in the state list.
    Run("INSERT INTO [State Tax Info] ([State Name],[State Code],[Flag]) VALUES ('Ohio','OH',True)");
    Open();
    // These answers make the optional panels available. Panels 5 and 8 are shown further down
    // without a question of their own here.
    for (const char *gate : {"oppStateTax", "oppOtherExp", "oppAlimonyPd", "oppAlimonyRec", "oppDirectDeposit", "oppOthIncome"})
        Answer(Get<YesNo>(gate), true);

    ASSERT_TRUE(form->ShowPanel(1));
    // Picked by the list's text. The year is stored as two digits, yet the page below is expected
    // to print 2000 in full.
    Choose(Get<QComboBox>("cmbYearOfRefund"), QStringLiteral("2000"));
    Choose(Get<QComboBox>("cmbStateStRefund"), QStringLiteral("Ohio"));
    Choose(Get<QComboBox>("cmbTSJStRefund"), QStringLiteral("Bob"));
    Get<CurrencyBox>("sicrStateRefund")->SetValue(Variant(310));

    ASSERT_TRUE(form->ShowPanel(2));
    // The Yes comes before the press, as it would for a user: the button belongs to the question.
    Answer(Get<YesNo>("oppEducation"), true);
    // In, Choose and Close are static, so the callback needs no capture of the fixture. It must
    // end by closing the form, because the press waits for that.
    Press("cmdEducation", "frmEduCred", [](FormKit::DeclaredDetailForm &detail) {
        Choose(In<QComboBox>(detail, "cmbPerson"), QStringLiteral("Cy"));
        Choose(In<QComboBox>(detail, "cmbCreditCode"), QStringLiteral("Hope credit"));
        In<CurrencyBox>(detail, "Expense")->SetValue(Variant(2100));
        Close(detail);
    });
    Answer(Get<YesNo>("oppAdoption"), true);
    Press("cmdAdoption", "frmAdoption", [](FormKit::DeclaredDetailForm &adoption) {
        Choose(In<QComboBox>(adoption, "cmbTSJ"), QStringLiteral("Joint"));
        In<CurrencyBox>(adoption, "sicrCarry")->SetValue(Variant(1500));
        // An explicit No, so that the printed page can be checked for "dependent? No".
        Answer(In<YesNo>(adoption, "oppNonDepend"), false);
        // The expenses form opens from within the adoption form, so its callback is queued here,
        // ahead of the press that shows it.
        EngineTest::WhenShown(QStringLiteral("frmAdoptExp"), [](FormKit::DeclaredDetailForm &expenses) {
            Choose(In<QComboBox>(expenses, "cmbPerson"), QStringLiteral("Cy"));
            Choose(In<QComboBox>(expenses, "cmbEligCode"), QStringLiteral("Foreign child"));
            Choose(In<QComboBox>(expenses, "cmbAdoptCode"), QStringLiteral("Successful adoption"));
            In<CurrencyBox>(expenses, "sicrEdit1")->SetValue(Variant(5400));
            Close(expenses);
        });
        In<PicCommand>(adoption, "cmdAdoptExp")->SetValue(true);
        // Reached only after the inner form has closed and its press has returned.
        Close(adoption);
    });

    ASSERT_TRUE(form->ShowPanel(3));
    // Name, city, state and ZIP go into separate boxes; the printed page is checked for each of
    // them and for the amount with its thousands separator.
    Type(Get("txtAliSpouseNamePd"), "Smith");
    Type(Get("txtCityStZIPResAliPaid"), "Springfield");
    Choose(Get<QComboBox>("cmbAliResStatePd"), QStringLiteral("Illinois"));
    Type(Get("txtZIPCode"), "62701");
    Get<CurrencyBox>("sicr1996AliAmountPd")->SetValue(Variant(6000));

    ASSERT_TRUE(form->ShowPanel(4));
    Type(Get("txtAliSpouseNameRec"), "Jones");
    Get<CurrencyBox>("sicr1996AliAmountRec")->SetValue(Variant(4800));

    ASSERT_TRUE(form->ShowPanel(5));
    Answer(Get<YesNo>("oppFedEstPayments"), true);
    Press("cmdFedEstPayments", "frmFedEstPayments", [](FormKit::DeclaredDetailForm &detail) {
        // The callback waits for the form of this name, which is what makes the cast right; the
        // grid `ss` is a member of the concrete class.
        auto &payments = static_cast<frmFedEstPayments &>(detail);
        // Column 2 holds the amounts, one row for each payment. The dates are left alone, and the
        // page is expected to show the form's own 04/16/2001 and 06/15/2001.
        SetCell(*payments.ss, 1, 2, QStringLiteral("1200"));
        SetCell(*payments.ss, 2, 2, QStringLiteral("1250"));
        Close(detail);
    });
    Answer(Get<YesNo>("oppExtension"), true);
    Press("cmdExtension", "frmExtension", [](FormKit::DeclaredDetailForm &detail) {
        // The number in brackets is part of the control's name. Index 0 is the Form 4868 payment
        // and index 1 the Form 2688 one.
        In<CurrencyBox>(detail, "sicrAmount(0)")->SetValue(Variant(400));
        In<DateBox>(detail, "sidtDate(0)")->SetValue(Variant(QStringLiteral("04/15/2002")));
        Close(detail);
    });

    Answer(Get<YesNo>("oppStateTaxInfo"), true);
    // With Ohio already in the state list the press leads straight to this form; with an empty
    // list the add dialog would come first.
    Press("cmdStateTaxInfo", "frmStateTaxInfo", [](FormKit::DeclaredDetailForm &states) {
        Answer(In<YesNo>(states, "oppEstPayments"), true);
        // Two further forms open from this one in turn. Each callback is queued just before its
        // own press, so the estimates are closed before the extension is waited for.
        EngineTest::WhenShown(QStringLiteral("frmStateEst"), [](FormKit::DeclaredDetailForm &detail) {
            auto &estimates = static_cast<frmStateEst &>(detail);
            SetCell(*estimates.ss, 1, 2, QStringLiteral("650"));
            SetCell(*estimates.ss, 2, 2, QStringLiteral("675"));
            Close(detail);
        });
        In<PicCommand>(states, "cmdEstPayments")->SetValue(true);
        Answer(In<YesNo>(states, "oppExtension"), true);
        EngineTest::WhenShown(QStringLiteral("frmStateExtension"), [](FormKit::DeclaredDetailForm &detail) {
            In<CurrencyBox>(detail, "sicrAmount(0)")->SetValue(Variant(150));
            In<DateBox>(detail, "sidtDate(0)")->SetValue(Variant(QStringLiteral("04/15/2002")));
            Close(detail);
        });
        In<PicCommand>(states, "cmdExtension")->SetValue(true);
        // Closed last, when both inner forms have returned.
        Close(states);
    });

    ASSERT_TRUE(form->ShowPanel(6));
    Answer(Get<YesNo>("oppGambling"), true);
    // The gambling and unemployment forms each open from a Yes on the other income panel and print
    // on pages of their own, apart from the panel's page.
    Press("cmdGambling", "frmGambling", [](FormKit::DeclaredDetailForm &detail) {
        Type(In(detail, "txtPayorGamblingWinnings"), "Riverboat Casino");
        Choose(In<QComboBox>(detail, "cmbTSJGamblingInc"), QStringLiteral("Ann"));
        In<CurrencyBox>(detail, "sicrGrossWinnings")->SetValue(Variant(1800));
        Close(detail);
    });
    Answer(Get<YesNo>("oppUnemploymt"), true);
    Press("cmdUnemploymt", "frmUnemploy", [](FormKit::DeclaredDetailForm &detail) {
        Type(In(detail, "txtPayor"), "State of Ohio");
        In<CurrencyBox>(detail, "sicrTotalUnemp")->SetValue(Variant(3300));
        Close(detail);
    });

    ASSERT_TRUE(form->ShowPanel(7));
    Type(Get("txtNameofFinancialInstitution"), "First Bank");
    Type(Get("sitxDepositorAccountNumber"), "12345678");
    // Yes here means a savings account, as the printed question below shows.
    Answer(Get<YesNo>("oppTypeOfAcct"), true);

    ASSERT_TRUE(form->ShowPanel(8));
    Answer(Get<YesNo>("oppAddQuestGift"), true);
    // Answered No rather than left alone, because only an answered question is expected to appear
    // with its answer.
    Answer(Get<YesNo>("oppAddQuestBartering"), false);

    // Stores what is still only in the form's controls; the pages are printed from the database.
    form->UpdateData(true);
    const QStringList pages = PrintedPages(QStringLiteral("Miscellaneous\tStates\t"));
    // Each page by its title, with values as the user gave them.
    const std::vector<std::pair<const char *, QStringList>> expected{
        {"Miscellaneous - General Information", {"Did you pay alimony in 2001? Yes", "other income in 2001? Yes"}},
        {"Miscellaneous - State Income Tax Refunds", {"received: 2000", "received: Ohio", "by: Bob", "amount: 310"}},
        {"Miscellaneous - Other Expenses", {"adoption expenses? Yes", "Learning)? Yes"}},
        {"Adoption General Information", {"expenses: Joint", "2000: 1,500", "dependent? No"}},
        {"Adoption Expenses", {"persons: Cy", "Foreign child", "Successful adoption", "2001: 5,400"}},
        {"Education Expenses", {"persons: Cy", "Hope credit", "2,100"}},
        {"Miscellaneous - Alimony Paid", {"Smith", "Springfield", "Illinois", "62701", "6,000"}},
        {"Miscellaneous - Alimony Received", {"Jones", "4,800"}},
        {"Miscellaneous - Tax Payment Information", {"state tax returns? Yes"}},
        {"Miscellaneous - Federal Estimated Tax Payments", {"Payment 1 Payment 2 1,200 1,250", "04/16/2001 06/15/2001"}},
        {"Form 4868 and Form 2688 Information", {"4868: 400 Date paid: 04/15/2002"}},
        {"Miscellaneous - Other Income", {"gambling? Yes"}},
        {"Unemployment Compensation Information", {"State of Ohio", "3,300"}},
        {"Gambling Income Information", {"Riverboat Casino", "by: Ann", "1,800"}},
        {"Miscellaneous - Direct Deposit Information", {"First Bank", "12345678", "savings account? Yes"}},
        {"Miscellaneous - Additional Questions", {"the year? Yes", "transactions? No"}},
        {"States - Ohio", {"Amount paid: 150 Date paid: 04/15/2002", "650 04/16/2001", "675 06/15/2001"}},
    };
    // Starts below the first page index, so a first title on page 0 passes the order check.
    int previous = -1;
    for (const auto &[title, values] : expected) {
        int at = -1;
        // Stops at the first page that contains the title.
        for (int p = 0; p < pages.size() && at < 0; ++p)
            if (pages[p].contains(QLatin1String(title)))
                at = p;
        // Must end the test, since -1 would be used as an index into `pages` below.
        ASSERT_GE(at, 0) << title << " is missing:\n" << pages.join(QLatin1Char('\n')).toStdString();
        // Strictly greater: every title has to be on a later page than the one before it, so two
        // of them sharing a page would fail too.
        EXPECT_GT(at, previous) << title << " out of order";
        previous = at;
        // The values are looked for on the title's own page only, so a value printed on a wrong
        // page does not count.
        for (const QString &value : values)
            EXPECT_TRUE(pages[at].contains(value)) << title << ": " << value.toStdString() << "\n" << pages[at].toStdString();
    }
}

// A married couple's Kentucky estimates typed in the grid print whole, as
// the grid shows them: each payment with the taxpayer's (or joint) amount
// and the spouse's.
TEST_F(MiscPrintTest, StateEstimatesPrintTheSpousesAndJointPayments)
{
    Run("UPDATE [Form 101] SET [First Name] = 'Ann', [Last Name] = 'Lee', [Filing Status] = '2' "
        "WHERE [Group Name] = 'Taxpayer'");
    Run("INSERT INTO [Form 101] ([Group Name],[First Name],[Last Name]) VALUES ('Spouse','Bob','Lee')");
    // The married status is what gives the estimates grid its spouse columns; the names head them.
    store->SetFilingStatus(2);
    store->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    store->SetSpName(QStringLiteral("Bob"), QStringLiteral("Lee"));
    Run("INSERT INTO [State Tax Info] ([State Name],[State Code],[Flag]) VALUES ('Kentucky','KY',True)");
    Open();
    Answer(Get<YesNo>("oppStateTax"), true);
    ASSERT_TRUE(form->ShowPanel(5));
    Answer(Get<YesNo>("oppStateTaxInfo"), true);
    Press("cmdStateTaxInfo", "frmStateTaxInfo", [](FormKit::DeclaredDetailForm &states) {
        Answer(In<YesNo>(states, "oppEstPayments"), true);
        EngineTest::WhenShown(QStringLiteral("frmStateEst"), [](FormKit::DeclaredDetailForm &detail) {
            Spread &grid = *static_cast<frmStateEst &>(detail).ss;
            ASSERT_EQ(grid.MaxCols(), 5); // Ann/Joint, date, Bob, date
            // The keys fill row 1 from column 2: 640, Tab, its date, Tab, then 515 for Bob in
            // column 4. Down keeps that column, so 535 lands in row 2.
            SpreadKeys::TypeAt(grid, 1, 2, QStringLiteral("640"));
            SpreadKeys::Press(grid, Qt::Key_Tab);
            // Typed with a two-digit year; the page is expected to show 04/17/2001.
            SpreadKeys::Type(grid, QStringLiteral("04/17/01"));
            SpreadKeys::Press(grid, Qt::Key_Tab);
            SpreadKeys::Type(grid, QStringLiteral("515"));
            SpreadKeys::Press(grid, Qt::Key_Down);
            SpreadKeys::Type(grid, QStringLiteral("535"));
            // Goes back to the taxpayer's column for the third payment, leaving row 2 without an
            // amount of Ann's.
            SpreadKeys::Click(grid, 3, 2);
            SpreadKeys::Type(grid, QStringLiteral("660"));
            // Ends the edit of the last cell before the form is closed.
            SpreadKeys::Press(grid, Qt::Key_Tab);
            Close(detail);
        });
        In<PicCommand>(states, "cmdEstPayments")->SetValue(true);
        Close(states);
    });
    form->UpdateData(true);

    const QStringList pages = PrintedPages(QStringLiteral("Miscellaneous\t"));
    QStringList kentucky;
    for (const QString &page : pages)
        if (page.contains(QLatin1String("State Estimates")) && page.contains(QLatin1String("Kentucky")))
            kentucky << page;
    // One page exactly: estimates split over two pages, or printed twice, would fail here.
    ASSERT_EQ(kentucky.size(), 1) << pages.join(QLatin1Char('\n')).toStdString();
    // As the grid showed them: a line a payment, the taxpayer's column under
    // the name and "/Joint", the spouse's under the spouse's name.
    for (const char *printed : {"Payment 1 Payment 2 Payment 3", "Ann/Joint Date 640 04/17/2001", "660",
                                "Bob Date 515 04/16/2001 535 06/15/2001"})
        EXPECT_TRUE(kentucky[0].contains(QLatin1String(printed))) << printed << "\n" << kentucky[0].toStdString();
    // No joint column of its own in Kentucky: nothing of it prints.
    EXPECT_EQ(kentucky[0].count(QLatin1String("Joint")), kentucky[0].count(QLatin1String("Ann/Joint")))
        << kentucky[0].toStdString();
    EXPECT_FALSE(kentucky[0].contains(QLatin1String("estimated tax payment"))) << kentucky[0].toStdString();
}

// Amounts are whole dollars in every amount cell and box: 300.5, 99.99 and
// 0.49 typed by keys show, are stored and print as 301, 100 and 0 (a grid
// shows and keeps a zero amount as blank, which prints nothing), whether
// typed in a declared grid (the federal and the state estimates), a sheet
// (other income) or a box (the extension).
TEST_F(MiscPrintTest, AmountsAreWholeDollarsOnScreenInTheFileAndOnPaper)
{
    // A single taxpayer this time, so each estimates grid has one amount column to type into,
    // column 2.
    Run("UPDATE [Form 101] SET [First Name] = 'Ann', [Last Name] = 'Lee', [State] = 'IL' "
        "WHERE [Group Name] = 'Taxpayer'");
    store->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    store->SetHomeState(QStringLiteral("IL"));
    Run("INSERT INTO [State Tax Info] ([State Name],[State Code],[Flag]) VALUES ('Illinois','IL',True)");
    StartRootObject(); // the sheets' dialog
    Open();
    Answer(Get<YesNo>("oppOthIncome"), true);
    // One amount at the half, one just below the next dollar and one that rounds to nothing.
    const QStringList typed{"300.5", "99.99", "0.49"};
    // Typed down the amount column, Enter after each; what the cells show.
    auto typeDown = [&typed](Spread &grid, int col) {
        QStringList shown;
        // Starts in row 1; Enter then moves down a row, so the amounts land in rows 1 to 3 without
        // further clicks.
        SpreadKeys::Click(grid, 1, col);
        for (const QString &amount : typed) {
            SpreadKeys::Type(grid, amount);
            SpreadKeys::Press(grid, Qt::Key_Return);
        }
        // Read back only after the last Enter, when no cell is still being edited.
        for (int row = 1; row <= typed.size(); ++row)
            shown << Cell(grid, row, col);
        return shown;
    };
    // The third entry is blank because a grid shows a zero amount as an empty cell.
    const QStringList whole{"301", "100", ""};
    // Filled by the callbacks and compared after the last form has closed. Capturing it by
    // reference works because each press returns only when its callback is done.
    std::vector<std::pair<const char *, QStringList>> screens;

    ASSERT_TRUE(form->ShowPanel(5));
    Answer(Get<YesNo>("oppFedEstPayments"), true);
    Press("cmdFedEstPayments", "frmFedEstPayments", [&](FormKit::DeclaredDetailForm &detail) {
        // The cells are read inside typeDown, while the grid still exists, and the form is closed
        // afterwards.
        screens.push_back({"federal estimates", typeDown(*static_cast<frmFedEstPayments &>(detail).ss, 2)});
        Close(detail);
    });
    Answer(Get<YesNo>("oppExtension"), true);
    Press("cmdExtension", "frmExtension", [&](FormKit::DeclaredDetailForm &detail) {
        QApplication::setActiveWindow(&detail); // the keys go to the form, as a window manager lets them
        QStringList shown;
        // There are two boxes here, so only 300.5 and 0.49 are typed: the half and the zero.
        for (const auto &[box, amount] : {std::pair{"sicrAmount(0)", typed[0]}, std::pair{"sicrAmount(1)", typed[2]}}) {
            // The keys go to the line edit inside the currency box, since Type accepts nothing but
            // a QLineEdit.
            Type(In<CurrencyBox>(detail, box)->EditTextBox(), amount);
            // Tab leaves the box, so the text read next is what it shows after the edit has ended.
            QTest::keyClick(In<CurrencyBox>(detail, box)->EditTextBox(), Qt::Key_Tab);
            shown << In<CurrencyBox>(detail, box)->Text();
        }
        screens.push_back({"extension", shown});
        In<DateBox>(detail, "sidtDate(0)")->SetValue(Variant(QStringLiteral("04/15/2002")));
        In<DateBox>(detail, "sidtDate(1)")->SetValue(Variant(QStringLiteral("04/15/2002")));
        Close(detail);
    });
    Answer(Get<YesNo>("oppStateTaxInfo"), true);
    Press("cmdStateTaxInfo", "frmStateTaxInfo", [&](FormKit::DeclaredDetailForm &states) {
        Answer(In<YesNo>(states, "oppEstPayments"), true);
        // Opened from within the state form, so it is queued before the press two steps below.
        EngineTest::WhenShown(QStringLiteral("frmStateEst"), [&](FormKit::DeclaredDetailForm &detail) {
            screens.push_back({"state estimates", typeDown(*static_cast<frmStateEst &>(detail).ss, 2)});
            Close(detail);
        });
        In<PicCommand>(states, "cmdEstPayments")->SetValue(true);
        Close(states);
    });
    ASSERT_TRUE(form->ShowPanel(6));
    Answer(Get<YesNo>("oppOtherIncome"), true);
    // The sheet has a waiting helper of its own because it is a frmGenericSS and not one of the
    // declared detail forms.
    EngineTest::WhenSheetShown([&](frmGenericSS &sheet) {
        Spread &grid = *sheet.ss;
        SpreadKeys::Click(grid, 1, 1);
        for (const char *source : {"Prize", "Award", "Rebate"}) {
            SpreadKeys::Type(grid, QLatin1String(source));
            SpreadKeys::Press(grid, Qt::Key_Tab);
            // ActiveRow counts from 1 and `typed` from 0: Prize in row 1 takes 300.5, Award 99.99
            // and Rebate 0.49. The Tab after the amount goes on to the next row's first column.
            SpreadKeys::Type(grid, typed[grid.ActiveRow() - 1]);
            SpreadKeys::Press(grid, Qt::Key_Tab);
        }
        QStringList shown;
        for (int row = 1; row <= typed.size(); ++row)
            shown << Cell(grid, row, 2);
        screens.push_back({"other income", shown});
        // OK keeps the lines; it also closes the sheet and so lets the press below return.
        sheet.cmdOK->click();
    });
    Get<PicCommand>("cmdOtherIncome")->SetValue(true);
    // Saves before the tables are queried and the pages printed.
    form->UpdateData(true);

    // The boxes differ from the grids twice over: they hold two amounts, and a zero shows as "0"
    // instead of a blank.
    for (const auto &[kind, shown] : screens)
        EXPECT_EQ(shown, (std::string(kind) == "extension" ? QStringList{"301", "0"} : whole)) << kind;
    // The third payment was rounded to zero in a grid and is stored as no amount, which leaves the
    // text ending in "|".
    EXPECT_EQ(Column("SELECT [Payment 1] & '|' & [Payment 2] & '|' & [Payment 3] FROM [Form 332] "
                     "WHERE [Group Name] = 'Federal Tax Payments'"),
              QStringList{"301|100|"});
    // A box, unlike a grid, stores its zero as 0.
    EXPECT_EQ(Column("SELECT [Payment 1] & '|' & [Payment 2] FROM [Form 332] WHERE [Group Name] = 'Extension'"),
              QStringList{"301|0"});
    // The filter drops payments without an amount, and the rounded 0.49 is among them, so two rows
    // remain.
    EXPECT_EQ(Column("SELECT [Amount - T] FROM [State Estimated Payments] WHERE [Amount - T] IS NOT NULL"),
              (QStringList{"301", "100"}));
    // Sorted by name and not by row: Award with 100 comes before Prize with 301, and Rebate has no
    // amount.
    EXPECT_EQ(Column("SELECT [Nature and Source] & '|' & [Amount] FROM [Form 291] "
                     "WHERE [Group Name] = 'Other Income and Adjustments' ORDER BY [Nature and Source]"),
              (QStringList{"Award|100", "Prize|301", "Rebate|"}));

    const QStringList pages = PrintedPages(QStringLiteral("Miscellaneous\tStates\t"));
    // Each text spans neighbouring values, so a stray amount between them would break the match.
    // In the last one the names print first, then 301 and 100, and the word straight after 100
    // shows that the third amount printed nothing.
    const std::vector<std::pair<const char *, const char *>> printed{
        {"Miscellaneous - Federal Estimated Tax Payments", "Payment 1 Payment 2 Amount 301 100 Date 04/16/2001"},
        {"Form 4868 and Form 2688 Information", "4868: 301 Date paid: 04/15/2002 Amount paid using Form 2688: 0"},
        {"States - Illinois", "301 04/16/2001 100 06/15/2001"},
        {"Other Miscellaneous Income", "Prize Award Rebate 301 100 Miscellaneous"},
    };
    for (const auto &[title, words] : printed) {
        // Takes the first page with the title, wherever it stands; the order of pages is not
        // checked here.
        const auto page = std::find_if(pages.begin(), pages.end(),
                                       [title](const QString &text) { return text.contains(QLatin1String(title)); });
        // Ends the test before the iterator is used when no page matched.
        ASSERT_NE(page, pages.end()) << title << " is missing:\n" << pages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(page->contains(QLatin1String(words))) << title << ": " << words << "\n" << page->toStdString();
        // None of the typed forms may survive on paper. ".49" is searched without its zero so that
        // both ways of writing it are caught.
        EXPECT_FALSE(page->contains(QLatin1String("300.5")) || page->contains(QLatin1String(".49")) ||
                     page->contains(QLatin1String("99.99")))
            << page->toStdString();
    }
}

// A state added and left unanswered prints nothing, not even its name: of
// Arizona, California and Idaho added through the add dialog, Arizona alone
// answered, only Arizona's block prints.
TEST_F(MiscPrintTest, AStateLeftUnansweredPrintsNoHeading)
{
    // No state is stored beforehand, so the press further down brings up the add dialog first.
    Open();
    ASSERT_TRUE(form->ShowPanel(5));
    Answer(Get<YesNo>("oppStateTaxInfo"), true);
    // Only queued here; it runs during the press of the state button below.
    WhenAdding([](frmStateAdd &dialog) {
        // Drops any selection the dialog starts with, so that exactly the three states are added.
        dialog.lstStates->clearSelection();
        for (const char *name : {"Arizona", "California", "Idaho"})
            dialog.lstStates->findItems(QLatin1String(name), Qt::MatchExactly).value(0)->setSelected(true);
        // Clicking OK leads on to the state form, so its callback has to be waiting before the
        // click.
        EngineTest::WhenShown(QStringLiteral("frmStateTaxInfo"), [](FormKit::DeclaredDetailForm &states) {
            FormKit::RepeatedList *list = states.List(QStringLiteral("rpt"));
            // Makes sure the answer goes to Arizona, the state shown first, and that the other two
            // stay untouched.
            ASSERT_EQ(list->Combo()->List(list->Combo()->ListIndex()), QStringLiteral("Arizona"));
            // A No is an answer too, and enough for the state's block to print.
            Answer(In<YesNo>(states, "oppEstPayments"), false);
            Close(states);
        });
        dialog.cmdOK->click();
    });
    // Pressed directly instead of through Press, because the dialog shows before the detail form
    // and both callbacks are already arranged.
    Get<PicCommand>("cmdStateTaxInfo")->SetValue(true);
    // All three states are stored, so their absence from the pages below comes from the printing
    // and not from a failed add.
    ASSERT_EQ(Column("SELECT [State Name] FROM [State Tax Info] ORDER BY [State Name]"),
              (QStringList{"Arizona", "California", "Idaho"}));
    form->UpdateData(true);

    const QStringList pages = PrintedPages(QStringLiteral("Miscellaneous\tStates\t"));
    const auto page = std::find_if(pages.begin(), pages.end(), [](const QString &text) {
        return text.contains(QLatin1String("State Tax Payment Information"));
    });
    ASSERT_NE(page, pages.end()) << pages.join(QLatin1Char('\n')).toStdString();
    // The name stands directly before the question, which shows that it heads Arizona's block.
    EXPECT_TRUE(page->contains(QLatin1String("Arizona Did you make any estimated tax payments? No"))) << page->toStdString();
    // Searches all the printed pages, so a name left over in another section would be found as
    // well.
    for (const QString &text : pages)
        EXPECT_FALSE(text.contains(QLatin1String("California")) || text.contains(QLatin1String("Idaho"))) << text.toStdString();
}

} // namespace
