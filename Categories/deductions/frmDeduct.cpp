#include "Categories/deductions/frmDeduct.h"

#include "Categories/deductions/DeductionsDataRules.h"
#include "Categories/deductions/DeductionsSpecs.h"
#include "Categories/formkit/DeclaredGrid.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/formkit/SheetOpener.h"
#include "Categories/protocol/CGraphs.h"
#include "Categories/protocol/Category.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/protocol/ShellWindow.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "PLGlobal/utilities/CGenericSS.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/spread/Spread.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabFolder.h"
#include "platform/values/TaxYear.h"
#include "platform/values/VbFunctions.h"

#include <QCheckBox>
#include <QVBoxLayout>

using namespace FormKit;

namespace {

bool IsBlankStatus(const QWidget *button) { return !button || StoredControls::Value(button).toLong() == 0; }

using Shell::SetGraphState;

} // namespace

frmDeduct::frmDeduct(QWidget *parent) : DeclaredCategoryForm(Deductions::frmDeductSpec(), parent)
{
    // The taxes panel's two declared texts move from below its part to above
    // its grid.
    QWidget *part = HandMade(1);
    auto *layout = qobject_cast<QVBoxLayout *>(part->layout());
    int at = 0;
    for (const char *name : {"lblTaxesText", "lblTaxesNote"})
        if (QWidget *text = Control(QLatin1String(name))) {
            text->setParent(part);
            layout->insertWidget(at++, text);
        }
    // An emptied grid gives its panel up: its question goes No, tab 0 shows.
    for (const GridSpec &spec : Spec().grids)
        connect(DeclaredForm::Grid(spec.name), &DeclaredGrid::Cleared, this, [this, panel = spec.panel] {
            if (auto *gate = ControlAs<YesNo>(Spec().Panel(panel)->gate))
                gate->SetValue(KivControls::No);
            ShowPanel(0);
        });
    WireCharityQuestions();
}

frmDeduct::~frmDeduct() = default;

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

DeclaredGrid *frmDeduct::GridOf(int panel) const
{
    for (const GridSpec &spec : Spec().grids)
        if (spec.panel == panel)
            return DeclaredForm::Grid(spec.name);
    return nullptr;
}

Spread *frmDeduct::Grid(int panel) const
{
    const DeclaredGrid *g = GridOf(panel);
    return g ? g->Grid() : nullptr;
}

int frmDeduct::LockedRows(int panel) const
{
    const DeclaredGrid *g = GridOf(panel);
    return g ? g->LockedRows() : 0;
}

void frmDeduct::AfterLoad()
{
    for (const GridSpec &spec : Spec().grids)
        DeclaredForm::Grid(spec.name)->Grid()->SetRowHeight(0, 20);
    if (auto *events = ControlAs<ChkCombo>(QStringLiteral("rpt5")))
        events->setEnabled(false);
}

void frmDeduct::PanelShown(int panel)
{
    if (Spread *grid = Grid(panel)) {
        grid->SetCol(2);
        grid->SetRow(-1);
        const int column = grid->ColHidden() ? 4 : 2;
        grid->SetActiveCell(column, 1);
        Library().SafeFocusChange(grid);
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
    DeclaredGrid *g = GridOf(ShownPanel());
    bool enabled = false;
    if (g) {
        g->Grid()->SetCol(5);
        g->Grid()->SetRow(-1);
        enabled = !g->Grid()->ColHidden() || g->PriorShown();
    }
    SetGraphState(enabled);
}

// This year's and the prior year's totals of all three people. Medical
// line 5 (reimbursements) counts against the total and line 6 (miles) at a
// tenth.
std::pair<Currency, Currency> frmDeduct::GraphTotals(int panel)
{
    Spread *grid = Grid(panel);
    if (!grid)
        return {};
    Utilities &library = Library();
    auto total = [&](const QString &columns) {
        if (panel != 3)
            return library.GetSSTotal(grid, columns);
        const Currency miles = library.GetSSTotal(grid, columns, QString(), QString(), QStringLiteral("6"));
        return library.GetSSTotal(grid, columns, QStringLiteral("6"), QStringLiteral("5")) +
               Currency::fromDouble(miles.toDouble() * 0.1);
    };
    return {total(QStringLiteral("2,4,6")), total(QStringLiteral("3,5,7"))};
}

void frmDeduct::ShowGraph()
{
    const int panel = ShownPanel();
    if (!Grid(panel))
        return;
    Guarded("ShowGraph", [&] {
        const auto [current, prior] = GraphTotals(panel);
        CGraphs &graphs = Shell::gGraphs();
        graphs.SetTitle(QStringLiteral("Two Year Comparison - ") + Spec().Panel(panel)->caption);
        graphs.SetGraphType(1);
        graphs.Add(YearCaption(), current);
        graphs.Add(YearCaption(1), prior);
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
    if (!proforma)
        sheet.columns.pop_back();
    if (!married)
        sheet.columns.erase(sheet.columns.begin() + 2);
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
