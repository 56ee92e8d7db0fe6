// The state tax information form with its add dialog, the state estimated
// payments in their per-state layouts and the state extension.

#include "tests/Categories/miscellaneous/MiscFormFixture.h"

#include "Categories/miscellaneous/StatePaymentForms.h"
#include "platform/spread/Spread.h"
#include "tests/support/BoxesShown.h"
#include "tests/support/SpreadKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QStyle>

namespace {

using EngineTest::Answer;

class StatePaymentFormsTest : public MiscFormTest {
protected:
    // The Tax Payment Information panel with its state question answered Yes.
    void ShowStates()
    {
        Open();
        ASSERT_TRUE(form->ShowPanel(5));
        Get<YesNo>("oppStateTaxInfo")->SetValue(KivControls::Yes);
        ASSERT_TRUE(Get<PicCommand>("cmdStateTaxInfo")->isVisibleTo(form));
    }

    static void Pick(frmStateAdd &dialog, const QStringList &names)
    {
        dialog.lstStates->clearSelection();
        for (const QString &name : names) {
            const QList<QListWidgetItem *> found = dialog.lstStates->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << name.toStdString();
            found[0]->setSelected(true);
        }
        dialog.cmdOK->click();
    }

    static QStringList Selected(frmStateAdd &dialog)
    {
        QStringList names;
        for (QListWidgetItem *item : dialog.lstStates->selectedItems())
            names << item->text();
        return names;
    }

    void AddState(const QString &name, const QString &code)
    {
        Run(QStringLiteral("INSERT INTO [State Tax Info] ([State Name],[State Code],[Flag]) VALUES ('%1','%2',True)")
                .arg(name, code));
    }

    // Opens the state list and a state's detail form from its question.
    void OpenStateDetail(const char *question, const char *button, const QString &detailName,
                         std::function<void(FormKit::DeclaredDetailForm &)> act)
    {
        Press("cmdStateTaxInfo", "frmStateTaxInfo", [=](FormKit::DeclaredDetailForm &states) {
            if (In<YesNo>(states, question)->Value() != KivControls::Yes)
                Answer(In<YesNo>(states, question), true);
            EngineTest::WhenShown(detailName, act);
            In<PicCommand>(states, button)->SetValue(true);
            Close(states);
        });
    }
};

TEST_F(StatePaymentFormsTest, TheAddDialogOffersStatesWithReturnsAndPreselectsTheHomeState)
{
    store->SetHomeState(QStringLiteral("OH"));
    ShowStates();
    // The list opens empty: the add dialog comes first, then the form.
    WhenAdding([](frmStateAdd &dialog) {
        EXPECT_EQ(Selected(dialog), QStringList{"Ohio"});
        EXPECT_TRUE(dialog.lstStates->findItems(QStringLiteral("Texas"), Qt::MatchExactly).isEmpty());
        EXPECT_TRUE(dialog.lstStates->findItems(QStringLiteral("New Hampshire"), Qt::MatchExactly).isEmpty());
        EngineTest::WhenShown(QStringLiteral("frmStateTaxInfo"), [](FormKit::DeclaredDetailForm &states) {
            FormKit::RepeatedList *list = states.List(QStringLiteral("rpt"));
            ASSERT_EQ(list->Count(), 2);
            EXPECT_EQ(list->Combo()->ListIndex(), 0);
            EXPECT_EQ(states.Frame(QStringLiteral("fraTaxInfo"))->property("title").toString(),
                      QStringLiteral("Ohio Tax Payment Information"));
            // Listed states are not offered again.
            WhenAdding([](frmStateAdd &again) {
                EXPECT_TRUE(again.lstStates->findItems(QStringLiteral("Ohio"), Qt::MatchExactly).isEmpty());
                EXPECT_TRUE(Selected(again).isEmpty());
                again.cmdCancel->click();
            });
            In<PicCommand>(states, "cmdAdd")->SetValue(true);
            Close(states);
        });
        Pick(dialog, {"Ohio", "New Hampshire (Interest and Dividends)"});
    });
    Get<PicCommand>("cmdStateTaxInfo")->SetValue(true);
    EXPECT_EQ(Column("SELECT [State Name] & '/' & [State Code] FROM [State Tax Info] ORDER BY [State Name]"),
              (QStringList{"New Hampshire (Interest and Dividends)/NH", "Ohio/OH"}));
    EXPECT_EQ(Status("cmdStateTaxInfo"), KivControls::Partial);
}

TEST_F(StatePaymentFormsTest, CancellingTheFirstAddClosesTheFormAndRemovingTheOnlyStateBlanksIt)
{
    store->SetHomeState(QStringLiteral("TX"));
    ShowStates();
    WhenAdding([](frmStateAdd &dialog) {
        EXPECT_TRUE(Selected(dialog).isEmpty()); // Texas is not offered
        dialog.cmdCancel->click();
    });
    Get<PicCommand>("cmdStateTaxInfo")->SetValue(true);
    EXPECT_EQ(Status("cmdStateTaxInfo"), KivControls::Blank);
    EXPECT_TRUE(Column("SELECT [State Name] FROM [State Tax Info]").isEmpty());

    AddState("Iowa", "IA");
    Get<PicCommand>("cmdStateTaxInfo")->SetDetailStatus(KivControls::Partial);
    Press("cmdStateTaxInfo", "frmStateTaxInfo", [this](FormKit::DeclaredDetailForm &states) {
        script.answer(vbYes);
        In<PicCommand>(states, "cmdRemove")->SetValue(true);
        EXPECT_EQ(script.shown().last().text, QStringLiteral("Are you sure you want to remove Iowa from the list of states?"));
    });
    EXPECT_EQ(Status("cmdStateTaxInfo"), KivControls::Blank);
    EXPECT_EQ(Get<YesNo>("oppStateTaxInfo")->Value(), KivControls::Yes);
    EXPECT_TRUE(Column("SELECT [State Name] FROM [State Tax Info]").isEmpty());
}

// The add dialog opens in the middle of the screen, both when the empty
// state list opens it by itself and from "Add Another State"; typing a
// state's code or name selects it (a search's passing picks let go, a
// state not offered selects nothing) and Enter adds what is selected.
TEST_F(StatePaymentFormsTest, TheAddDialogOpensCentredAndTypingChoosesTheStates)
{
    const auto centred = [](QWidget &dialog) {
        const QRect area = dialog.screen()->availableGeometry();
        EXPECT_NEAR(dialog.frameGeometry().center().x(), area.center().x(), 2);
        EXPECT_NEAR(dialog.frameGeometry().center().y(), area.center().y(), 2);
    };
    const auto type = [](frmStateAdd &dialog, const char *typed) {
        QTest::qWait(QApplication::keyboardInputInterval() + 50); // a search of its own
        QTest::keyClicks(dialog.lstStates, QLatin1String(typed));
    };
    ShowStates();
    WhenAdding([&](frmStateAdd &dialog) {
        centred(dialog);
        QApplication::setActiveWindow(&dialog);
        EXPECT_EQ(QApplication::focusWidget(), dialog.lstStates); // typing starts in the list
        const struct {
            const char *typed;
            QStringList selected;
        } cases[] = {
            {"ny", {"New York"}},                   // a code
            {"Ohio", {"New York", "Ohio"}},         // a name; the state before stays chosen
            {"Tex", {"New York", "Ohio"}},          // not offered: nothing more
            {"New J", {"New Jersey", "New York", "Ohio"}},
        };
        for (const auto &c : cases) {
            type(dialog, c.typed);
            QStringList selected = Selected(dialog);
            selected.sort();
            EXPECT_EQ(selected, c.selected) << c.typed;
        }
        EXPECT_EQ(dialog.lstStates->currentItem()->text(), QStringLiteral("New Jersey"));
        EngineTest::WhenShown(QStringLiteral("frmStateTaxInfo"), [&](FormKit::DeclaredDetailForm &states) {
            WhenAdding([&](frmStateAdd &again) {
                centred(again);
                type(again, "Iowa");
                EXPECT_EQ(Selected(again), QStringList{"Iowa"});
                QTest::keyClick(again.lstStates, Qt::Key_Escape);
            });
            QTest::mouseClick(In<PicCommand>(states, "cmdAdd")->focusProxy(), Qt::LeftButton);
            Close(states);
        });
        QTest::keyClick(dialog.lstStates, Qt::Key_Return);
    });
    QTest::mouseClick(Get<PicCommand>("cmdStateTaxInfo")->focusProxy(), Qt::LeftButton);
    EXPECT_EQ(Column("SELECT [State Name] FROM [State Tax Info]"), (QStringList{"New Jersey", "New York", "Ohio"}));
}

// Reopened, the frame names the state shown.
TEST_F(StatePaymentFormsTest, AReopenedListNamesItsStateInTheFrame)
{
    AddState("Ohio", "OH");
    ShowStates();
    Get<PicCommand>("cmdStateTaxInfo")->SetDetailStatus(KivControls::Partial);
    Press("cmdStateTaxInfo", "frmStateTaxInfo", [&](FormKit::DeclaredDetailForm &shown) {
        EXPECT_EQ(shown.Frame(QStringLiteral("fraTaxInfo"))->property("title").toString(),
                  QStringLiteral("Ohio Tax Payment Information"));
        Close(shown);
    });
}

// A state's row is found by its name: one with quotes and a percent sign
// (as the accountant's file may hold it) takes what its detail forms get.
TEST_F(StatePaymentFormsTest, StateNamesWithQuotesAreFoundByTheirDetailForms)
{
    const QString name = QStringLiteral("O'Hio \"50%\"");
    AddState("Ohio", "OH");
    Db().Execute(QStringLiteral("INSERT INTO [State Tax Info] ([State Name],[State Code],[Flag]) VALUES (?,'OH',True)"),
                 {Variant(name)});
    ShowStates();
    Press("cmdStateTaxInfo", "frmStateTaxInfo", [&](FormKit::DeclaredDetailForm &states) {
        FormKit::RepeatedList *list = states.List(QStringLiteral("rpt"));
        int at = list->Count() - 1;
        while (at >= 0 && list->Combo()->List(at) != name)
            --at;
        ASSERT_GE(at, 0);
        list->Combo()->SetListIndex(at);
        Answer(In<YesNo>(states, "oppExtension"), true);
        EngineTest::WhenShown("frmStateExtension", [](FormKit::DeclaredDetailForm &detail) {
            Type(In<CurrencyBox>(detail, "sicrAmount(0)")->EditTextBox(), QStringLiteral("150"));
            QTest::keyClick(In<CurrencyBox>(detail, "sicrAmount(0)")->EditTextBox(), Qt::Key_Tab);
            Close(detail);
        });
        In<PicCommand>(states, "cmdExtension")->SetValue(true);
        Close(states);
    });
    EXPECT_EQ(Column("SELECT [State Name] & '|' & ([Extension] & '') FROM [State Tax Info] ORDER BY [State Name]"),
              (QStringList{name + "|150", "Ohio|"}));
}

TEST_F(StatePaymentFormsTest, EstimateLayoutsFollowTheStateAndTheFilingStatus)
{
    store->SetFilingStatus(2);
    store->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    store->SetSpName(QStringLiteral("Bob"));
    AddState("Kentucky", "KY");
    ShowStates();
    OpenStateDetail("oppEstPayments", "cmdEstPayments", "frmStateEst", [](FormKit::DeclaredDetailForm &detail) {
        auto &estimates = static_cast<frmStateEst &>(detail);
        EXPECT_EQ(detail.windowTitle(), QStringLiteral("Kentucky Estimated Payments"));
        ASSERT_EQ(estimates.ss->MaxCols(), 5);
        EXPECT_EQ(Cell(*estimates.ss, 0, 2), QStringLiteral("Ann/Joint"));
        EXPECT_EQ(Cell(*estimates.ss, 0, 4), QStringLiteral("Bob"));
        EXPECT_EQ(Cell(*estimates.ss, 1, 3), QStringLiteral("04/16/01")); // the federal dates
        EXPECT_EQ(Cell(*estimates.ss, 1, 5), QStringLiteral("04/16/01"));
        EXPECT_NE(detail.findChild<QLabel *>(QStringLiteral("pch")), nullptr); // beside Tools in both layouts
        // Dates alone are no payment: the state's rows go.
        Close(detail);
    });
    EXPECT_EQ(Status("cmdStateTaxInfo"), KivControls::Partial);
    EXPECT_TRUE(Column("SELECT [State Name] FROM [State Estimated Payments]").isEmpty());

    // A single client's three columns: the grid keeps their width, centred
    // under the prompt, with no empty room at its right.
    store->SetFilingStatus(1);
    OpenStateDetail("oppEstPayments", "cmdEstPayments", "frmStateEst", [](FormKit::DeclaredDetailForm &detail) {
        Spread &grid = *static_cast<frmStateEst &>(detail).ss;
        EXPECT_EQ(grid.MaxCols(), 3);
        EXPECT_EQ(grid.width(), grid.minimumWidth()); // its columns, a scroll bar and its borders
        EXPECT_LT(grid.width(), grid.parentWidget()->contentsRect().width());
        const QRect cell = grid.geometry();
        EXPECT_NEAR(cell.left() - grid.parentWidget()->contentsRect().left(),
                    grid.parentWidget()->contentsRect().right() - cell.right(), 2);
        // The notes mark keeps its room at the right of the prompt, in its
        // row: no row of the mark's height stands empty above the prompt,
        // and a note's mark covers none of it.
        QWidget *mark = detail.picNotes();
        auto *prompt = detail.findChild<QLabel *>(QStringLiteral("lblEstPayment"));
        ASSERT_NE(prompt, nullptr);
        mark->show();
        detail.layout()->activate();
        const QRect marked(mark->mapTo(&detail, QPoint()), mark->size());
        const QRect text(prompt->mapTo(&detail, QPoint()), prompt->size());
        EXPECT_LT(text.top(), marked.height());
        EXPECT_EQ(text.top(), marked.top());
        EXPECT_LE(text.right(), marked.left());
        EXPECT_GE(text.width(), prompt->sizeHint().width());
        Close(detail);
    });
}

TEST_F(StatePaymentFormsTest, VirginiaJointPaymentsAreSavedAndNoLongerFromTheAccountant)
{
    store->SetFilingStatus(2);
    AddState("Virginia", "VA");
    Run("INSERT INTO [State Estimated Payments] ([State Name],[State Code],[Amount - T],[Proformaed]) "
        "VALUES ('Virginia','VA',300,True)");
    ShowStates();
    OpenStateDetail("oppEstPayments", "cmdEstPayments", "frmStateEst", [](FormKit::DeclaredDetailForm &detail) {
        auto &estimates = static_cast<frmStateEst &>(detail);
        ASSERT_EQ(estimates.ss->MaxCols(), 7);
        EXPECT_EQ(Cell(*estimates.ss, 0, 6), QStringLiteral("Joint"));
        EXPECT_TRUE(Cell(*estimates.ss, 1, 2).startsWith(QStringLiteral("300"))) << Cell(*estimates.ss, 1, 2).toStdString();
        for (int col : {3, 5, 7})
            EXPECT_EQ(Cell(*estimates.ss, 1, col), QStringLiteral("05/01/01")) << col; // Virginia's own dates
        estimates.chcNot->setChecked(true);
        Close(detail);
    });
    EXPECT_EQ(Column("SELECT [Amount - T] & '/' & [Proformaed] FROM [State Estimated Payments] WHERE [Amount - T] > 0"),
              QStringList{"300/0"});
}

// Payments typed row after row (Tab, Down, a click in another row) are all
// saved; reopened, every date shows in the grid's one format, whole in its
// cell.
TEST_F(StatePaymentFormsTest, StatePaymentsTypedRowAfterRowComeBackAsTyped)
{
    AddState("Ohio", "OH");
    ShowStates();
    OpenStateDetail("oppEstPayments", "cmdEstPayments", "frmStateEst", [](FormKit::DeclaredDetailForm &detail) {
        Spread &grid = *static_cast<frmStateEst &>(detail).ss;
        ASSERT_EQ(grid.MaxCols(), 3);
        SpreadKeys::TypeAt(grid, 1, 2, QStringLiteral("100"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        SpreadKeys::Type(grid, QStringLiteral("04/17/01"));
        SpreadKeys::Press(grid, Qt::Key_Down);
        EXPECT_EQ(grid.ActiveRow(), 2);
        SpreadKeys::TypeAt(grid, 2, 2, QStringLiteral("200"));
        SpreadKeys::Click(grid, 3, 2);
        SpreadKeys::Type(grid, QStringLiteral("300"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        Close(detail);
    });
    EXPECT_EQ(Column("SELECT [Amount - T] FROM [State Estimated Payments] WHERE [Amount - T] > 0"),
              (QStringList{"100", "200", "300"}));
    OpenStateDetail("oppEstPayments", "cmdEstPayments", "frmStateEst", [](FormKit::DeclaredDetailForm &detail) {
        Spread &grid = *static_cast<frmStateEst &>(detail).ss;
        EXPECT_EQ(Cell(grid, 1, 3), QStringLiteral("04/17/01"));
        EXPECT_EQ(Cell(grid, 2, 3), QStringLiteral("06/15/01"));
        const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
        for (int row = 1; row <= 4; ++row)
            EXPECT_LE(grid.fontMetrics().horizontalAdvance(Cell(grid, row, 3)) + margins, grid.columnWidth(2)) << row;
        detail.CancelButton()->click();
    });
}

// Tab from a row's last cell goes on to the next row's first amount, never
// to its locked description, so each value lands in the cell typed for it.
TEST_F(StatePaymentFormsTest, PaymentsTypedWithTabLandInTheirCells)
{
    AddState("Pennsylvania", "PA");
    ShowStates();
    OpenStateDetail("oppEstPayments", "cmdEstPayments", "frmStateEst", [](FormKit::DeclaredDetailForm &detail) {
        Spread &grid = *static_cast<frmStateEst &>(detail).ss;
        ASSERT_EQ(grid.MaxCols(), 3);
        SpreadKeys::Click(grid, 1, 2);
        for (const char *typed : {"500", "041601", "500", "061501", "500"}) {
            SpreadKeys::Type(grid, QString::fromLatin1(typed));
            SpreadKeys::Press(grid, Qt::Key_Tab);
        }
        EXPECT_EQ(grid.ActiveRow(), 3);
        EXPECT_EQ(grid.ActiveCol(), 3);
        Close(detail);
    });
    EXPECT_EQ(Column("SELECT [Amount - T] & '|' & [Date - T] FROM [State Estimated Payments] WHERE [Amount - T] > 0"),
              (QStringList{"500|4/16/2001", "500|6/15/2001", "500|9/17/2001"}));
}

TEST_F(StatePaymentFormsTest, TennesseeTakesOnePaymentInTwoBoxes)
{
    AddState("Tennessee", "TN");
    ShowStates();
    OpenStateDetail("oppEstPayments", "cmdEstPayments", "frmStateEst", [](FormKit::DeclaredDetailForm &detail) {
        EXPECT_FALSE(detail.HandMade(0)->isVisibleTo(&detail));
        // A note's mark shows, atop the boxes, not in the grid's hidden part.
        detail.picNotes()->show();
        EXPECT_TRUE(detail.picNotes()->isVisibleTo(&detail));
        EXPECT_NE(detail.findChild<QLabel *>(QStringLiteral("pch")), nullptr);
        EXPECT_EQ(detail.Label(QStringLiteral("sicrPayment"))->text(), QStringLiteral("Total estimated tax payment:"));
        In<CurrencyBox>(detail, "sicrPayment")->SetValue(Variant(250));
        Close(detail);
    });
    EXPECT_EQ(Column("SELECT [State Code] & '/' & [Amount - T] FROM [State Estimated Payments]"), QStringList{"TN/250"});
}

TEST_F(StatePaymentFormsTest, ExtensionShowsWhatTheStatesReturnHasAndJudgesOnlyThat)
{
    AddState("Ohio", "OH"); // date box, no spouse column
    ShowStates();
    OpenStateDetail("oppExtension", "cmdExtension", "frmStateExtension", [](FormKit::DeclaredDetailForm &detail) {
        EXPECT_EQ(detail.Label(QStringLiteral("sicrAmount(0)"))->text(), QStringLiteral("Amount paid:"));
        EXPECT_TRUE(In(detail, "sidtDate(0)")->isVisibleTo(&detail));
        EXPECT_FALSE(In(detail, "sicrAmount(1)")->isVisibleTo(&detail));
        In<CurrencyBox>(detail, "sicrAmount(0)")->SetValue(Variant(150));
        In<DateBox>(detail, "sidtDate(0)")->SetValue(Variant(QStringLiteral("04/15/2002")));
        Close(detail);
    });
    // The taxpayer's pair alone makes the extension complete.
    EXPECT_EQ(Column("SELECT [Extension] FROM [State Tax Info]"), QStringList{"150"});
    EXPECT_EQ(Column("SELECT [Value] FROM [RptInfo] WHERE [Control Name] = 'cmdExtension'"), QStringList{"2"});
}

// A state payment's impossible date is refused once as it is left and once
// more by OK, which keeps the form open; the payment is stored with the date
// typed next.
TEST_F(StatePaymentFormsTest, ARefusedStatePaymentDateKeepsThePayment)
{
    AddState("Kentucky", "KY");
    ShowStates();
    OpenStateDetail("oppEstPayments", "cmdEstPayments", "frmStateEst", [this](FormKit::DeclaredDetailForm &detail) {
        const QStringList refused{QStringLiteral("'02302001' is not a valid date.")};
        Spread &grid = *static_cast<frmStateEst &>(detail).ss;
        SpreadKeys::TypeAt(grid, 5, 2, QStringLiteral("100"));
        SpreadKeys::Press(grid, Qt::Key_Tab);
        SpreadKeys::Type(grid, QStringLiteral("02302001"));
        EXPECT_EQ(BoxesShownBy(script, 1, [&] { SpreadKeys::Press(grid, Qt::Key_Tab); }), refused);
        EXPECT_EQ(grid.ActiveRow(), 5);
        EXPECT_EQ(grid.ActiveCol(), 3);
        EXPECT_EQ(BoxesShownBy(script, 1, [&] { Close(detail); }), refused);
        ASSERT_TRUE(detail.isVisible());
        SpreadKeys::Type(grid, QStringLiteral("02282001"));
        EXPECT_EQ(BoxesShownBy(script, 0, [&] { Close(detail); }), QStringList());
    });
    EXPECT_EQ(Column("SELECT [Amount - T] & '|' & [Date - T] FROM [State Estimated Payments] WHERE [Amount - T] > 0"),
              QStringList{"100|2/28/2001"});
}

// Every payment grid with a locked description column, in each of its
// layouts: payments typed with Tab across the rows ("amount Tab date Tab" to
// a row's last column and on into the next row) and with Enter down each
// column land each in the cell typed for it; no key stops on a locked cell.
struct PaymentGrid {
    const char *name;
    const char *state, *code; // none: the federal estimates
    bool married;
    QStringList persons; // the owners of the amount/date column pairs, left to right
};

void PrintTo(const PaymentGrid &grid, std::ostream *out) { *out << grid.name; }

class PaymentGridKeysTest : public StatePaymentFormsTest, public ::testing::WithParamInterface<PaymentGrid> {
protected:
    static constexpr int Rows = 3;
    static constexpr int Months[Rows] = {4, 6, 9};

    // What is typed into a row's pair of a person (0, 1, 2): distinct for
    // every cell and for each way of typing.
    static QString Amount(int row, int person, bool enter)
    {
        return QString::number((enter ? 1000 : 0) + 100 * row + 10 * (person + 1));
    }
    static int Day(int person, bool enter) { return (enter ? 20 : 10) + person; }
    static QString TypedDate(int row, int person, bool enter)
    {
        return QStringLiteral("%1%2").arg(Months[row - 1], 2, 10, QLatin1Char('0')).arg(Day(person, enter)) +
               QStringLiteral("01");
    }

    // The panel whose button opens the grid, its question answered Yes.
    void ShowPaymentsPanel(const PaymentGrid &g)
    {
        store->SetFilingStatus(g.married ? 2 : 1);
        if (g.state) {
            AddState(QLatin1String(g.state), QLatin1String(g.code));
            ShowStates();
        } else {
            Open();
            ASSERT_TRUE(form->ShowPanel(5));
            Answer(Get<YesNo>("oppFedEstPayments"), true);
        }
    }

    // Opens the grid's form from its shown button as a client does and runs
    // `act` on its grid; OK then.
    void OpenGrid(const PaymentGrid &g, const std::function<void(Spread &)> &act)
    {
        const auto onGrid = [act](FormKit::DeclaredDetailForm &detail) {
            auto *grid = detail.findChild<Spread *>(QStringLiteral("ss"));
            if (grid)
                act(*grid);
            else
                ADD_FAILURE() << "no grid";
            Close(detail);
        };
        if (g.state)
            OpenStateDetail("oppEstPayments", "cmdEstPayments", "frmStateEst", onGrid);
        else
            Press("cmdFedEstPayments", "frmFedEstPayments", onGrid);
    }

    // The stored payments of the first rows, each "amount|date" for every person, "|"-joined.
    QStringList Stored(const PaymentGrid &g)
    {
        QStringList rows;
        if (!g.state) {
            // Four payments to a record.
            for (int slot = 1; slot <= Rows; ++slot)
                rows << Column(QStringLiteral("SELECT [Payment %1] & '|' & [Date %1] FROM [Form 332] WHERE [Group Name] = "
                                              "'Federal Tax Payments' ORDER BY [Sort ID]")
                                   .arg(slot))
                            .value(0);
            return rows;
        }
        QStringList pairs, any;
        for (const QString &p : g.persons) {
            pairs << QStringLiteral("[Amount - %1] & '|' & [Date - %1]").arg(p);
            any << QStringLiteral("[Amount - %1] > 0").arg(p);
        }
        return Column(QStringLiteral("SELECT %1 FROM [State Estimated Payments] WHERE [State Name] = '%2' AND (%3) "
                                     "ORDER BY [Date - T]")
                          .arg(pairs.join(QStringLiteral(" & '|' & ")), QLatin1String(g.state),
                               any.join(QStringLiteral(" OR "))));
    }

    QStringList Expected(const PaymentGrid &g, bool enter)
    {
        QStringList rows;
        for (int row = 1; row <= Rows; ++row) {
            QStringList cells;
            for (int person = 0; person < g.persons.size(); ++person)
                cells << Amount(row, person, enter)
                      << (g.state ? QStringLiteral("%1/%2/2001").arg(Months[row - 1]).arg(Day(person, enter))
                                  : QStringLiteral("%1/%2/01").arg(Months[row - 1], 2, 10, QLatin1Char('0'))
                                        .arg(Day(person, enter)));
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    static void ExpectCaptionsKept(Spread &grid)
    {
        for (int row = 1; row <= Rows + 1; ++row)
            EXPECT_EQ(Cell(grid, row, 1), QStringLiteral("Payment %1").arg(row));
    }
};

TEST_P(PaymentGridKeysTest, TabAndEnterTypeEachPaymentIntoItsOwnCell)
{
    const PaymentGrid &g = GetParam();
    ShowPaymentsPanel(g);
    const int columns = 1 + 2 * int(g.persons.size());

    OpenGrid(g, [&](Spread &grid) {
        ASSERT_EQ(grid.MaxCols(), columns);
        SpreadKeys::Click(grid, 1, 2);
        for (int row = 1; row <= Rows; ++row)
            for (int person = 0; person < g.persons.size(); ++person) {
                SpreadKeys::Type(grid, Amount(row, person, false));
                SpreadKeys::Press(grid, Qt::Key_Tab);
                SpreadKeys::Type(grid, TypedDate(row, person, false));
                SpreadKeys::Press(grid, Qt::Key_Tab);
            }
        EXPECT_EQ(grid.ActiveRow(), Rows + 1);
        EXPECT_EQ(grid.ActiveCol(), 2);
        ExpectCaptionsKept(grid);
    });
    EXPECT_EQ(Stored(g), Expected(g, false));

    OpenGrid(g, [&](Spread &grid) {
        for (int person = 0; person < g.persons.size(); ++person) {
            SpreadKeys::Click(grid, 1, 2 + 2 * person);
            for (int row = 1; row <= Rows; ++row) {
                SpreadKeys::Type(grid, Amount(row, person, true));
                SpreadKeys::Press(grid, Qt::Key_Return);
            }
            SpreadKeys::Click(grid, 1, 3 + 2 * person);
            for (int row = 1; row <= Rows; ++row) {
                SpreadKeys::Type(grid, TypedDate(row, person, true));
                SpreadKeys::Press(grid, Qt::Key_Return);
            }
            EXPECT_EQ(grid.ActiveRow(), Rows + 1);
            EXPECT_EQ(grid.ActiveCol(), 3 + 2 * person);
        }
        ExpectCaptionsKept(grid);
    });
    EXPECT_EQ(Stored(g), Expected(g, true));
}

// A date typed without its year is stored as every such date is: in the
// tax year, as the grid's other dates (its due dates) are stored.
TEST_P(PaymentGridKeysTest, DatesTypedWithoutAYearAreStoredAsDates)
{
    const PaymentGrid &g = GetParam();
    if (g.persons.size() > 1)
        GTEST_SKIP() << "one layout of each table is enough";
    ShowPaymentsPanel(g);
    OpenGrid(g, [&](Spread &grid) {
        SpreadKeys::Click(grid, 1, 2);
        for (const char *date : {"0415", "0615", "0915"}) {
            SpreadKeys::Type(grid, QStringLiteral("100"));
            SpreadKeys::Press(grid, Qt::Key_Tab);
            SpreadKeys::Type(grid, QString::fromLatin1(date));
            SpreadKeys::Press(grid, Qt::Key_Tab);
        }
    });
    const QStringList expected = g.state ? QStringList{"100|4/15/2001", "100|6/15/2001", "100|9/15/2001"}
                                         : QStringList{"100|04/15/01", "100|06/15/01", "100|09/15/01"};
    EXPECT_EQ(Stored(g), expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryLayout, PaymentGridKeysTest,
    ::testing::Values(PaymentGrid{"Federal", nullptr, nullptr, false, {"T"}},
                      PaymentGrid{"Ohio", "Ohio", "OH", false, {"T"}},
                      PaymentGrid{"PennsylvaniaSingle", "Pennsylvania", "PA", false, {"T"}},
                      PaymentGrid{"Pennsylvania", "Pennsylvania", "PA", true, {"T", "S"}},
                      PaymentGrid{"Kentucky", "Kentucky", "KY", true, {"T", "S"}},
                      PaymentGrid{"DistrictOfColumbia", "District of Columbia", "DC", true, {"T", "S", "J"}},
                      PaymentGrid{"Delaware", "Delaware", "DE", true, {"T", "S", "J"}},
                      PaymentGrid{"Iowa", "Iowa", "IA", true, {"T", "S", "J"}},
                      PaymentGrid{"Montana", "Montana", "MT", true, {"T", "S", "J"}},
                      PaymentGrid{"Virginia", "Virginia", "VA", true, {"T", "S", "J"}}),
    [](const ::testing::TestParamInfo<PaymentGrid> &info) { return std::string(info.param.name); });

} // namespace
