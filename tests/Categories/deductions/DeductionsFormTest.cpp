// The Deductions category form as a user works it: the three grids over the
// work table, their questions' refusals, the charitable question chain, the
// casualty events and the medical graph.

#include "Categories/formkit/RepeatedList.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/SpreadRoutines.h"
#include "PLGlobal/utilities/frmGraphs.h"
#include "platform/spread/Spread.h"
#include "platform/ui/TabFolder.h"
#include "tests/Categories/deductions/DeductionsFormFixture.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/Categories/formkit/SheetKeyRuns.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SpreadKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using KivControls::AnswerEnums;

class DeductionsFormTest : public DeductionsFormFixture {
protected:

    void Open() { OpenDeductions(); }

    YesNo *Q(const char *name) const { return form->ControlAs<YesNo>(QLatin1String(name)); }
    bool Shown(const char *name) const { return form->Control(QLatin1String(name))->isVisibleTo(form); }

    void Answer(const char *name, AnswerEnums answer)
    {
        YesNo *question = Q(name);
        EngineTest::Answer(question, (answer == KivControls::Neither ? question->Value() : answer) == KivControls::Yes);
    }

    static QString Cell(Spread &grid, int row, int col)
    {
        grid.SetRow(row);
        grid.SetCol(col);
        return grid.Text();
    }
    static bool Locked(Spread &grid, int row, int col)
    {
        grid.SetRow(row);
        grid.SetCol(col);
        return grid.Lock();
    }
    static bool Hidden(Spread &grid, int col)
    {
        grid.SetRow(-1);
        grid.SetCol(col);
        return grid.ColHidden();
    }
    static void Type(Spread &grid, int row, int col, const QString &text)
    {
        grid.SetRow(row);
        grid.SetCol(col);
        grid.SetText(text);
        grid.cellChangedByUser(row, col);
    }

    struct Layout {
        int filingStatus;
        QList<int> hidden;
        double descriptionWidth;
        QString taxpayerHeader;
    };

    // Canned lines, an empty locked line, the locked heading, then the
    // client's own lines; the columns follow the filing status.
    void CheckMedicalGrid(const Layout &c)
    {
        store->SetFilingStatus(c.filingStatus);
        store->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
        store->SetSpName(QStringLiteral("Bo"));
        Run("INSERT INTO [3 Column TSJ] ([Group ID],[Group Name],[Description],[Amount - T]) "
            "VALUES (1311,'Medical','Eye glasses',120)");
        Run("UPDATE [3 Column TSJ] SET [Amount - T] = 800 WHERE [Group ID] = 13102");
        Open();
        Spread &grid = *form->Grid(3);
        ASSERT_EQ(form->LockedRows(3), 8); // six canned lines, the empty line, the heading
        EXPECT_EQ(Cell(grid, 1, 1), "Prescription medicines and drugs");
        EXPECT_EQ(Cell(grid, 2, 4), "800");
        EXPECT_EQ(Cell(grid, 7, 1), "");
        EXPECT_EQ(Cell(grid, 8, 1), "Other medical expenses");
        EXPECT_EQ(Cell(grid, 9, 1), "Eye glasses");
        EXPECT_EQ(Cell(grid, 9, 4), "120");
        EXPECT_TRUE(Locked(grid, 1, 1));
        EXPECT_FALSE(Locked(grid, 1, 4));
        for (int col = 1; col <= 7; ++col)
            EXPECT_TRUE(Locked(grid, 7, col) && Locked(grid, 8, col)) << col;
        EXPECT_FALSE(Locked(grid, 9, 1));
        for (int col = 1; col <= 7; ++col)
            EXPECT_EQ(Hidden(grid, col), c.hidden.contains(col)) << c.filingStatus << " column " << col;
        EXPECT_DOUBLE_EQ(grid.ColWidth(1), c.descriptionWidth);
        EXPECT_EQ(Cell(grid, 0, 4), c.taxpayerHeader);
        EXPECT_EQ(!form->Control(QStringLiteral("lblCautionTpSpVerb"))->isHidden(), c.filingStatus == 2);
        EXPECT_EQ(form->LockedRows(1), 4);
        EXPECT_EQ(form->LockedRows(4), 6);

        // A line typed by the client reaches the work table when the form saves.
        Type(grid, 10, 1, QStringLiteral("Hearing aid"));
        Type(grid, 10, 4, QStringLiteral("450"));
        form->UpdateData(true);
        // In the grid's own group, so the next load (and the unfold) finds it.
        EXPECT_EQ(Column("SELECT [Group Name] & '/' & [Group ID] & '/' & [Amount - T] FROM [3 Column TSJ] "
                         "WHERE [Description] = 'Hearing aid'"),
                  QStringList{"Medical/1311/450"});
    }

};

TEST_F(DeductionsFormTest, ASingleClientsGridShowsDescriptionAndAmount)
{
    CheckMedicalGrid({1, {2, 3, 5, 6, 7}, 54, "Amount"});
}

TEST_F(DeductionsFormTest, AMarriedClientsGridShowsJointTaxpayerAndSpouse)
{
    CheckMedicalGrid({2, {3, 5, 7}, 33.8, "Ann"});
}

// The Taxes panel's two texts show once each, above its grid.
TEST_F(DeductionsFormTest, TheTaxesTextsShowOnceAboveTheGrid)
{
    Open();
    Answer("oppPerPrTx", KivControls::Yes);
    ASSERT_TRUE(form->ShowPanel(1));
    Spread &grid = *form->Grid(1);
    for (const char *start : {"Enter personal property taxes", "Note:  Refer to the Real Estate category"}) {
        QList<QLabel *> shown;
        for (QLabel *label : form->findChildren<QLabel *>())
            if (label->isVisibleTo(form) && label->text().startsWith(QLatin1String(start)))
                shown << label;
        ASSERT_EQ(shown.size(), 1) << start;
        EXPECT_LT(shown[0]->mapTo(form, QPoint(0, 0)).y(), grid.mapTo(form, QPoint(0, 0)).y()) << start;
    }
}

// A grid holding data keeps its question Yes; an emptied grid lets it go,
// and its completion and check box with it.
TEST_F(DeductionsFormTest, AGridPanelsQuestionIsRefusedWhileItsGridHoldsData)
{
    DialogScript script;
    Open();
    Answer("oppMedExp", KivControls::Yes);
    ASSERT_TRUE(form->ShowPanel(3));
    Spread &grid = *form->Grid(3);
    Type(grid, 2, 4, QStringLiteral("300"));
    auto *deleteAll = form->findChild<QPushButton *>(QStringLiteral("cmdMedicalExpRemove"));
    EXPECT_TRUE(deleteAll->isEnabled());
    ASSERT_TRUE(form->ShowPanel(0));
    script.answer(vbOK);
    Answer("oppMedExp", KivControls::No);
    EXPECT_EQ(Q("oppMedExp")->Value(), KivControls::Yes);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "Please go to the Medical Expenses spreadsheet and delete all data before "
                                      "changing this answer.");

    // Delete All Entries, confirmed: the question goes No and tab 0 shows.
    ASSERT_TRUE(form->ShowPanel(3));
    form->ControlAs<QCheckBox>(QStringLiteral("chc3Deduct"))->setChecked(true);
    form->ControlAs<QCheckBox>(QStringLiteral("chc3Deduct"))->setChecked(false);
    script.answer(vbYes);
    deleteAll->click();
    EXPECT_EQ(Cell(grid, 2, 4), "");
    EXPECT_FALSE(deleteAll->isEnabled());
    EXPECT_EQ(Q("oppMedExp")->Value(), KivControls::No);
    EXPECT_EQ(form->tabCategory()->ActiveTab(), 0);
    EXPECT_EQ(form->tabCategory()->TabState(3), 1);

    // An empty panel's question goes at once, unchecking its box.
    Answer("oppOthDed", KivControls::Yes);
    ASSERT_TRUE(form->ShowPanel(4));
    form->ControlAs<QCheckBox>(QStringLiteral("chc4Deduct"))->setChecked(true);
    form->ControlAs<QCheckBox>(QStringLiteral("chc4Deduct"))->setChecked(false);
    ASSERT_TRUE(form->ShowPanel(0)); // rated Blank as it is left
    Answer("oppOthDed", KivControls::No);
    EXPECT_EQ(Q("oppOthDed")->Value(), KivControls::No);
    EXPECT_EQ(Shell::gCategories().GetPanelCompletion(2, 4), 0);
}

// Enter moves down whether a cell is being edited or not: "300 Enter Enter
// 50" puts 50 two rows below the 300.
TEST_F(DeductionsFormTest, EnterMovesDownInTheGridEditingOrNot)
{
    Open();
    Answer("oppMedExp", KivControls::Yes);
    ASSERT_TRUE(form->ShowPanel(3));
    Spread &grid = *form->Grid(3);
    SpreadKeys::Click(grid, 1, 4);
    SpreadKeys::Type(grid, QStringLiteral("300"));
    SpreadKeys::Press(grid, Qt::Key_Return);
    SpreadKeys::Press(grid, Qt::Key_Return);
    SpreadKeys::Type(grid, QStringLiteral("50"));
    SpreadKeys::Press(grid, Qt::Key_Return);
    EXPECT_EQ(Cell(grid, 1, 4), "300");
    EXPECT_EQ(Cell(grid, 2, 4), "");
    EXPECT_EQ(Cell(grid, 3, 4), "50");
}

// Every grid of the form, in each of its layouts: the canned lines keep
// their descriptions locked, the blank line and heading below them are
// locked whole, and a single client's file with the accountant's data shows
// a locked prior-year column. Typed with Tab across the last two canned
// lines into the client's first own line, and with Enter down each amount
// column, every value is stored on the line and in the column typed for it,
// the prior-year amounts are kept and no locked cell takes a key.
struct DeductionGrid {
    const char *name;
    int panel;
    const char *gate, *group;
    int cannedIds[2], ownId; // the last two canned lines' group IDs, the client's lines'
    int filingStatus;
    bool proforma;
};

void PrintTo(const DeductionGrid &grid, std::ostream *out) { *out << grid.name; }

class DeductionGridKeysTest : public DeductionsFormTest, public ::testing::WithParamInterface<DeductionGrid> {
protected:
    QStringList MasterRows() const override
    {
        return GetParam().proforma ? QStringList{QStringLiteral("INSERT INTO [General] ([Proforma]) VALUES (True)")}
                                   : QStringList{};
    }

    // The amount columns a client types into (joint, taxpayer, spouse).
    static QList<int> Amounts(const DeductionGrid &g) { return g.filingStatus == 2 ? QList<int>{2, 4, 6} : QList<int>{4}; }
    // What is typed into a line (0: the next to last canned, 2: the client's
    // own) and column, distinct for each way of typing.
    static QString Typed(int line, int col, bool enter)
    {
        return QString::number((enter ? 1000 : 0) + 100 * (line + 1) + 10 * col);
    }
};

TEST_P(DeductionGridKeysTest, TabAndEnterPassOverTheLockedCellsToTheClientsOwn)
{
    const DeductionGrid &g = GetParam();
    store->SetFilingStatus(g.filingStatus);
    Run(QStringLiteral("UPDATE [3 Column TSJ] SET [Prior - T] = 7, [Prior - S] = 8, [Prior - J] = 9 WHERE [Group Name] = '%1'")
            .arg(QLatin1String(g.group)));
    Open();
    Answer(g.gate, KivControls::Yes);
    ASSERT_TRUE(form->ShowPanel(g.panel));
    Spread &grid = *form->Grid(g.panel);
    const int free = form->LockedRows(g.panel) + 1; // below the blank line and the heading
    const int first = free - 4;                     // the next to last canned line
    const QList<int> amounts = Amounts(g);

    // The lines as stored: group ID, description, this year's amounts
    // (joint, taxpayer, spouse), the prior year's.
    const auto stored = [&] {
        form->UpdateData(true);
        return Column(QStringLiteral("SELECT [Group ID] & '|' & [Description] & '|' & [Amount - J] & '|' & [Amount - T] & "
                                     "'|' & [Amount - S] & '|' & [Prior - J] & [Prior - T] & [Prior - S] FROM "
                                     "[3 Column TSJ] WHERE [Group Name] = '%1' AND ([Amount - J] > 0 OR [Amount - T] > 0 "
                                     "OR [Amount - S] > 0) ORDER BY [Group ID]")
                          .arg(QLatin1String(g.group)));
    };
    // The client's own line first (its group ID is the lowest), then the
    // two canned lines, each keeping its prior-year amounts.
    const auto expected = [&](bool enter) {
        QStringList lines;
        for (int line : {2, 0, 1}) {
            QStringList cells;
            for (int col : {2, 4, 6})
                cells << (amounts.contains(col) ? Typed(line, col, enter) : QString());
            lines << (line == 2 ? QStringLiteral("%1|Line|%2|").arg(g.ownId)
                                : QStringLiteral("%1||%2|978").arg(g.cannedIds[line]))
                         .arg(cells.join(QLatin1Char('|')));
        }
        return lines;
    };

    std::vector<EngineTest::KeyRun> tab{{first, amounts.first(), Qt::Key_Tab, {}, free + 1, 1}};
    for (int line = 0; line < 3; ++line) {
        if (line == 2)
            tab[0].typed << QStringLiteral("Line");
        for (int col : amounts)
            tab[0].typed << Typed(line, col, false);
    }
    EngineTest::TypeRuns(grid, tab);
    EXPECT_EQ(stored(), expected(false));

    std::vector<EngineTest::KeyRun> enter;
    for (int col : amounts)
        enter.push_back({first, col, Qt::Key_Return, {Typed(0, col, true), Typed(1, col, true), Typed(2, col, true)},
                         free + 1, col});
    EngineTest::TypeRuns(grid, enter);
    EXPECT_EQ(stored(), expected(true));
}

INSTANTIATE_TEST_SUITE_P(
    EveryGrid, DeductionGridKeysTest,
    ::testing::Values(DeductionGrid{"Medical", 3, "oppMedExp", "Medical", {13105, 13106}, 1311, 1, false},
                      DeductionGrid{"MedicalPriorYear", 3, "oppMedExp", "Medical", {13105, 13106}, 1311, 1, true},
                      DeductionGrid{"MedicalMarried", 3, "oppMedExp", "Medical", {13105, 13106}, 1311, 2, true},
                      DeductionGrid{"Miscellaneous", 4, "oppOthDed", "Misc Deductions", {13303, 13304}, 1335, 1, false},
                      DeductionGrid{"MiscellaneousPriorYear", 4, "oppOthDed", "Misc Deductions", {13303, 13304}, 1335, 1, true},
                      DeductionGrid{"MiscellaneousMarried", 4, "oppOthDed", "Misc Deductions", {13303, 13304}, 1335, 2, true},
                      DeductionGrid{"Taxes", 1, "oppPerPrTx", "Taxes", {13111, 13112}, 1312, 1, false},
                      DeductionGrid{"TaxesPriorYear", 1, "oppPerPrTx", "Taxes", {13111, 13112}, 1312, 1, true},
                      DeductionGrid{"TaxesMarried", 1, "oppPerPrTx", "Taxes", {13111, 13112}, 1312, 2, true}),
    [](const ::testing::TestParamInfo<DeductionGrid> &info) { return std::string(info.param.name); });

// The contribution sheets with the accountant's amounts: a locked
// prior-year column after the amount. Tab from a line's amount goes on to the
// next line's organization, Enter down the amounts stays in the column; each
// value is stored on the line typed for it (with its sheet's code), last
// year's amount is kept and no locked cell takes a key.
struct ContributionSheet {
    const char *name;
    const char *flag;
    QStringList questions; // answered Yes in turn on the charitable panel
    const char *button;
    const char *code, *newCode; // last year's line's code, a typed line's
};

void PrintTo(const ContributionSheet &sheet, std::ostream *out) { *out << sheet.name; }

class ContributionSheetKeysTest : public DeductionsFormTest, public ::testing::WithParamInterface<ContributionSheet> {};

TEST_P(ContributionSheetKeysTest, TabAndEnterPassOverThePriorYearColumn)
{
    const ContributionSheet &s = GetParam();
    store->SetMiscEntry(QLatin1String(s.flag), true);
    Run(QStringLiteral("INSERT INTO [Form 133] ([Group Name],[Group ID],[Description],[Code],[Prior]) "
                       "VALUES ('Misc Contributions',1333,'Church','%1',5)")
            .arg(QLatin1String(s.code)));
    StartRootObject(); // the spreadsheet dialog
    Open();
    Answer("oppCharCont", KivControls::Yes);
    ASSERT_TRUE(form->ShowPanel(2));
    for (const QString &question : s.questions)
        Answer(qPrintable(question), KivControls::Yes);
    // Each line with its code: the sheet shows its own lines again.
    const QString stored = QStringLiteral("SELECT [Description] & '|' & [Amount] & '|' & [Prior] & '|' & [Code] FROM "
                                          "[Form 133] WHERE [Group Name] = 'Misc Contributions' ORDER BY [Description]");
    const QString code = QLatin1String(s.code), newCode = QLatin1String(s.newCode);

    EngineTest::TypeIntoSheet({{1, 2, Qt::Key_Tab, {"110", "Line", "120"}, 3, 1}});
    Button(s.button)->SetValue(true);
    EXPECT_EQ(Column(stored), (QStringList{"Church|110|5|" + code, "Line|120||" + newCode}));

    EngineTest::TypeIntoSheet({{1, 2, Qt::Key_Return, {"1110", "1120"}, 3, 2}});
    Button(s.button)->SetValue(true);
    EXPECT_EQ(Column(stored), (QStringList{"Church|1110|5|" + code, "Line|1120||" + newCode}));
}

INSTANTIATE_TEST_SUITE_P(
    EverySheet, ContributionSheetKeysTest,
    ::testing::Values(ContributionSheet{"Cash", "Cash Cont Proformaed", {"oppCashCont"}, "cmdCashCont", "1", ""},
                      ContributionSheet{"Noncash", "Non-Cash Cont Proformaed", {"oppNoncash", "oppNCashUnd"},
                                        "cmdNCashUnd", "2", "2"}),
    [](const ::testing::TestParamInfo<ContributionSheet> &info) { return std::string(info.param.name); });

TEST_F(DeductionsFormTest, TheCharitableChainShowsAndResetsItsQuestions)
{
    DialogScript script;
    Open();
    Answer("oppCharCont", KivControls::Yes);
    ASSERT_TRUE(form->ShowPanel(2));
    EXPECT_FALSE(Shown("oppNCashUnd"));
    Answer("oppNoncash", KivControls::Yes);
    EXPECT_TRUE(Shown("oppNCashUnd"));
    EXPECT_FALSE(Shown("oppNCashOvr"));
    Answer("oppNCashUnd", KivControls::No);
    EXPECT_TRUE(Shown("oppNCashOvr") && Shown("oppNCashOvr5000"));
    Answer("oppNCashOvr", KivControls::Yes);
    EXPECT_TRUE(Shown("cmdNCashOvr"));

    // While the between-$500-and-$5,000 form holds data, the $500-or-less
    // answer stays, even from No to Yes; so does the noncash answer.
    Button("cmdNCashOvr")->SetDetailStatus(KivControls::Partial);
    script.answer(vbOK).answer(vbOK);
    Answer("oppNCashUnd", KivControls::Yes);
    EXPECT_EQ(Q("oppNCashUnd")->Value(), KivControls::No);
    Answer("oppNoncash", KivControls::No);
    EXPECT_EQ(Q("oppNoncash")->Value(), KivControls::Yes);
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].text, "Please go to the Noncash Contribution Between $500 and $5000 form and delete all "
                                      "data before changing this answer.");
    EXPECT_EQ(script.shown()[1].text, "Please delete data from all Noncash Contribution spreadsheets and/or detail "
                                      "forms before changing this answer.");

    // Without data, No on the noncash question resets the three below it.
    Button("cmdNCashOvr")->SetDetailStatus(KivControls::Blank);
    Answer("oppNoncash", KivControls::No);
    for (const char *name : {"oppNCashUnd", "oppNCashOvr", "oppNCashOvr5000"}) {
        EXPECT_EQ(Q(name)->Value(), KivControls::Neither) << name;
        EXPECT_FALSE(Shown(name)) << name;
    }
    EXPECT_FALSE(Shown("cmdNCashOvr"));
}

// Gifts over $500 answered from imported data: the $500-or-less question
// stays blank, the between-$500-and-$5,000 question hidden, its button shown.
TEST_F(DeductionsFormTest, PreAnsweredPropertyGiftsShowTheirButtonUnderABlankQuestion)
{
    Run("INSERT INTO [Form 134] ([Group Name],[Group ID],[Description]) VALUES ('Non-Cash Under 5000',1341,'Sofa')");
    EXPECT_TRUE(Rules(2).PreAnswer(*store));
    Open();
    ASSERT_TRUE(form->ShowPanel(2));
    EXPECT_EQ(Q("oppNoncash")->Value(), KivControls::Yes);
    EXPECT_EQ(Q("oppNCashUnd")->Value(), KivControls::Neither);
    EXPECT_FALSE(Shown("oppNCashOvr"));
    EXPECT_TRUE(Shown("cmdNCashOvr"));
}

TEST_F(DeductionsFormTest, MileageWithOnlyPriorYearMilesMayBeDeletedFromTheQuestion)
{
    DialogScript script;
    Run("INSERT INTO [Form 133] ([Group Name],[Group ID],[TSJ],[Prior]) VALUES ('Charitable Miles',1334,'T',300)");
    Open();
    Answer("oppCharCont", KivControls::Yes);
    ASSERT_TRUE(form->ShowPanel(2));
    Answer("oppCharMile", KivControls::Yes);
    Button("cmdCharMile")->SetDetailStatus(KivControls::Partial);
    script.answer(vbNo).answer(vbYes);
    Answer("oppCharMile", KivControls::No);
    EXPECT_EQ(Q("oppCharMile")->Value(), KivControls::Yes);
    Answer("oppCharMile", KivControls::No);
    EXPECT_EQ(Q("oppCharMile")->Value(), KivControls::No);
    EXPECT_EQ(script.shown().value(0).text, "Only prior year Miles Traveled for Charitable Work exist.  Do you want to "
                                            "delete this information?");
    EXPECT_TRUE(Column("SELECT [TSJ] FROM [Form 133] WHERE [Group Name] = 'Charitable Miles'").isEmpty());
}

// Showing the casualty panel makes the first event; the list shows with two
// but stays disabled; removing the last event gives the panel up.
TEST_F(DeductionsFormTest, CasualtyEventsAreAddedShownAndRemovedByTheForm)
{
    DialogScript script;
    Open();
    Answer("oppCasLoss", KivControls::Yes);
    ASSERT_TRUE(form->ShowPanel(5));
    FormKit::RepeatedList *events = form->List(QStringLiteral("rpt5"));
    ASSERT_EQ(events->Count(), 1);
    EXPECT_EQ(events->Combo()->List(0), "Event 1");
    EXPECT_EQ(QApplication::focusWidget(), form->Control(QStringLiteral("txtEventDesc")));
    EXPECT_EQ(Column("SELECT [4684 Number] & '/' & [Entity] FROM [Form 192] WHERE [Group Name] = 'Casualty'"),
              QStringList{"1/1"});
    events->Add();
    EXPECT_TRUE(events->Combo()->isVisibleTo(form));
    EXPECT_FALSE(events->Combo()->isEnabled());
    EXPECT_EQ(events->Current(), 1);
    EXPECT_EQ(Column("SELECT [4684 Number] FROM [Form 192] WHERE [Group Name] = 'Casualty' ORDER BY 1"),
              (QStringList{"1", "2"}));

    script.answer(vbYes).answer(vbYes);
    form->ControlAs<PicCommand>(QStringLiteral("cmdCasualtyRemove"))->Click();
    EXPECT_EQ(events->Current(), 0);
    EXPECT_EQ(script.shown().value(0).text, "Are you sure you want to remove Event 2 and all related information?");
    form->ControlAs<PicCommand>(QStringLiteral("cmdCasualtyRemove"))->Click();
    EXPECT_EQ(events->Count(), 0);
    EXPECT_EQ(Q("oppCasLoss")->Value(), KivControls::No);
    EXPECT_EQ(form->tabCategory()->ActiveTab(), 0);
}

// Line 5 of the medical grid counts against the total, line 6 at a tenth.
TEST_F(DeductionsFormTest, TheMedicalGraphWeighsReimbursementsAndMiles)
{
    Run("UPDATE [3 Column TSJ] SET [Amount - J] = 1000, [Prior - T] = 40 WHERE [Group ID] = 13101");
    Run("UPDATE [3 Column TSJ] SET [Amount - J] = 200 WHERE [Group ID] = 13105");
    Run("UPDATE [3 Column TSJ] SET [Amount - J] = 1000 WHERE [Group ID] = 13106");
    Open();
    const auto [current, prior] = form->GraphTotals(3);
    EXPECT_EQ(current, Currency::fromLong(1000 - 200 + 100));
    EXPECT_EQ(prior, Currency::fromLong(40));
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Tools > Graphs on the medical grid shows the two years; once the graph
// window closes the main window is repainted where it stood.
TEST_F(DeductionsFormTest, TheMainWindowIsRepaintedAfterTheGraph)
{
    StartRootObject();
    Run("UPDATE [3 Column TSJ] SET [Amount - T] = 900, [Prior - T] = 700 WHERE [Group ID] = 13102");
    Open();
    Answer("oppMedExp", KivControls::Yes);
    ASSERT_TRUE(form->ShowPanel(3));
    QWidget *main = mainWindow->Window();
    main->show();
    PaintCounter counter;
    main->installEventFilter(&counter);
    int paintsWhileShown = -1;
    QTimer::singleShot(0, [&] {
        frmGraphs *window = frmGraphs::Instance();
        EXPECT_EQ(window->Title(), QStringLiteral("Two Year Comparison - Medical Expenses"));
        QApplication::processEvents();
        paintsWhileShown = counter.paints;
        window->cmdClose->click();
    });
    form->ShowGraph();
    ASSERT_GE(paintsWhileShown, 0) << "no graph window";
    EXPECT_GT(counter.paints, paintsWhileShown);
}

} // namespace
