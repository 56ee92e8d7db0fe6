#include "Categories/deductions/frmDeduct.h"

#include "Categories/deductions/DeductionsDataRules.h"
#include "Categories/deductions/DeductionsSpecs.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/formkit/SheetOpener.h"
#include "Categories/shell/protocol/CGraphs.h"
#include "Categories/shell/protocol/Category.h"
#include "Categories/shell/protocol/ShellState.h"
#include "Categories/shell/protocol/ShellWindow.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "PLGlobal/utilities/CGenericSS.h"
#include "PLGlobal/clientdata/SpreadRoutines.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/spread/Spread.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabFolder.h"
#include "platform/values/VbFunctions.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

using namespace FormKit;

namespace {

const QString kGridFields =
    QStringLiteral("[Description],[Amount - J],[Prior - J],[Amount - T],[Prior - T],[Amount - S],[Prior - S]");
const QString kPriorPairs = QStringLiteral("2/3,4/5,6/7");
constexpr int kColumns = 7;
constexpr int kMinRows = 20;
constexpr int kTextCells = 1;
constexpr int kNumberCells = 2;

bool IsBlankStatus(const QWidget *button) { return !button || StoredControls::Value(button).toLong() == 0; }

using Shell::SetGraphState;

} // namespace

// One grid panel: where its lines come from and the controls around it.
struct frmDeduct::TsjGrid {
    int panel;
    const char *name;
    const char *heading;
    int form;
    const char *group;
    const char *deleteButton;
    const char *deleteTag;
    const char *priorLabel;
    Spread *grid = nullptr;
    QPushButton *deleteAll = nullptr;
    QLabel *priorCaption = nullptr;
    QLabel *priorValue = nullptr;
    int locked = 0;
};

frmDeduct::frmDeduct(QWidget *parent) : DeclaredCategoryForm(Deductions::frmDeductSpec(), parent)
{
    const TsjGrid grids[] = {
        {3, "ssMedicalExp", "Other medical expenses", 131, "Medical", "cmdMedicalExpRemove", "E3", "lblPriorMedicalExp"},
        {4, "ssMiscDeduct", "Other miscellaneous deductions", 133, "Misc Deductions", "cmdMiscDeductRemove", "E4",
         "lblPriorMiscDeduct"},
        {1, "ssDeductTax", "Other deductible taxes", 131, "Taxes", "cmdDeductTaxRemove", "E1", "lblPriorDeductTax"},
    };
    for (const TsjGrid &grid : grids) {
        m_grids.push_back(std::make_unique<TsjGrid>(grid));
        BuildGrid(*m_grids.back());
    }
    WireCharityQuestions();
}

frmDeduct::~frmDeduct() = default;

// The grid with its Delete All button and prior-year pair, in the panel's
// hand-made part; the taxes panel's two declared texts stand above its grid.
void frmDeduct::BuildGrid(TsjGrid &g)
{
    QWidget *part = HandMade(g.panel);
    auto *layout = qobject_cast<QVBoxLayout *>(part->layout());
    if (g.panel == 1) {
        // The declared texts move from below the part to above the grid.
        for (const char *name : {"lblTaxesText", "lblTaxesNote"})
            if (QWidget *text = Control(QLatin1String(name))) {
                text->setParent(part);
                layout->addWidget(text);
            }
    }
    g.grid = new Spread(part);
    g.grid->setObjectName(QLatin1String(g.name));
    g.grid->SetTag(QLatin1String(g.heading));
    g.grid->SetMaxCols(kColumns);
    g.grid->SetMaxRows(kMinRows);
    g.grid->setMinimumHeight(260);
    layout->addWidget(g.grid);

    auto *row = new QHBoxLayout;
    g.deleteAll = new QPushButton(QStringLiteral("Delete All Entries"), part);
    g.deleteAll->setObjectName(QLatin1String(g.deleteButton));
    g.deleteAll->setProperty("Tag", QLatin1String(g.deleteTag));
    g.deleteAll->setEnabled(false);
    g.priorCaption = new QLabel(QStringLiteral("Prior year amount:"), part);
    g.priorCaption->setObjectName(QLatin1String(g.priorLabel) + QStringLiteral("Lbl"));
    g.priorValue = new QLabel(part);
    g.priorValue->setObjectName(QLatin1String(g.priorLabel));
    row->addWidget(g.deleteAll);
    row->addStretch();
    row->addWidget(g.priorCaption);
    row->addWidget(g.priorValue);
    layout->addLayout(row);
    ShowPriorPair(g, false);
    AddControl(g.grid);
    AddControl(g.deleteAll);

    g.grid->installEventFilter(this);
    connect(g.grid, &Spread::LeaveCell, this, [this, &g](int, int row, int newCol, int newRow, bool *cancel) {
        Guarded("ss_LeaveCell", [&] {
            if (Library().LeaveCell(g.grid, row, newRow, kMinRows, cancel) && newRow >= 0)
                CellEntered(g, newRow, newCol);
        });
    });
    connect(g.grid, &Spread::Change, this, [this, &g](int, int) { UpdateDeleteAllButton(g); });
    connect(g.deleteAll, &QPushButton::clicked, this, [this, &g] { Guarded("cmdRemove_Click", [&] { DeleteAll(g); }); });
}

void frmDeduct::WireCharityQuestions()
{
    // Runs after the engine's own refusal (its handlers were connected first).
    auto refuse = [](bool *cancel, const char *text) {
        MsgBox(QLatin1String(text), vbExclamation);
        *cancel = true;
    };
    connect(ControlAs<YesNo>(QStringLiteral("oppNoncash")), &YesNo::Click, this, [this, refuse](bool *cancel) {
        auto *question = ControlAs<YesNo>(QStringLiteral("oppNoncash"));
        if (*cancel || question->Value() == KivControls::Yes)
            return;
        if (HoldsData("cmdNCashUnd") || HoldsData("cmdNCashOvr") || HoldsData("cmdNCashOvr5000"))
            refuse(cancel, "Please delete data from all Noncash Contribution spreadsheets and/or detail forms before "
                           "changing this answer.");
    });
    // Once a form of gifts over $500 holds data, the $500-or-less answer
    // stays as it is, whatever the new one.
    connect(ControlAs<YesNo>(QStringLiteral("oppNCashUnd")), &YesNo::Click, this, [this, refuse](bool *cancel) {
        if (*cancel)
            return;
        if (HoldsData("cmdNCashOvr"))
            refuse(cancel, "Please go to the Noncash Contribution Between $500 and $5000 form and delete all data "
                           "before changing this answer.");
        else if (HoldsData("cmdNCashOvr5000"))
            refuse(cancel, "Please go to the Noncash Contributions Over $5000 detail form and delete all data before "
                           "changing this answer.");
    });
    // The noncash answer turned from Yes empties the questions below it.
    auto *noncash = ControlAs<YesNo>(QStringLiteral("oppNoncash"));
    connect(noncash, &YesNo::Change, this, [this, noncash] {
        if (noncash->Value() == KivControls::Yes)
            return;
        for (const char *name : {"oppNCashOvr", "oppNCashOvr5000", "oppNCashUnd"})
            if (auto *question = ControlAs<YesNo>(QLatin1String(name)); question->Value() != KivControls::Neither)
                question->SetValue(KivControls::Neither);
        ApplyConditions();
    });
    // A grid panel answered other than Yes is no longer complete.
    for (const auto &[gate, number] : {std::pair{"oppPerPrTx", 1}, std::pair{"oppMedExp", 3}, std::pair{"oppOthDed", 4}}) {
        auto *question = ControlAs<YesNo>(QLatin1String(gate));
        const int panel = number;
        connect(question, &YesNo::Change, this, [this, question, panel] {
            if (question->Value() == KivControls::Yes)
                return;
            Shell::gCategories().SetPanelCompletion(this, panel, 0);
            if (auto *check = ControlAs<QCheckBox>(QStringLiteral("chc%1Deduct").arg(panel)))
                check->setChecked(false);
        });
    }
}

bool frmDeduct::HoldsData(const char *button) const { return !IsBlankStatus(Control(QLatin1String(button))); }

frmDeduct::TsjGrid *frmDeduct::GridOf(int panel) const
{
    for (const auto &g : m_grids)
        if (g->panel == panel)
            return g.get();
    return nullptr;
}

frmDeduct::TsjGrid *frmDeduct::GridOf(const QObject *grid) const
{
    for (const auto &g : m_grids)
        if (g->grid == grid)
            return g.get();
    return nullptr;
}

Spread *frmDeduct::Grid(int panel) const
{
    const TsjGrid *g = GridOf(panel);
    return g ? g->grid : nullptr;
}

int frmDeduct::LockedRows(int panel) const
{
    const TsjGrid *g = GridOf(panel);
    return g ? g->locked : 0;
}

void frmDeduct::AfterLoad()
{
    // Medical, miscellaneous, then taxes: the order the grids were made in.
    for (const auto &g : m_grids)
        FormatGrid(*g);
    if (auto *events = ControlAs<ChkCombo>(QStringLiteral("rpt5")))
        events->setEnabled(false);
}

// Cell kinds, the work table's lines, and the locks: the canned lines'
// descriptions, and the empty line and the heading whole. A group without
// canned lines has no heading and locks no whole line.
void frmDeduct::FormatGrid(TsjGrid &g)
{
    Utilities &library = Library();
    library.FormatSS(g.grid, kTextCells, 1, 1, 1);
    library.FormatSS(g.grid, kNumberCells, 1, 2, kColumns);
    for (const int prior : {3, 5, 7})
        library.FormatSS(g.grid, SpreadRoutines::LockedCells, 1, prior, prior);
    const int n = SetupTsjGrid(g);
    g.locked = n;
    if (n > 0)
        library.FormatSS(g.grid, SpreadRoutines::LockedCells, 1, 1, 1, Variant(n));
    if (n >= 2)
        library.FormatSS(g.grid, SpreadRoutines::LockedCells, n - 1, 1, kColumns, Variant(n));
    UpdateDeleteAllButton(g);
}

int frmDeduct::SetupTsjGrid(TsjGrid &g)
{
    CClientData &store = ClientData();
    Spread &grid = *g.grid;
    QString table = QStringLiteral("[3 Column TSJ]");
    const int n = std::abs(store.LoadSS(g.grid, g.form, QLatin1String(g.group), kGridFields, QString(), true, &table));
    grid.SetRowHeight(0, 20);

    const bool married = store.IsMarried();
    const bool proforma = store.IsProforma();
    struct Column {
        QString header;
        double width;
        bool shown;
    };
    const Column columns[kColumns] = {
        {QStringLiteral("Description"), married ? 33.8 : proforma ? 43.9 : 54, true},
        {QStringLiteral("Joint"), 10, married},
        {QString(), 0, false},
        {married ? store.TpFirst() : QStringLiteral("Amount"), 10, true},
        {QStringLiteral("Prior Year"), 10, !married && proforma},
        {store.SpFirst() + QLatin1Char(' '), 10, married},
        {QString(), 0, false},
    };
    for (int c = 1; c <= kColumns; ++c) {
        const Column &column = columns[c - 1];
        grid.SetRow(0);
        grid.SetCol(c);
        grid.SetText(column.header);
        grid.SetRow(-1);
        grid.SetColHidden(!column.shown);
        if (column.shown)
            grid.SetColWidth(c, column.width);
    }
    ShowPriorPair(g, married && Library().MarkSSPriorData(g.grid, kPriorPairs));
    return n;
}

void frmDeduct::ShowPriorPair(TsjGrid &g, bool shown)
{
    g.priorCaption->setVisible(shown);
    g.priorValue->setVisible(shown);
    if (!shown)
        g.priorValue->clear();
}

void frmDeduct::CellEntered(TsjGrid &g, int row, int col)
{
    if (g.priorValue->isVisible())
        g.priorValue->setText(Library().GetSSPriorData(g.grid, kPriorPairs, row, col));
    UpdateDeleteAllButton(g);
}

// The button tells whether the grid holds data: an amount on a canned line,
// or anything on the client's own lines.
void frmDeduct::UpdateDeleteAllButton(TsjGrid &g)
{
    Utilities &library = Library();
    const bool data = (g.locked > 0 && library.TestSSBlock(g.grid, 1, 2, g.locked)) ||
                      library.TestSSBlock(g.grid, g.locked + 1, 1);
    g.deleteAll->setEnabled(data);
}

void frmDeduct::DeleteAll(TsjGrid &g)
{
    Utilities &library = Library();
    if (!library.ClearSSData(g.grid, 1, 2, kColumns, kMinRows, true))
        return;
    library.ClearSSData(g.grid, g.locked + 1, 1, kColumns, kMinRows, false);
    ShowPriorPair(g, false);
    g.deleteAll->setEnabled(false);
    if (auto *gate = ControlAs<YesNo>(Spec().Panel(g.panel)->gate))
        gate->SetValue(KivControls::No);
    ShowPanel(0);
}

void frmDeduct::SaveGrid(TsjGrid &g)
{
    QString table = QStringLiteral("[3 Column TSJ]");
    ClientData().SaveSS(g.grid, g.form, QLatin1String(g.group), kGridFields, QString(), true, &table);
}

void frmDeduct::BeforeSave()
{
    for (const int panel : {3, 1, 4})
        SaveGrid(*GridOf(panel));
}

bool frmDeduct::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        if (TsjGrid *g = GridOf(watched))
            Guarded("ss_GotFocus", [&] {
                Library().AdjustRowCount(g->grid, g->grid->MaxRows(), g->grid->ActiveRow(), kMinRows);
                CellEntered(*g, g->grid->ActiveRow(), g->grid->ActiveCol());
            });
    return DeclaredCategoryForm::eventFilter(watched, event);
}

void frmDeduct::PanelShown(int panel)
{
    if (TsjGrid *g = GridOf(panel)) {
        Spread &grid = *g->grid;
        grid.SetCol(2);
        grid.SetRow(-1);
        const int column = grid.ColHidden() ? 4 : 2;
        grid.SetActiveCell(column, 1);
        Library().SafeFocusChange(g->grid);
    }
    if (panel == 5)
        if (auto *events = ControlAs<ChkCombo>(QStringLiteral("rpt5")))
            events->setEnabled(false);
    UpdateGraphState();
}

void frmDeduct::Activated()
{
    DeclaredCategoryForm::Activated();
    UpdateGraphState();
}

// Tools > Graphs on a grid panel whose prior-year amounts show: as a column
// (single client) or in the label under the grid (married client).
void frmDeduct::UpdateGraphState()
{
    TsjGrid *g = GridOf(ShownPanel());
    bool enabled = false;
    if (g) {
        g->grid->SetCol(5);
        g->grid->SetRow(-1);
        enabled = !g->grid->ColHidden() || !g->priorCaption->isHidden();
    }
    SetGraphState(enabled);
}

// This year's and the prior year's totals of all three people. Medical
// line 5 (reimbursements) counts against the total and line 6 (miles) at a
// tenth.
std::pair<Currency, Currency> frmDeduct::GraphTotals(int panel)
{
    TsjGrid *g = GridOf(panel);
    if (!g)
        return {};
    Utilities &library = Library();
    auto total = [&](const QString &columns) {
        if (panel != 3)
            return library.GetSSTotal(g->grid, columns);
        const Currency miles = library.GetSSTotal(g->grid, columns, QString(), QString(), QStringLiteral("6"));
        return library.GetSSTotal(g->grid, columns, QStringLiteral("6"), QStringLiteral("5")) +
               Currency::fromDouble(miles.toDouble() * 0.1);
    };
    return {total(QStringLiteral("2,4,6")), total(QStringLiteral("3,5,7"))};
}

void frmDeduct::ShowGraph()
{
    const int panel = ShownPanel();
    if (!GridOf(panel))
        return;
    Guarded("ShowGraph", [&] {
        const auto [current, prior] = GraphTotals(panel);
        CGraphs &graphs = Shell::gGraphs();
        graphs.SetTitle(QStringLiteral("Two Year Comparison - ") + Spec().Panel(panel)->caption);
        graphs.SetGraphType(1);
        graphs.Add(QStringLiteral("2001"), current);
        graphs.Add(QStringLiteral("2000"), prior);
        graphs.Display();
        Shell::RefreshMainWindow();
    });
}

// Mileage with only prior-year miles may be deleted from here; with this
// year's miles the user goes to the mileage form.
bool frmDeduct::RefuseDetailChange(const ControlSpec &button)
{
    if (button.name != QLatin1String("cmdCharMile"))
        return DeclaredCategoryForm::RefuseDetailChange(button);
    QWidget *control = Control(button.name);
    if (IsBlankStatus(control))
        return false;
    CClientData &store = ClientData();
    if (Deductions::CurrentCharitableMilesExist(store)) {
        MsgBox(QStringLiteral("Please go to the Miles Traveled for Charitable Work detail and delete all data before "
                              "changing this answer."),
               vbExclamation);
        return true;
    }
    if (MsgBox(QStringLiteral("Only prior year Miles Traveled for Charitable Work exist.  Do you want to delete this "
                              "information?"),
               vbYesNo | vbQuestion | vbDefaultButton2) != vbYes)
        return true;
    Deductions::DeleteCharitableMiles(store);
    StoredControls::SetValue(control, Variant(0));
    return false;
}

bool frmDeduct::DetailOpening(const ControlSpec &button)
{
    if (button.opens == QLatin1String("shtCashCont") || button.opens == QLatin1String("shtNCashUnd")) {
        OpenContributionSheet(button);
        return false;
    }
    return true;
}

// The contribution sheets: the contributor column on a joint return, the
// prior-year column while the accountant's amounts are there; a sheet
// emptied by the user drops the prior-year column for good.
void frmDeduct::OpenContributionSheet(const ControlSpec &button)
{
    CGenericSS *dialog = Library().GenericSS();
    const SheetSpec *declared = Spec().Sheet(button.opens);
    if (!dialog || !declared)
        return;
    CClientData &store = ClientData();
    const QString flag = button.opens == QLatin1String("shtCashCont") ? QStringLiteral("Cash Cont Proformaed")
                                                                     : QStringLiteral("Non-Cash Cont Proformaed");
    const Variant entry = store.GetMiscEntry(flag);
    const bool proforma = !entry.isNull() && !entry.isEmpty() && !FieldText(entry).isEmpty() && CBool(entry);
    const bool married = store.IsMarried();
    SheetSpec sheet = *declared;
    sheet.columns[0].width = married ? (proforma ? 25 : 35) : (proforma ? 39 : 53);
    if (married)
        sheet.columns.push_back({"TSJ", "Contributor", "[TSJ]", 13});
    if (proforma)
        sheet.columns.push_back({"Amount", "Prior Year", "[Prior]", 17, true, "2000"});
    FormKit::OpenSheet(*dialog, sheet, {sheet.criteria, {}, {}}, Control(button.name));
    if (!dialog->Cancelled() && dialog->AllEntriesRemoved())
        store.SetMiscEntry(flag, Variant(false));
}

// The casualty list changes only through the form (adding, removing).
void frmDeduct::ItemShown(RepeatedList &list)
{
    if (list.Spec().list == QLatin1String("rpt5"))
        list.Combo()->setEnabled(false);
}

// An event's number is also its [Entity]: its detail form's rows carry it.
void frmDeduct::ItemAdded(RepeatedList &list)
{
    if (list.Spec().list != QLatin1String("rpt5"))
        return;
    Recordset &rs = *list.DataControl()->Recordset();
    rs.setValue(QStringLiteral("Entity"), rs.value(QStringLiteral("4684 Number")));
}
