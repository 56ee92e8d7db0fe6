// The interest and dividend grid and its row dialog, as a user drives them.

#include "tests/Categories/investments/InvestmentsFormFixture.h"

#include "Categories/investments/frmAddIntInfo.h"
#include "Categories/investments/frmIntDiv.h"
#include "KivControls/CurrencyBox.h"
#include "platform/spread/Spread.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbFunctions.h"
#include "tests/Categories/formkit/ScreenChecks.h"
#include "tests/support/PrintedPages.h"
#include "tests/support/SpreadCells.h"
#include "tests/support/SpreadKeys.h"
#include "tests/support/ThrowAway.h"
#include "tests/support/ThrowAway.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QComboBox>
#include <QHeaderView>
#include <QStyle>
#include <QTest>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <tuple>

namespace {

class InvestmentsGridTest : public InvestmentsFormTest {
protected:
    // Presses the button that opens the grid and lets `act` work on it.
    void OnGrid(const char *button, const std::function<void(frmIntDiv &)> &act)
    {
        QTimer::singleShot(0, [act] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *grid = qobject_cast<frmIntDiv *>(w); grid && grid->isVisible()) {
                    act(*grid);
                    return;
                }
            ADD_FAILURE() << "no grid";
        });
        emit Get<PicCommand>(button)->Click();
    }

    // PELORY_FORM_SHOTS=<folder> keeps a picture of the window.
    static void Shot(QWidget &window, const QString &name)
    {
        const QString folder = qEnvironmentVariable("PELORY_FORM_SHOTS");
        if (!folder.isEmpty())
            window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // A new file's interest grid, opened from its question answered Yes.
    void OnNewInterestGrid(const std::function<void(frmIntDiv &)> &act)
    {
        Open();
        UsePanel("oppInterestInc", 1);
        Answer("oppIntInc", true);
        OnGrid("cmdIntInc", act);
    }

    // Types a payer's name into the row's first cell and, after Tab, its amount.
    static void TypePayer(Spread &grid, int row, const QString &name, const QString &amount)
    {
        SpreadKeys::TypeAt(grid, row, 1, name);
        SpreadKeys::Press(grid, Qt::Key_Tab);
        SpreadKeys::Type(grid, amount);
    }

    // Clicks the row's button and lets `act` work on the row dialog it opens.
    static void OnRowDetail(Spread &grid, int row, const std::function<void(frmAddIntInfo &)> &act)
    {
        QTimer::singleShot(0, [act] {
            auto *detail = qobject_cast<frmAddIntInfo *>(QApplication::activeModalWidget());
            if (!detail) {
                ADD_FAILURE() << "no row dialog";
                if (QWidget *modal = QApplication::activeModalWidget())
                    modal->close();
                return;
            }
            act(*detail);
        });
        SpreadKeys::Click(grid, row, frmIntDiv::ButtonColumn);
    }

    // Tabs from where the row dialog starts to its box and types `keys` there, then Tab.
    static void TypeInto(frmAddIntInfo &detail, const char *box, const QString &keys)
    {
        detail.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&detail] { return detail.isActiveWindow(); }));
        QWidget *target = detail.Control(QLatin1String(box));
        for (int tabs = 0; tabs < 12 && !target->isAncestorOf(QApplication::focusWidget()) &&
                           target != QApplication::focusWidget();
             ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (!target->isAncestorOf(QApplication::focusWidget()) && target != QApplication::focusWidget()) {
            ADD_FAILURE() << box << " not reached by Tab";
            return;
        }
        QTest::keyClicks(QApplication::focusWidget(), keys);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    static QString CellText(Spread &grid, int row, int col) { return SpreadCellText(grid, row, col); }
    static void SetCell(Spread &grid, int row, int col, const QString &text) { SetSpreadCell(grid, row, col, text); }
};

// A single client's grid: no "Received By" column; the rows of the
// group, typed rows saved on OK, the button's status from what the grid holds.
TEST_F(InvestmentsGridTest, InterestGridLoadsSavesAndHandsBackItsStatus)
{
    Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Source],[Savings/Loans Bank and Other],[Prior],[Detail Status]) "
        "VALUES ('Interest Income',1521,'First Bank',120,100,'1')");
    store->SetMiscEntry("1099-INT Group ID", Variant(1521));
    Open();
    UsePanel("oppInterestInc", 1);
    Answer("oppIntInc", true);
    Get<QCheckBox>("hdnchkIntIncProfmd")->setChecked(true);
    OnGrid("cmdIntInc", [this](frmIntDiv &form) {
        Spread &grid = *form.ssIntDiv;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Interest Income Information"));
        grid.SetCol(22);
        EXPECT_TRUE(grid.ColHidden());
        EXPECT_EQ(CellText(grid, 1, 1), QStringLiteral("First Bank"));
        EXPECT_EQ(CellText(grid, 1, 20), QStringLiteral("1"));
        EXPECT_FALSE(form.lblPriorIntDiv->isHidden());
        EXPECT_EQ(form.lblPriorIntDiv->text(), CellText(grid, 1, 23));
        EXPECT_TRUE(form.cmdDelete->isEnabled());
        Shot(form, QStringLiteral("frmIntDiv"));
        SetCell(grid, 2, 1, QStringLiteral("Credit Union"));
        SetCell(grid, 2, 2, QStringLiteral("30"));
        // The graph counts the row just typed and writes nothing.
        const Investments::IncomeComparison figures = form.Figures();
        EXPECT_EQ(figures.thisYear, CCur(Variant(150)));
        EXPECT_EQ(figures.prior, CCur(Variant(100)));
        EXPECT_TRUE(figures.note.isEmpty());
        EXPECT_EQ(Rows("SELECT [Source] FROM [Form 152] WHERE [Group Name] = 'Interest Income'"),
                  QStringList{"First Bank"});
        form.cmdOK->click();
    });
    EXPECT_EQ(Get<PicCommand>("cmdIntInc")->DetailStatus(), KivControls::Partial);
    EXPECT_TRUE(Get<QCheckBox>("hdnchkIntIncProfmd")->isChecked());
    EXPECT_EQ(Rows("SELECT [Source],[Savings/Loans Bank and Other],[Group ID] FROM [Form 152] WHERE "
                   "[Group Name] = 'Interest Income' ORDER BY [Source]"),
              (QStringList{"Credit Union|30|1521", "First Bank|120|1521"}));
}

// Tab and Enter pass over the "Other Interest Items" button cell: a
// married client's payer typed across its row reaches "Received By", where
// J chooses Joint, and the next Tab the next row; a click or an arrow still
// reaches the button.
TEST_F(InvestmentsGridTest, TabPassesOverTheRowsButtonToReceivedBy)
{
    store->SetFilingStatus(2);
    store->SetMiscEntry("1099-INT Group ID", Variant(1521));
    OnNewInterestGrid([](frmIntDiv &form) {
        Spread &grid = *form.ssIntDiv;
        SpreadKeys::TypeAt(grid, 1, 1, QStringLiteral("Chase Bank"));
        for (const char *amount : {"450", "120", "80"}) {
            SpreadKeys::Press(grid, Qt::Key_Tab);
            SpreadKeys::Type(grid, QLatin1String(amount));
        }
        SpreadKeys::Press(grid, Qt::Key_Tab);
        EXPECT_EQ(grid.ActiveCol(), 22);
        SpreadKeys::Type(grid, QStringLiteral("J"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        EXPECT_EQ(QList<int>({grid.ActiveRow(), grid.ActiveCol()}), QList<int>({2, 1}));
        SpreadKeys::Press(grid, Qt::Key_Up);
        for (int right = 0; right < 4; ++right)
            SpreadKeys::Press(grid, Qt::Key_Right);
        EXPECT_EQ(grid.ActiveCol(), frmIntDiv::ButtonColumn); // the arrows reach it
        SpreadKeys::Press(grid, Qt::Key_Backtab);
        EXPECT_EQ(grid.ActiveCol(), 4);
        form.cmdOK->click();
    });
    EXPECT_EQ(Rows("SELECT [Source],[Savings/Loans Bank and Other],[US Bonds and Obligations],[State NonTaxable],"
                   "[TSJ] FROM [Form 152] WHERE [Group Name] = 'Interest Income'"),
              QStringList{"Chase Bank|450|120|80|J"});
}

// Payers typed row after row, moving by Tab, Down and a click in another
// row, are all stored on OK.
TEST_F(InvestmentsGridTest, PayersTypedRowAfterRowAreAllStored)
{
    OnNewInterestGrid([](frmIntDiv &form) {
        Spread &grid = *form.ssIntDiv;
        EXPECT_FALSE(form.cmdDelete->isEnabled());
        TypePayer(grid, 1, QStringLiteral("First Bank"), QStringLiteral("120"));
        SpreadKeys::Press(grid, Qt::Key_Down);
        EXPECT_EQ(grid.ActiveRow(), 2);
        EXPECT_TRUE(form.cmdDelete->isEnabled());
        TypePayer(grid, 2, QStringLiteral("Credit Union"), QStringLiteral("30"));
        SpreadKeys::Click(grid, 3, 1);
        SpreadKeys::Type(grid, QStringLiteral("Savings"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        SpreadKeys::Type(grid, QStringLiteral("45"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        EXPECT_EQ(CellText(grid, 1, 1), QStringLiteral("First Bank"));
        EXPECT_EQ(CellText(grid, 3, 2), QStringLiteral("45"));
        form.cmdOK->click();
    });
    EXPECT_EQ(Get<PicCommand>("cmdIntInc")->DetailStatus(), KivControls::Partial);
    EXPECT_EQ(Rows("SELECT [Source],[Savings/Loans Bank and Other] FROM [Form 152] WHERE "
                   "[Group Name] = 'Interest Income' ORDER BY [Source]"),
              (QStringList{"Credit Union|30", "First Bank|120", "Savings|45"}));
}

// The foreign income code weighs the tax against the row's amount as a
// number: interest of 1,000 typed in the grid with a tax of 100 gives "3".
TEST_F(InvestmentsGridTest, ForeignIncomeCodeWeighsTheRowsAmountAsANumber)
{
    OnNewInterestGrid([](frmIntDiv &form) {
        Spread &grid = *form.ssIntDiv;
        TypePayer(grid, 1, QStringLiteral("Banque"), QStringLiteral("1000"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        EXPECT_EQ(CellText(grid, 1, 2), QStringLiteral("1,000"));
        OnRowDetail(grid, 1, [](frmAddIntInfo &detail) {
            detail.oppPaidInUSDollars->SetValue(KivControls::Yes);
            detail.sicrAmountofForTaxPdIntUSDollars->SetValue(Variant(100));
            detail.ForeignTaxLeft(detail.sicrAmountofForTaxPdIntUSDollars);
            detail.Ok();
        });
        EXPECT_EQ(CellText(grid, 1, 13), QStringLiteral("3"));
        ThrowingAway([&] { form.cmdCancel->click(); });
    });
}

// A row holding only its withholding, entered in the row's detail, is kept
// on OK, and the button shows the grid holds something.
TEST_F(InvestmentsGridTest, ARowOfWithholdingAloneIsKept)
{
    OnNewInterestGrid([](frmIntDiv &form) {
        OnRowDetail(*form.ssIntDiv, 1, [](frmAddIntInfo &detail) {
            detail.activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([&detail] { return detail.isActiveWindow(); }));
            QTest::mouseClick(detail.sicrFedWH->focusProxy(), Qt::LeftButton);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            detail.OkButton()->click();
        });
        EXPECT_EQ(CellText(*form.ssIntDiv, 1, 17), QStringLiteral("12"));
        form.cmdOK->click();
    });
    EXPECT_EQ(Get<PicCommand>("cmdIntInc")->DetailStatus(), KivControls::Partial);
    EXPECT_EQ(Rows("SELECT [Federal Withholding] FROM [Form 152] WHERE [Group Name] = 'Interest Income'"),
              QStringList{"12"});
}

// Delete All Entries empties the grid and drops the pro forma mark and the
// graph: Cancel then leaves the stored rows and the mark as they were, OK
// writes both.
TEST_F(InvestmentsGridTest, DeleteAllEntriesTakesEffectOnlyOnOk)
{
    Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Source],[Savings/Loans Bank and Other],[Prior]) "
        "VALUES ('Interest Income',1521,'First Bank',120,100)");
    Open();
    UsePanel("oppInterestInc", 1);
    Answer("oppIntInc", true);
    auto *mark = Get<QCheckBox>("hdnchkIntIncProfmd");
    mark->setChecked(true);
    for (QPushButton *frmIntDiv::*close : {&frmIntDiv::cmdCancel, &frmIntDiv::cmdOK}) {
        mainWindow->graphStates.clear();
        OnGrid("cmdIntInc", [this, close](frmIntDiv &form) {
            script.answer(vbYes);
            QTest::mouseClick(form.cmdDelete, Qt::LeftButton);
            EXPECT_EQ(CellText(*form.ssIntDiv, 1, 1), QString());
            EXPECT_FALSE(form.cmdDelete->isEnabled());
            EXPECT_TRUE(form.lblPriorIntDiv->isHidden());
            EXPECT_FALSE(form.Proforma());
            ASSERT_FALSE(mainWindow->graphStates.isEmpty());
            EXPECT_FALSE(mainWindow->graphStates.last());
            ThrowingAway([&] { (form.*close)->click(); });
        });
        const bool cancelled = close == &frmIntDiv::cmdCancel;
        EXPECT_EQ(mark->isChecked(), cancelled);
        EXPECT_EQ(Rows("SELECT [Source] FROM [Form 152] WHERE [Group Name] = 'Interest Income'"),
                  cancelled ? QStringList{"First Bank"} : QStringList());
    }
}

// With prior-year data the grid offers Tools > Graphs while it is open, its
// Tools button shows the Tools menu, and each shown caption fits its column
// drawn bold, as the active column's is.
TEST_F(InvestmentsGridTest, TheGridOffersToolsAndItsGraph)
{
    Open();
    UsePanel("oppInterestInc", 1);
    Answer("oppDivInc", true);
    Get<QCheckBox>("hdnchkDivIncProfmd")->setChecked(true);
    mainWindow->graphStates.clear();
    OnGrid("cmdDivInc", [this](frmIntDiv &form) {
        EXPECT_TRUE(!mainWindow->graphStates.isEmpty() && mainWindow->graphStates.last());
        QTest::mouseClick(form.cmdTools(), Qt::LeftButton);
        EXPECT_TRUE(mainWindow->tools.isVisible());
        mainWindow->tools.close();
        Spread &grid = *form.ssIntDiv;
        QHeaderView *header = grid.horizontalHeader();
        QFont bold = header->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 1; c <= grid.MaxCols(); ++c) {
            if (grid.isColumnHidden(c - 1))
                continue;
            const QString caption = CellText(grid, 0, c);
            const int width = grid.columnWidth(c - 1) - margin;
            for (const QString &word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                EXPECT_LE(metrics.horizontalAdvance(word), width) << caption.toStdString();
            EXPECT_LE(metrics.boundingRect(QRect(0, 0, width, 10000), Qt::AlignCenter | Qt::TextWordWrap, caption).height(),
                      header->height() - margin)
                << caption.toStdString();
        }
        form.cmdOK->click();
    });
    ASSERT_FALSE(mainWindow->graphStates.isEmpty());
    EXPECT_FALSE(mainWindow->graphStates.last());
}

// Twelve rows show without scrolling; eleven with the prior-year amount's
// line below the grid.
TEST_F(InvestmentsGridTest, TwelveRowsShowElevenWithPriorYearData)
{
    const auto rowsShown = [](Spread &grid) {
        int shown = 0;
        for (int r = 0; r < grid.rowCount(); ++r)
            if (grid.rowViewportPosition(r) >= 0 &&
                grid.rowViewportPosition(r) + grid.rowHeight(r) <= grid.viewport()->height())
                ++shown;
        return shown;
    };
    Open();
    UsePanel("oppInterestInc", 1);
    Answer("oppIntInc", true);
    for (bool proforma : {false, true}) {
        Get<QCheckBox>("hdnchkIntIncProfmd")->setChecked(proforma);
        int shown = 0;
        OnGrid("cmdIntInc", [&](frmIntDiv &form) {
            shown = rowsShown(*form.ssIntDiv);
            ThrowingAway([&] { form.cmdCancel->click(); });
        });
        EXPECT_EQ(shown, proforma ? 11 : 12) << "prior-year data " << proforma;
    }
}

TEST_F(InvestmentsGridTest, EmptyGridIsCompleteOnlyWhenTicked)
{
    Open();
    UsePanel("oppInterestInc", 1);
    Answer("oppDivInc", true);
    OnGrid("cmdDivInc", [](frmIntDiv &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dividend Income Information"));
        EXPECT_FALSE(form.cmdDelete->isEnabled());
        EXPECT_TRUE(form.lblPriorIntDiv->isHidden());
        form.cmdOK->click();
    });
    EXPECT_EQ(Get<PicCommand>("cmdDivInc")->DetailStatus(), KivControls::Blank);
    OnGrid("cmdDivInc", [](frmIntDiv &form) {
        form.chc1IntDiv->setChecked(true);
        form.cmdOK->click();
    });
    EXPECT_EQ(Get<PicCommand>("cmdDivInc")->DetailStatus(), KivControls::Complete);
    // Opened again, the grid starts ticked; Cancel changes nothing.
    OnGrid("cmdDivInc", [](frmIntDiv &form) {
        EXPECT_TRUE(form.chc1IntDiv->isChecked());
        ThrowingAway([&] { form.cmdCancel->click(); });
    });
    EXPECT_EQ(Get<PicCommand>("cmdDivInc")->DetailStatus(), KivControls::Complete);
}

// The row dialog: the foreign income code from the tax against the row's
// amount less its special interest, a code that came with the prior year
// kept, and OK writing the row's detail columns.
TEST_F(InvestmentsGridTest, RowDetailWorksOutTheForeignIncomeCodeAndWritesTheRow)
{
    Open();
    Spread grid;
    grid.SetMaxCols(frmIntDiv::ButtonColumn + 4);
    grid.SetMaxRows(2);
    SetCell(grid, 1, 1, QStringLiteral("Banque"));
    SetCell(grid, 1, 2, QStringLiteral("1000"));
    {
        frmAddIntInfo detail(grid, 1, 1);
        EXPECT_EQ(detail.windowTitle(), QStringLiteral("Additional Interest Information for - [Banque]"));
        detail.oppPaidInUSDollars->SetValue(KivControls::Yes);
        detail.sicrAmountofForTaxPdIntUSDollars->SetValue(Variant(100));
        detail.ForeignTaxLeft(detail.sicrAmountofForTaxPdIntUSDollars);
        EXPECT_EQ(detail.hdntxtForIncomeCodeInt->text(), QStringLiteral("3"));
        detail.txtNameofForCountry->setText(QStringLiteral("France"));
        detail.sicrFedWH->SetValue(Variant(12));
        detail.show();
        Shot(detail, QStringLiteral("frmAddIntInfo"));
        detail.Ok();
    }
    EXPECT_EQ(CellText(grid, 1, 5), QStringLiteral("100"));
    EXPECT_EQ(CellText(grid, 1, 11), QStringLiteral("France"));
    EXPECT_EQ(CellText(grid, 1, 13), QStringLiteral("3"));
    EXPECT_EQ(CellText(grid, 1, 16), QStringLiteral("Y"));
    EXPECT_EQ(CellText(grid, 1, 17), QStringLiteral("12"));
    EXPECT_EQ(CellText(grid, 1, 20), QStringLiteral("1"));

    // A prior-year code (no tax this year) is never worked out again.
    SetCell(grid, 1, 5, QString());
    SetCell(grid, 1, 16, QString());
    frmAddIntInfo prior(grid, 1, 1);
    EXPECT_EQ(prior.hdntxtproformaCode->text(), QStringLiteral("Y"));
    prior.oppPaidInUSDollars->SetValue(KivControls::Yes);
    prior.sicrAmountofForTaxPdIntUSDollars->SetValue(Variant(400));
    prior.ForeignTaxLeft(prior.sicrAmountofForTaxPdIntUSDollars);
    EXPECT_EQ(prior.hdntxtForIncomeCodeInt->text(), QStringLiteral("3"));
}

// The foreign tax's answer shows only the amount it asks for, so one
// "Amount of foreign tax paid:" stands at a time: in U.S. dollars on Yes,
// in the foreign currency (with its name) on No, none unanswered.
TEST_F(InvestmentsGridTest, RowDetailShowsOneForeignTaxAmountAtATime)
{
    Open();
    Spread grid;
    grid.SetMaxCols(25);
    grid.SetMaxRows(1);
    frmAddIntInfo detail(grid, 1, 1);
    detail.show();
    const auto shown = [&detail] {
        QStringList captions;
        for (QWidget *box : std::initializer_list<QWidget *>{detail.sicrAmountofForTaxPdIntUSDollars,
                                                             detail.sitxNameForgnCurrency,
                                                             detail.sicrAmountofForTaxPdIntForeignAmt})
            if (box->isVisible() && detail.Label(box->objectName())->isVisible())
                captions << box->objectName() + QLatin1Char('=') + detail.Label(box->objectName())->text();
        return captions;
    };
    EXPECT_EQ(shown(), QStringList());
    EngineTest::Answer(detail.oppPaidInUSDollars, true);
    EXPECT_EQ(shown(), QStringList{"sicrAmountofForTaxPdIntUSDollars=Amount of foreign tax paid:"});
    EngineTest::Answer(detail.oppPaidInUSDollars, false);
    EXPECT_EQ(shown(), (QStringList{"sitxNameForgnCurrency=What kind of currency was it paid in?",
                                    "sicrAmountofForTaxPdIntForeignAmt=Amount of foreign tax paid:"}));
    ThrowingAway([&] { detail.close(); });
}

// Under a real X display (scripts/xvfb-check): the row detail opened from
// its grid as a user opens it, looked at with each answer of its foreign
// tax question, and closed with Esc.
class InvestmentsRowScreenTest : public InvestmentsGridTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display";
        InvestmentsGridTest::SetUp();
    }
};

TEST_F(InvestmentsRowScreenTest, TheRowDetailShowsOneForeignTaxAmount)
{
    OnNewInterestGrid([](frmIntDiv &form) {
        Spread &grid = *form.ssIntDiv;
        TypePayer(grid, 1, QStringLiteral("Banque"), QStringLiteral("1000"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        bool seen = false;
        QTimer::singleShot(0, [&seen] {
            auto *detail = qobject_cast<frmAddIntInfo *>(QApplication::activeModalWidget());
            if (!detail) {
                ADD_FAILURE() << "no row dialog";
                return;
            }
            seen = true;
            EngineTest::Answer(detail->oppPaidInUSDollars, false);
            ScreenChecks::LookAt(*detail, QStringLiteral("frmAddIntInfo-foreign"), detail->oppPaidInUSDollars);
            EXPECT_FALSE(detail->sicrAmountofForTaxPdIntUSDollars->isVisible());
            EngineTest::Answer(detail->oppPaidInUSDollars, true);
            ScreenChecks::LookAt(*detail, QStringLiteral("frmAddIntInfo-dollars"), detail->oppPaidInUSDollars);
            EXPECT_FALSE(detail->sicrAmountofForTaxPdIntForeignAmt->isVisible());
            if (!ScreenChecks::Escape(*detail))
                ThrowingAway([&] { detail->CancelButton()->click(); });
        });
        SpreadKeys::Click(grid, 1, frmIntDiv::ButtonColumn);
        EXPECT_TRUE(seen);
        ThrowingAway([&] { form.cmdCancel->click(); });
    });
}

// The type chosen with the keys goes back to the row as its code, and a
// row's code shows its type.
TEST_F(InvestmentsGridTest, AChosenSpecialInterestTypeKeepsItsCode)
{
    Open();
    for (const auto &[downs, code, type] : {std::tuple{1, "2", "Seller-financed mortgage interest"},
                                            {3, "1", "Qualified series EE bond interest"},
                                            {5, "6", "Original issue discount (OID)"},
                                            {7, "7", "Amortizable bond premium"}}) {
        SCOPED_TRACE(type);
        Spread grid;
        grid.SetMaxCols(25);
        grid.SetMaxRows(1);
        {
            frmAddIntInfo detail(grid, 1, 1);
            detail.cmbSpecialInterestType->setFocus();
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(detail.cmbSpecialInterestType, Qt::Key_Down);
            EXPECT_EQ(detail.cmbSpecialInterestType->currentText().toStdString(), type);
            detail.Ok();
        }
        EXPECT_EQ(CellText(grid, 1, 8).toStdString(), code);
        frmAddIntInfo again(grid, 1, 1);
        EXPECT_EQ(again.cmbSpecialInterestType->currentText().toStdString(), type);
    }
}

TEST_F(InvestmentsGridTest, ChoosingNoSpecialInterestAsksBeforeDroppingTheAmount)
{
    Open();
    Spread grid;
    grid.SetMaxCols(25);
    grid.SetMaxRows(1);
    SetCell(grid, 1, 8, QStringLiteral("4"));
    SetCell(grid, 1, 9, QStringLiteral("75"));
    frmAddIntInfo detail(grid, 1, 1);
    detail.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&detail));
    QComboBox *type = detail.cmbSpecialInterestType;
    EXPECT_EQ(type->currentText(), QStringLiteral("Nominee interest"));
    type->setFocus();
    // No: the list never shows the choice, nor announces one.
    QSignalSpy changed(type, &QComboBox::currentIndexChanged);
    script.answer(vbNo);
    QTest::keyClick(type, Qt::Key_End);
    TellWaiting();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("The special interest amount of $ 75 is going to be deleted, do you want to proceed?"));
    EXPECT_EQ(type->currentIndex(), 3);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(detail.hdntxtSpecIntNo->text(), QStringLiteral("4"));
    script.answer(vbYes);
    QTest::keyClick(type, Qt::Key_End);
    TellWaiting();
    EXPECT_EQ(type->currentIndex(), 7);
    detail.Ok();
    EXPECT_EQ(CellText(grid, 1, 8), QString());
    EXPECT_EQ(CellText(grid, 1, 9), QString());
}

// Withholding typed in a payer's row detail (its box reached by Tab) prints
// under its own heading: one payer's federal, another's state, with and
// without prior-year data (the grid then shows the prior-year amounts),
// single or married (the grid then shows who received it).
TEST_F(InvestmentsGridTest, TypedWithholdingPrintsUnderItsHeading)
{
    const struct {
        bool prior, married;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto [prior, married] : cases) {
        SCOPED_TRACE(std::string(prior ? "with" : "without") + " prior-year data, " + (married ? "married" : "single"));
        store->SetFilingStatus(married ? 2 : 1);
        Run("DELETE FROM [Form 152]");
        if (prior)
            Run("INSERT INTO [Form 152] ([Group Name],[Group ID],[Source],[Prior]) "
                "VALUES ('Interest Income',1521,'Old Bank',90)");
        store->SetMiscEntry("1099-INT Group ID", Variant(1521));
        Open();
        UsePanel("oppInterestInc", 1);
        if (Get<YesNo>("oppIntInc")->Value() != KivControls::Yes)
            Answer("oppIntInc", true);
        Get<QCheckBox>("hdnchkIntIncProfmd")->setChecked(prior);
        OnGrid("cmdIntInc", [prior, married](frmIntDiv &form) {
            Spread &grid = *form.ssIntDiv;
            grid.SetCol(22);
            EXPECT_EQ(grid.ColHidden(), !married);
            EXPECT_EQ(form.lblPriorIntDiv->isHidden(), !prior);
            const auto withholding = [&grid](int row, const char *box, const char *amount) {
                OnRowDetail(grid, row, [box, amount](frmAddIntInfo &detail) {
                    TypeInto(detail, box, QLatin1String(amount));
                    detail.OkButton()->click();
                });
            };
            const int first = prior ? 2 : 1;
            TypePayer(grid, first, QStringLiteral("First Bank"), QStringLiteral("400"));
            SpreadKeys::Press(grid, Qt::Key_Tab);
            withholding(first, "sicrFedWH", "150");
            TypePayer(grid, first + 1, QStringLiteral("Second Bank"), QStringLiteral("300"));
            SpreadKeys::Press(grid, Qt::Key_Tab);
            withholding(first + 1, "sicrStateWH", "60");
            form.cmdOK->click();
        });
        form->UpdateData(true);
        EXPECT_EQ(Rows("SELECT [Source],[Federal Withholding],[State Withholding] FROM [Form 152] WHERE "
                       "[Source] IN ('First Bank', 'Second Bank') ORDER BY [Source]"),
                  (QStringList{"First Bank|150|Null", "Second Bank|Null|60"}));

        const QList<PdfWord> words = PrintedWords(store->GetDatabase(), store.get(), QStringLiteral("Investments\t"));
        const PdfWord *payer = nullptr;
        for (const PdfWord &w : words)
            if (w.text == QLatin1String("Second"))
                payer = &w;
        ASSERT_NE(payer, nullptr);
        QStringList page;
        for (const PdfWord &w : words)
            if (w.page == payer->page)
                page << QStringLiteral("%1@%2").arg(w.text).arg(w.xMin);
        const QStringList headings{QStringLiteral("Federal income"), QStringLiteral("State income")};
        EXPECT_EQ(PdfHeadingOver(words, payer->page, QStringLiteral("150"), headings), headings[0]) << page.join(' ').toStdString();
        EXPECT_EQ(PdfHeadingOver(words, payer->page, QStringLiteral("60"), headings), headings[1]) << page.join(' ').toStdString();
        registrations[Investments]->Unload();
        form = nullptr;
    }
}

// A payer's "Was the foreign tax paid in U.S. dollars?" answered alone in
// its row detail, as a client types it, prints on the payers' details page
// under its heading: an interest payer's Yes, a dividend payer's No.
TEST_F(InvestmentsGridTest, AForeignTaxAnswerGivenAlonePrintsUnderItsHeading)
{
    Open();
    UsePanel("oppInterestInc", 1);
    const auto payer = [this](const char *question, const char *button, const char *name, const char *answer) {
        if (Get<YesNo>(question)->Value() != KivControls::Yes)
            Answer(question, true);
        OnGrid(button, [name, answer](frmIntDiv &grid) {
            TypePayer(*grid.ssIntDiv, 1, QLatin1String(name), QStringLiteral("400"));
            SpreadKeys::Press(*grid.ssIntDiv, Qt::Key_Tab);
            OnRowDetail(*grid.ssIntDiv, 1, [answer](frmAddIntInfo &detail) {
                TypeInto(detail, "oppPaidInUSDollars", QLatin1String(answer));
                detail.OkButton()->click();
            });
            grid.cmdOK->click();
        });
    };
    payer("oppIntInc", "cmdIntInc", "Banque Lyon", "y");
    payer("oppDivInc", "cmdDivInc", "Brit Fund", "n");
    form->UpdateData(true);
    EXPECT_EQ(Rows("SELECT [Source],[Was Tax Paid In US Dollars] FROM [Form 152] WHERE [Source] > '' UNION ALL "
                   "SELECT [Source],[Was Tax Paid In US Dollars] FROM [Form 153] WHERE [Source] > ''"),
              (QStringList{"Banque Lyon|Y", "Brit Fund|N"}));

    const QList<PdfWord> words = PrintedWords(store->GetDatabase(), store.get(), QStringLiteral("Investments\t"));
    const QStringList pages = PageTexts(words, 1);
    const QStringList headings{QStringLiteral("Was the"), QStringLiteral("Federal income"), QStringLiteral("Amount of")};
    for (const auto &[title, name, answer] : {std::tuple{"Other Interest Items", "Banque", "Yes"},
                                             std::tuple{"Other Dividend Items", "Brit", "No"}}) {
        const auto titled = std::find_if(pages.begin(), pages.end(), [&](const QString &p) { return p.contains(QLatin1String(title)); });
        const int page = titled == pages.end() ? 0 : int(titled - pages.begin()) + 1;
        ASSERT_GT(page, 0) << title << " not printed:\n" << pages.join(u'\n').toStdString();
        EXPECT_TRUE(FindPdfWord(words, QLatin1String(name), page)) << pages[page - 1].toStdString();
        EXPECT_EQ(PdfHeadingOver(words, page, QLatin1String(answer), headings), headings[0]) << pages[page - 1].toStdString();
    }
}

} // namespace
