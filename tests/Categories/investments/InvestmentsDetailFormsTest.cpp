// The Investments detail forms opened from their buttons as a user opens
// them, and the status each hands back.

#include "tests/Categories/investments/InvestmentsFormFixture.h"
#include "tests/support/DialogScriptGTest.h"

#include "Categories/investments/InvestmentsDataRules.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "platform/spread/Spread.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PrintedPages.h"
#include "tests/support/SpreadKeys.h"
#include "tests/support/X11Keys.h"
#include "tests/Categories/formkit/SheetKeyRuns.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace {

class InvestmentsDetailFormsTest : public InvestmentsFormTest {
protected:
    static void Click(FormKit::DeclaredDetailForm &detail, const char *button)
    {
        detail.ControlAs<QPushButton>(QLatin1String(button))->click();
    }
    // Opens the Series EE form from its button as a client does, typing
    // starting in its first box, and lets `act` drive it.
    void WithSeriesEe(const std::function<void(FormKit::DeclaredDetailForm &)> &act)
    {
        Open();
        UsePanel("oppInterestInc", 1);
        Answer("oppSerEE", true);
        bool shown = false;
        EngineTest::WhenShown(QStringLiteral("frmSerEEBnd"), [&](FormKit::DeclaredDetailForm &detail) {
            shown = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(&detail));
            QWidget *start = detail.Control(QStringLiteral("txtEligNames"));
            EXPECT_TRUE(QTest::qWaitFor([start] { return QApplication::focusWidget() == start; }))
                << "typing starts in "
                << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "nothing");
            act(detail);
        });
        Get<PicCommand>("cmdSerEE")->SetValue(true);
        EXPECT_TRUE(shown);
    }
    static void Type(FormKit::DeclaredDetailForm &detail, const char *box, const QString &text)
    {
        auto *edit = detail.ControlAs<QLineEdit>(QLatin1String(box));
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
};

// A new client's Series EE form starts with its totals row and a first
// person; closed with nothing entered, it leaves no row and a Blank button.
TEST_F(InvestmentsDetailFormsTest, SeriesEeFormClosedBlankLeavesNothing)
{
    Open();
    UsePanel("oppInterestInc", 1);
    Answer("oppSerEE", true);
    EngineTest::WhenShown(QStringLiteral("frmSerEEBnd"), [this](FormKit::DeclaredDetailForm &detail) {
        EXPECT_EQ(detail.List(QStringLiteral("rpt"))->Combo()->List(0), QStringLiteral("Person 1"));
        EXPECT_EQ(Rows("SELECT [Group Name] FROM [Form 156] ORDER BY [Group Name]"),
                  (QStringList{"General Information", "Overall Information"}));
        Click(detail, "cmdClose");
    });
    Get<PicCommand>("cmdSerEE")->SetValue(true);
    EXPECT_TRUE(Rows("SELECT * FROM [Form 156]").isEmpty());
    EXPECT_EQ(Get<PicCommand>("cmdSerEE")->DetailStatus(), KivControls::Blank);

    EngineTest::WhenShown(QStringLiteral("frmSerEEBnd"), [](FormKit::DeclaredDetailForm &detail) {
        Type(detail, "txtEligNames", QStringLiteral("Ann"));
        EXPECT_EQ(detail.List(QStringLiteral("rpt"))->Combo()->List(0), QStringLiteral("Ann"));
        Click(detail, "cmdClose");
    });
    Get<PicCommand>("cmdSerEE")->SetValue(true);
    EXPECT_EQ(Rows("SELECT [Name of Person who Attended Institution] FROM [Form 156] WHERE [Group Name] = "
                   "'General Information'"),
              QStringList{"Ann"});
    EXPECT_EQ(Get<PicCommand>("cmdSerEE")->DetailStatus(), KivControls::Partial);
}

// Removing the only person, typed with its totals, takes the totals row
// with it, clears the button and closes the form.
TEST_F(InvestmentsDetailFormsTest, SeriesEeFormLosingItsOnlyPersonLeavesNothing)
{
    WithSeriesEe([](FormKit::DeclaredDetailForm &detail) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ann"));
        QTest::mouseClick(detail.Control(QStringLiteral("sicrTotalProceeds")), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("500"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        DialogScript script;
        script.answer(vbYes);
        QTest::mouseClick(detail.ControlAs<PicCommand>(QStringLiteral("cmdRemove"))->focusProxy(), Qt::LeftButton);
        EXPECT_EQ(script.shown().value(0).text, "Are you sure you want to remove Ann from the list of Names?");
    });
    EXPECT_EQ(Rows("SELECT [Group Name] FROM [Form 156]"), QStringList());
    EXPECT_EQ(Get<PicCommand>("cmdSerEE")->DetailStatus(), KivControls::Blank);
}

// The total, shared by every person, typed after the persons: each person
// it completes turns Complete at once, in the list and in its row, and so
// does the form, without the client selecting a person again.
TEST_F(InvestmentsDetailFormsTest, SeriesEeTotalTypedLastCompletesEveryPerson)
{
    WithSeriesEe([](FormKit::DeclaredDetailForm &detail) {
        const auto typeInto = [&detail](const char *box, const char *text) {
            QTest::mouseClick(detail.Control(QLatin1String(box)), Qt::LeftButton);
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(text));
        };
        const auto person = [&typeInto](const char *name) {
            typeInto("txtEligNames", name);
            typeInto("txtEligInst", "State College");
            typeInto("txtEligInstAddress", "1 Main St");
            typeInto("txtEligInstCityStZIP", "Dover, DE 19901");
            typeInto("sicrQualExpAmt", "1200");
        };
        person("Ann");
        QTest::mouseClick(detail.ControlAs<PicCommand>(QStringLiteral("cmdAdd"))->focusProxy(), Qt::LeftButton);
        person("Bob");
        typeInto("sicrTotalProceeds", "5000");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ChkCombo *list = detail.List(QStringLiteral("rpt"))->Combo();
        EXPECT_EQ(list->ListIndex(), 1);
        EXPECT_EQ(list->ListCompletionStatus(0), KivControls::Complete);
        EXPECT_EQ(detail.ControlAs<QLineEdit>(QStringLiteral("txtEligNames"))->text(), QStringLiteral("Bob"));
        Click(detail, "cmdClose");
    });
    EXPECT_EQ(Get<PicCommand>("cmdSerEE")->DetailStatus(), KivControls::Complete);
    EXPECT_EQ(Rows("SELECT [Check Mark] FROM [Form 156] WHERE [Group Name] = 'General Information' "
                   "ORDER BY [Name of Person who Attended Institution]"),
              (QStringList{"2", "2"}));
}

// The child's amounts have their prior-year caption pair.
TEST_F(InvestmentsDetailFormsTest, AChildsAmountsHaveTheirPriorYearCaption)
{
    Run("INSERT INTO [Form 101] ([Group Name],[Group ID],[First Name],[Last Name],[SSN],[Dependent Number]) "
        "VALUES ('Dependents',3,'Kim','Lee','123-45-6789',4)");
    Run("INSERT INTO [Form 337] ([Group Name],[Group ID],[Dependent Number],[Gross Dividends - P]) "
        "VALUES ('Form 8814 - Report Childs Int & Div',3371,4,1200)");
    Open();
    UsePanel("oppMinorChild", 7);
    bool shown = false;
    EngineTest::WhenShown(QStringLiteral("frmMinorInvInc"), [&shown](FormKit::DeclaredDetailForm &detail) {
        shown = true;
        auto *caption = detail.findChild<QLabel *>(QStringLiteral("lblPriorYrMinorInvIncAmtlbl"));
        auto *amount = detail.findChild<QLabel *>(QStringLiteral("lblPriorYrMinorInvIncAmt"));
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(caption->text(), QStringLiteral("Prior year amount:"));
        EXPECT_TRUE(caption->isVisible());
        detail.ControlAs<QPushButton>(QStringLiteral("cmdCancel"))->click();
    });
    Get<PicCommand>("cmdMinorInfo")->SetValue(true);
    EXPECT_TRUE(shown);
}

// The three nested forms: an entry gets its own entity, its first account
// belongs to that entity, and the statuses climb back up the chain.
TEST_F(InvestmentsDetailFormsTest, ForeignAccountsChainTheirStatus)
{
    Open();
    UsePanel("oppForeignBnk", 3);
    Answer("oppFinInt25orMore", false);
    Answer("oppForIntoverLimit", true);
    EngineTest::WhenShown(QStringLiteral("frmFBAcctOv"), [this](FormKit::DeclaredDetailForm &entries) {
        EXPECT_EQ(entries.List(QStringLiteral("rpt"))->Combo()->List(0), QStringLiteral("Bank Information 1"));
        // A single client is not asked whose account it is.
        EXPECT_TRUE(entries.Control(QStringLiteral("cmbFBAcctTSJ"))->isHidden());
        EngineTest::WhenShown(QStringLiteral("frmFBAcctIf"), [](FormKit::DeclaredDetailForm &accounts) {
            EXPECT_EQ(accounts.List(QStringLiteral("rpt"))->Combo()->List(0), QStringLiteral("Financial Institution 1"));
            Type(accounts, "txtFinancialAcct", QStringLiteral("Banque de Lyon"));
            auto *type = accounts.ControlAs<QComboBox>(QStringLiteral("cmbFBAcctType"));
            type->setCurrentIndex(2);
            emit type->activated(2);
            EXPECT_FALSE(accounts.Control(QStringLiteral("txtFBAcctDesc"))->isHidden());
            type->setCurrentIndex(0);
            emit type->activated(0);
            EXPECT_TRUE(accounts.Control(QStringLiteral("txtFBAcctDesc"))->isHidden());
            Click(accounts, "cmdClose");
        });
        entries.ControlAs<PicCommand>(QStringLiteral("cmdFinancialInterest"))->SetValue(true);
        EXPECT_EQ(entries.ControlAs<PicCommand>(QStringLiteral("cmdFinancialInterest"))->DetailStatus(),
                  KivControls::Partial);
        Click(entries, "cmdClose");
    });
    Get<PicCommand>("cmdFBAcctOv")->SetValue(true);
    EXPECT_EQ(Get<PicCommand>("cmdFBAcctOv")->DetailStatus(), KivControls::Partial);
    EXPECT_EQ(Rows("SELECT [Group Name],[Entity],[Name of Financial Institution],[Account Type],[Command 1] "
                   "FROM [Form 155] ORDER BY [Group ID]"),
              (QStringList{"General information|1|Null|Null|1",
                           "Information on Financial Accounts|1|Banque de Lyon|1|Null"}));
}

// An imported account naming its owner but not answering whether the client
// had a financial interest in it: the account is someone else's (No) and
// its owner details hold data; an account without an owner stays unanswered.
TEST_F(InvestmentsDetailFormsTest, AnAccountsOwnerWithoutAnAnswerAnswersNoAndMarksTheOwnerDetails)
{
    Run("INSERT INTO [Form 155] ([Group Name],[Group ID],[Entity],[Flag]) VALUES ('General information',1551,1,True)");
    Run("INSERT INTO [Form 155] ([Group Name],[Group ID],[Entity],[Name of Financial Institution],[Country],[Flag]) "
        "VALUES ('Information on Financial Accounts',1552,1,'Banque de Lyon','France',True)");
    Run("INSERT INTO [Form 155] ([Group Name],[Group ID],[Entity],[Name of Financial Institution],[Flag]) "
        "VALUES ('Information on Financial Accounts',1552,1,'Post Bank',True)");
    Open();
    UsePanel("oppForeignBnk", 3);
    Answer("oppFinInt25orMore", false);
    Answer("oppForIntoverLimit", true);
    QStringList seen;
    EngineTest::WhenShown(QStringLiteral("frmFBAcctOv"), [&seen](FormKit::DeclaredDetailForm &entries) {
        EngineTest::WhenShown(QStringLiteral("frmFBAcctIf"), [&seen](FormKit::DeclaredDetailForm &accounts) {
            const auto look = [&] {
                seen << QStringLiteral("%1 %2 %3 %4")
                            .arg(accounts.List(QStringLiteral("rpt"))->Combo()->Text())
                            .arg(accounts.ControlAs<YesNo>(QStringLiteral("oppFinancialInterest"))->Value())
                            .arg(accounts.ControlAs<PicCommand>(QStringLiteral("cmdFinancialInterest"))->DetailStatus())
                            .arg(accounts.Control(QStringLiteral("cmdFinancialInterest"))->isVisibleTo(&accounts)
                                     ? "shown"
                                     : "hidden");
            };
            look();
            QTest::keyClick(accounts.List(QStringLiteral("rpt"))->Combo(), Qt::Key_Down);
            look();
            Click(accounts, "cmdClose");
        });
        QTest::mouseClick(entries.ControlAs<PicCommand>(QStringLiteral("cmdFinancialInterest"))->focusProxy(),
                          Qt::LeftButton);
        Click(entries, "cmdClose");
    });
    QTest::mouseClick(Get<PicCommand>("cmdFBAcctOv")->focusProxy(), Qt::LeftButton);
    EXPECT_EQ(seen, (QStringList{"Banque de Lyon 2 1 shown", "Post Bank 0 0 hidden"}));
    EXPECT_EQ(Rows("SELECT [Name of Financial Institution] & '|' & [X If Filer Has Financial Interest in Acct] & '|' & "
                   "[Command 2] FROM [Form 155] WHERE [Group Name] = 'Information on Financial Accounts' ORDER BY [Sort ID]"),
              (QStringList{"Banque de Lyon| |1", "Post Bank||0"}));
}

// A single client's entry asks whether the account was jointly owned; one
// with every shown box filled is Complete: the joint owner's boxes, hidden
// while the answer is No, do not count.
TEST_F(InvestmentsDetailFormsTest, AnEntryWithEveryShownBoxFilledIsComplete)
{
    Open();
    UsePanel("oppForeignBnk", 3);
    Answer("oppFinInt25orMore", false);
    Answer("oppForIntoverLimit", true);
    EngineTest::WhenShown(QStringLiteral("frmFBAcctOv"), [](FormKit::DeclaredDetailForm &entry) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&entry));
        EXPECT_EQ(entry.Label(QStringLiteral("oppJointOwnerSpouse"))->text(),
                  QStringLiteral("Was this account jointly owned?"));
        Type(entry, "txtPersonMaintAcct", QStringLiteral("Lyon savings"));
        EngineTest::Answer(entry.ControlAs<YesNo>(QStringLiteral("oppJointOwnerSpouse")), false);
        EXPECT_TRUE(entry.Control(QStringLiteral("txtLNameJointOwner"))->isHidden() ||
                    !entry.Control(QStringLiteral("txtLNameJointOwner"))->isVisibleTo(&entry));
        entry.ControlAs<PicCommand>(QStringLiteral("cmdFinancialInterest"))->SetDetailStatus(KivControls::Complete);
        Click(entry, "cmdClose");
    });
    Get<PicCommand>("cmdFBAcctOv")->SetValue(true);
    EXPECT_EQ(Get<PicCommand>("cmdFBAcctOv")->DetailStatus(), KivControls::Complete);
}

// Each account's owner prints its "Check if complete" as the client left
// it, typed as a client does (a click on the owner button, the box ticked
// with Space, OK, the account form and the entry closed): ticked, its mark;
// left unticked, nothing.
TEST_F(InvestmentsDetailFormsTest, EachOwnerPrintsItsCheckIfComplete)
{
    Open();
    UsePanel("oppForeignBnk", 3);
    Answer("oppFinInt25orMore", false);
    Answer("oppForIntoverLimit", true);
    const auto owner = [](FormKit::DeclaredDetailForm &accounts, const char *bank, const char *name, bool ticked) {
        Type(accounts, "txtFinancialAcct", QLatin1String(bank));
        EngineTest::Answer(accounts.ControlAs<YesNo>(QStringLiteral("oppFinancialInterest")), false);
        EngineTest::WhenShown(QStringLiteral("frmFBAcctOw"), [name, ticked](FormKit::DeclaredDetailForm &detail) {
            Type(detail, "txtLNameJointOwner", QLatin1String(name));
            if (ticked) {
                auto *box = detail.Control(QStringLiteral("chc1FBAcctOw"));
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Space);
            }
            Click(detail, "cmdOK");
        });
        QTest::mouseClick(accounts.ControlAs<PicCommand>(QStringLiteral("cmdFinancialInterest"))->focusProxy(),
                          Qt::LeftButton);
    };
    EngineTest::WhenShown(QStringLiteral("frmFBAcctOv"), [&owner](FormKit::DeclaredDetailForm &entries) {
        EngineTest::WhenShown(QStringLiteral("frmFBAcctIf"), [&owner](FormKit::DeclaredDetailForm &accounts) {
            owner(accounts, "Bank of Montreal", "Roy", false);
            QTest::mouseClick(accounts.ControlAs<PicCommand>(QStringLiteral("cmdAdd"))->focusProxy(), Qt::LeftButton);
            owner(accounts, "Royal Bank", "Hale", true);
            Click(accounts, "cmdClose");
        });
        QTest::mouseClick(entries.ControlAs<PicCommand>(QStringLiteral("cmdFinancialInterest"))->focusProxy(),
                          Qt::LeftButton);
        Click(entries, "cmdClose");
    });
    QTest::mouseClick(Get<PicCommand>("cmdFBAcctOv")->focusProxy(), Qt::LeftButton);
    EXPECT_EQ(Rows("SELECT [Name of Financial Institution] & '|' & [Last Name or Organization Name] & '|' & "
                   "[Check If Complete] FROM [Form 155] WHERE [Group Name] = 'Information on Financial Accounts' "
                   "ORDER BY [Sort ID]"),
              (QStringList{QStringLiteral("Bank of Montreal|Roy|0"), QStringLiteral("Royal Bank|Hale|1")}));

    form->UpdateData(true);
    const QStringList pages = PrintedPageTexts(store->GetDatabase(), store.get(), QStringLiteral("Investments\t"));
    QStringList owners;
    for (const QString &page : pages)
        if (page.contains(QLatin1String("Account Owner Information")))
            owners << page;
    ASSERT_EQ(owners.size(), 2) << pages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(owners[0].contains(QLatin1String("Roy")) && !owners[0].contains(QLatin1String("Check if complete")))
        << owners[0].toStdString();
    EXPECT_TRUE(owners[1].contains(QLatin1String("Hale")) && owners[1].contains(QLatin1String("Check if complete X")))
        << owners[1].toStdString();
}

// Stock and bond sales are entered on their sheet: the panel's Details
// button opens it, and a sale entered there is kept.
// The sale sheet takes the keyboard as it opens, in its first cell: sales
// typed row after row (Tab across, Down to the next row) are kept, printed
// and written to the accountant's recall file.
TEST_F(InvestmentsDetailFormsTest, StockSalesAreTypedOnTheirSheetPrintedAndRecalled)
{
    StartRootObject(); // the spreadsheet dialog
    Open();
    UsePanel("oppStocksBnd", 5);
    auto *details = Get<PicCommand>("cmdStockBondSec");
    EXPECT_TRUE(details->isEnabled());
    bool seen = false;
    EngineTest::WhenSheetShown([&seen](frmGenericSS &sheet) {
        seen = true;
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Stocks, Bonds, and Securities Information"));
        ASSERT_TRUE(X11Keys::WaitForKeyboard(&sheet));
        QWidget *focused = QApplication::focusWidget();
        ASSERT_TRUE(focused && (focused == sheet.ss || sheet.ss->isAncestorOf(focused)));
        EXPECT_EQ(sheet.ss->ActiveRow(), 1);
        EXPECT_EQ(sheet.ss->ActiveCol(), 1);
        const QStringList rows[] = {{"100 sh Acme", "01052001", "06302001", "1500", "1200"},
                                    {"50 sh Zeta", "02012001", "07152001", "800", "650"}};
        for (const QStringList &row : rows) {
            for (const QString &cell : row) {
                SpreadKeys::Type(*sheet.ss, cell);
                SpreadKeys::Press(*sheet.ss, Qt::Key_Tab);
            }
            SpreadKeys::Press(*sheet.ss, Qt::Key_Down);
            for (int c = 0; c < row.size(); ++c)
                SpreadKeys::Press(*sheet.ss, Qt::Key_Left);
        }
        QTest::mouseClick(sheet.cmdOK, Qt::LeftButton);
        if (sheet.isVisible()) {
            ADD_FAILURE() << "the sheet stays open";
            sheet.cmdCancel->click();
        }
    });
    details->SetValue(true);
    EXPECT_TRUE(seen);
    EXPECT_NE(details->DetailStatus(), KivControls::Blank);
    EXPECT_EQ(Rows("SELECT [Description],[Date Aquired],[Date Sold],[Gross Sales Price],[Cost or Other Basis] FROM "
                   "[Form 191] WHERE [Group Name] = 'Stocks, Bonds Sales' ORDER BY [Description]"),
              (QStringList{"100 sh Acme|01/05/01|06/30/01|1500|1200", "50 sh Zeta|02/01/01|07/15/01|800|650"}));

    form->UpdateData(true);
    const QString printed = PrintedPageTexts(store->GetDatabase(), store.get(), QStringLiteral("Investments\t")).join(' ');
    for (const char *word : {"Acme", "Zeta", "1,500", "650"})
        EXPECT_TRUE(printed.contains(QLatin1String(word))) << word << " not in " << printed.toStdString();
    ASSERT_TRUE(store->WriteRecallFile(TempFolder(), QStringLiteral("t1i"), false));
    const QString recall = QString::fromLatin1(::Bytes(RecallFile(QStringLiteral("t1i"))));
    for (const char *text : {"100 sh Acme", "50 sh Zeta", "1500", "650"})
        EXPECT_TRUE(recall.contains(QLatin1String(text))) << text << " not in " << recall.toStdString();
}

// One Esc after a refused date puts back that cell only: the sheet stays
// with every row typed in it (a second Esc would cancel), and OK keeps them.
TEST_F(InvestmentsDetailFormsTest, EscAfterARefusedDateKeepsTheSheetAndItsRows)
{
    StartRootObject(); // the spreadsheet dialog
    Open();
    UsePanel("oppStocksBnd", 5);
    DialogScript script;
    EngineTest::WhenSheetShown([&script](frmGenericSS &sheet) {
        ASSERT_TRUE(X11Keys::WaitForKeyboard(&sheet));
        Spread &grid = *sheet.ss;
        for (const char *cell : {"100 sh Acme", "01052001", "06302001", "1500", "1200"}) {
            SpreadKeys::Type(grid, QString::fromLatin1(cell));
            SpreadKeys::Press(grid, Qt::Key_Tab);
        }
        SpreadKeys::Click(grid, 2, 1);
        SpreadKeys::Type(grid, QStringLiteral("50 sh Zeta"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        SpreadKeys::Type(grid, QStringLiteral("13452001"));
        script.answer(vbOK);
        SpreadKeys::Press(grid, Qt::Key_Tab);
        ASSERT_EQ(script.shown().size(), 1);
        SpreadKeys::Press(grid, Qt::Key_Escape);
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_EQ(grid.ActiveRow(), 2);
        EXPECT_EQ(grid.ActiveCol(), 2);
        SpreadKeys::Type(grid, QStringLiteral("02012001"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        QTest::mouseClick(sheet.cmdOK, Qt::LeftButton);
        if (sheet.isVisible()) {
            ADD_FAILURE() << "the sheet stays open";
            sheet.cmdCancel->click();
        }
    });
    Get<PicCommand>("cmdStockBondSec")->SetValue(true);
    EXPECT_EQ(script.shown().size(), 1);
    EXPECT_EQ(Rows("SELECT [Description],[Date Aquired],[Date Sold],[Gross Sales Price] FROM [Form 191] WHERE "
                   "[Group Name] = 'Stocks, Bonds Sales' ORDER BY [Description]"),
              (QStringList{"100 sh Acme|01/05/01|06/30/01|1500", "50 sh Zeta|02/01/01|Null|Null"}));
}

// The expense sheets with the accountant's data: a locked prior-year column
// after the amount. Tab from a line's amount goes on to the next line's
// description, Enter down the amounts stays in the column; each value is
// stored on the line typed for it, last year's amount is kept and no locked
// cell takes a key.
struct InvestmentSheet {
    const char *name;
    const char *button;
    const char *row;    // last year's line, "Broker" with 5
    const char *stored; // description|amount|prior of the sheet's lines
};

void PrintTo(const InvestmentSheet &sheet, std::ostream *out) { *out << sheet.name; }

class InvestmentSheetKeysTest : public InvestmentsFormTest, public ::testing::WithParamInterface<InvestmentSheet> {};

TEST_P(InvestmentSheetKeysTest, TabAndEnterPassOverThePriorYearColumn)
{
    const InvestmentSheet &s = GetParam();
    Run(QLatin1String(s.row));
    Investments::PreAnswer(*store); // marks the sheet as holding last year's lines
    StartRootObject();               // the spreadsheet dialog
    Open();
    UsePanel("oppInvestInt", 4);

    EngineTest::TypeIntoSheet({{1, 2, Qt::Key_Tab, {"110", "Line", "120"}, 3, 1}});
    Get<PicCommand>(s.button)->SetValue(true);
    EXPECT_EQ(Rows(QLatin1String(s.stored)), (QStringList{"Broker|110|5", "Line|120|Null"}));

    EngineTest::TypeIntoSheet({{1, 2, Qt::Key_Return, {"1110", "1120"}, 3, 2}});
    Get<PicCommand>(s.button)->SetValue(true);
    EXPECT_EQ(Rows(QLatin1String(s.stored)), (QStringList{"Broker|1110|5", "Line|1120|Null"}));
}

INSTANTIATE_TEST_SUITE_P(
    EverySheet, InvestmentSheetKeysTest,
    ::testing::Values(
        InvestmentSheet{"InterestExpense", "cmdInvIntExpense",
                        "INSERT INTO [Form 132] ([Group Name],[Group ID],[Description/Name],[Prior]) "
                        "VALUES ('Investment & Interest',1324,'Broker',5)",
                        "SELECT [Description/Name],[Amount],[Prior] FROM [Form 132] ORDER BY [Description/Name]"},
        InvestmentSheet{"Expense", "cmdInvExpenseInfo",
                        "INSERT INTO [Form 133] ([Group Name],[Group ID],[Description],[Prior],[X Code]) "
                        "VALUES ('Misc Deductions',1335,'Broker',5,'X')",
                        "SELECT [Description],[Amount],[Prior] FROM [Form 133] WHERE [X Code] = 'X' ORDER BY [Description]"}),
    [](const ::testing::TestParamInfo<InvestmentSheet> &info) { return std::string(info.param.name); });

// The estates and trusts sheet: a K-1 from the prior year keeps its name,
// identification number and state locked, so only its "finalized" mark takes
// typing. Tab from the row above goes to that mark and on past its state to
// the next row; Enter down the identification numbers passes over its
// locked one. Each value is stored in its row and column, the prior-year
// row keeps what it had, and no locked cell takes a key.
TEST_F(InvestmentsDetailFormsTest, AK1FromThePriorYearTakesTypingOnlyInItsFinalizedMark)
{
    Run("INSERT INTO [K-1 Junior] ([Code],[Name of Passthrough Entity],[Proformaed]) VALUES ('E','Own Trust',False)");
    Run("INSERT INTO [K-1 Junior] ([Code],[Name of Passthrough Entity],[Employer ID Number],[State],[Proformaed]) "
        "VALUES ('E','Old Trust','11-1111111','OH',True)");
    StartRootObject(); // the spreadsheet dialog
    Open();
    UsePanel("oppPartnerships", 6);
    Answer("oppEstatesTrusts", true);
    const QString stored = QStringLiteral("SELECT [Name of Passthrough Entity],[Employer ID Number],"
                                          "[X If 100% Disposition],[State] FROM [K-1 Junior] WHERE [Code] = 'E' "
                                          "ORDER BY [Name of Passthrough Entity]");

    // Own Trust's mark, its state left as it is, Old Trust's mark, a new trust.
    EngineTest::TypeIntoSheet({{1, 3, Qt::Key_Tab, {"X", "", "X", "New Trust"}, 3, 2}});
    Get<PicCommand>("cmdEstateTrust")->SetValue(true);
    EXPECT_EQ(Rows(stored), (QStringList{"New Trust|Null|Null|", "Old Trust|11-1111111|X|OH", "Own Trust|Null|X|"}));

    EngineTest::TypeIntoSheet({{1, 2, Qt::Key_Return, {"221234567", "339876543"}, 4, 2}});
    Get<PicCommand>("cmdEstateTrust")->SetValue(true);
    EXPECT_EQ(Rows(stored), (QStringList{"New Trust|33-9876543|Null|", "Old Trust|11-1111111|X|OH",
                                         "Own Trust|22-1234567|X|"}));
}

// The partnership sheet's "'X' if Finalized" mark takes X and Space when
// Tab brought the cursor there out of the identification number just
// typed, and keeps it as Tab or Enter leaves.
TEST_F(InvestmentsDetailFormsTest, AK1sFinalizedMarkTakesXAndSpaceAfterTab)
{
    StartRootObject(); // the spreadsheet dialog
    Open();
    UsePanel("oppPartnerships", 6);
    Answer("oppPartnership", true);
    EngineTest::WhenSheetShown([](frmGenericSS &sheet) {
        Spread &grid = *sheet.ss;
        const struct {
            const char *name, *id, *mark;
            Qt::Key leave;
        } rows[] = {{"Third LP", "331111111", "X", Qt::Key_Tab}, {"Fourth LP", "332222222", " ", Qt::Key_Return}};
        for (int r = 0; r < 2; ++r) {
            SpreadKeys::TypeAt(grid, r + 1, 1, QLatin1String(rows[r].name));
            SpreadKeys::Press(grid, Qt::Key_Tab);
            SpreadKeys::Type(grid, QLatin1String(rows[r].id));
            SpreadKeys::Press(grid, Qt::Key_Tab);
            EXPECT_EQ(grid.ActiveCol(), 3);
            SpreadKeys::Type(grid, QLatin1String(rows[r].mark));
            SpreadKeys::Press(grid, rows[r].leave);
        }
        sheet.cmdOK->click();
    });
    Get<PicCommand>("cmdPartnerships")->SetValue(true);
    EXPECT_EQ(Rows("SELECT [Name of Passthrough Entity],[Employer ID Number],[X If 100% Disposition] FROM "
                   "[K-1 Junior] WHERE [Code] = 'P' ORDER BY [Name of Passthrough Entity]"),
              (QStringList{"Fourth LP|33-2222222|X", "Third LP|33-1111111|X"}));
}

} // namespace
