/*
 * Runs the interest or the dividend grid out of one declared form that holds both. SetIntDiv
 * chooses the kind and points the shared members at that grid's controls, so it has to be called
 * before the form loads. A row's button opens the row's detail form, and the status set there is
 * brought back to the grid. Loading, row details, clearing and closing each switch the graph
 * command to suit the prior-year data. ShowGraph takes its totals from a trial save that is
 * undone.
 */
#include "Categories/investments/frmIntDiv.h"

#include "Categories/formkit/DeclaredGrid.h"
#include "Categories/investments/InvestmentsDataRules.h"
#include "Categories/investments/InvestmentsSpecs.h"
#include "Categories/investments/frmAddIntInfo.h"
#include "Categories/protocol/CGraphs.h"
#include "Categories/protocol/ShellState.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Workspace.h"
#include "platform/spread/Spread.h"
#include "platform/values/TaxYear.h"
#include "platform/values/VbFunctions.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using FormKit::DeclaredGrid;

frmIntDiv::frmIntDiv(QWidget *parent) : DeclaredDetailForm(Investments::frmIntDivSpec(), parent)
{
    hdnchkProforma = new QCheckBox(QStringLiteral("Proforma"), this);
    hdnchkProforma->setObjectName(QStringLiteral("hdnchkProforma"));
    hdnchkProforma->hide();
    cmdOK = OkButton();
    cmdCancel = CancelButton();
    for (const FormKit::GridSpec &spec : Spec().grids) {
        DeclaredGrid *grid = Grid(spec.name);
        grid->Grid()->SetRowHeight(0, 40);
        // Mouse events of a scrolling widget arrive at its viewport, so the filter for the right
        // button is installed there and not on the grid.
        grid->Grid()->viewport()->installEventFilter(this);
        if (auto *note = findChild<QLabel *>(spec.promptLabel))
            note->setWordWrap(true);
        // Both grids are connected, but the handlers work on the shown one; this holds because the
        // other grid's frame is hidden.
        connect(grid, &DeclaredGrid::DetailRequested, this, [this](int row) { ShowRowDetail(row); });
        connect(grid, &DeclaredGrid::Cleared, this, [this] { Cleared(); });
    }
    // Starts as interest, so the shared pointers are set before a caller chooses a kind.
    SetIntDiv(1);
}

void frmIntDiv::SetIntDiv(int intDiv)
{
    // Anything but 2 counts as interest, which keeps the index into the two grids in range.
    m_intDiv = intDiv == 2 ? 2 : 1;
    for (const FormKit::GridSpec &spec : Spec().grids)
        if (QWidget *area = findChild<QWidget *>(spec.frame))
            area->setVisible(area != OtherKind());
    DeclaredGrid &grid = Shown();
    ssIntDiv = grid.Grid();
    chc1IntDiv = grid.CompleteBox();
    cmdDelete = grid.RemoveButton();
    lblPriorIntDiv = grid.PriorLabel();
}

// Kind 1 is grid 0 and kind 2 is grid 1, so the declaration must list interest first. OtherKind
// reverses this with 2 - m_intDiv, giving 1 and 0.
DeclaredGrid &frmIntDiv::Shown() const { return *Grid(Spec().grids[m_intDiv - 1].name); }

QWidget *frmIntDiv::OtherKind() const { return findChild<QWidget *>(Spec().grids[2 - m_intDiv].frame); }

// Leaves out the controls within the hidden kind's frame, so that code walking this list does not
// meet them.
QList<QWidget *> frmIntDiv::Controls() const
{
    QList<QWidget *> controls = DeclaredDetailForm::Controls();
    const QWidget *other = OtherKind();
    controls.removeIf([other](const QWidget *control) { return other && other->isAncestorOf(control); });
    return controls;
}

// The category form's pro forma mark of the kind shown.
QCheckBox *frmIntDiv::OpenersMark() const
{
    if (!Opener().form)
        return nullptr;
    return Opener().form->ControlAs<QCheckBox>(m_intDiv == 1 ? QStringLiteral("hdnchkIntIncProfmd")
                                                             : QStringLiteral("hdnchkDivIncProfmd"));
}

bool frmIntDiv::Proforma() const { return hdnchkProforma->isChecked(); }

void frmIntDiv::Load()
{
    const bool proforma = OpenersMark() && OpenersMark()->isChecked();
    DeclaredGrid &grid = Shown();
    grid.ShowPrior(proforma);
    // Twelve rows show, eleven above the prior-year amount's line.
    grid.SetShownRows(proforma ? 11 : 12);
    DeclaredDetailForm::Load();
    setWindowTitle(m_intDiv == 1 ? QStringLiteral("Interest Income Information")
                                 : QStringLiteral("Dividend Income Information"));
    grid.FitHeaders();
    // This is the form's own copy of the mark. Clearing the grid unticks the copy, and Saved
    // carries it back to the opener.
    hdnchkProforma->setChecked(proforma);
    // The two-year graph is offered only with prior-year data.
    Shell::SetGraphState(grid.PriorShown());
}

// Closed, the form takes Tools > Graphs away again.
void frmIntDiv::Display()
{
    DeclaredDetailForm::Display();
    Shell::SetGraphState(false);
}

// A row holding only detail columns (withholding, say) is kept: the form is
// then Partial, not Blank, which would empty the grid.
int frmIntDiv::CloseStatus()
{
    // The tick wins over the contents: a ticked form is complete even if its grid is empty.
    if (chc1IntDiv->isChecked())
        return DetailComplete;
    const int status = DeclaredDetailForm::CloseStatus();
    Utilities &library = Library();
    // The two ranges step over the button column, which holds no entry, and stop one short of the
    // last column.
    if (status == DetailBlank && (library.TestSSBlock(ssIntDiv, 1, 1, std::nullopt, ButtonColumn - 1) ||
                                  library.TestSSBlock(ssIntDiv, 1, ButtonColumn + 1, std::nullopt, ssIntDiv->MaxCols() - 1)))
        return DetailPartial;
    return status;
}

void frmIntDiv::Saved(int)
{
    m_accepted = true;
    if (QCheckBox *mark = OpenersMark())
        mark->setChecked(Proforma());
}

void frmIntDiv::ShowRowDetail(int row)
{
    DeclaredGrid &grid = Shown();
    Shell::SetGraphState(false);
    // After OK the column before the button holds the new status as text. Val turns "2" into 2,
    // "1" into 1 and empty text into 0.
    if (OpenAddIntInfo(*grid.Grid(), row, m_intDiv, this))
        grid.SetDetailStatus(row, int(Val(Variant(grid.CellText(row, ButtonColumn - 1)))));
    Shell::SetGraphState(grid.PriorShown());
    grid.UpdateRemoveButton();
}

// Delete All Entries also drops the pro forma mark and the graph.
void frmIntDiv::Cleared()
{
    hdnchkProforma->setChecked(false);
    Shell::SetGraphState(false);
}

// A release of the right button on the grid shows the Tools menu, as on the form.
bool frmIntDiv::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        for (const FormKit::GridSpec &spec : Spec().grids)
            if (watched == Grid(spec.name)->Grid()->viewport()) {
                auto *mouse = static_cast<QMouseEvent *>(event);
                if (mouse->button() == Qt::RightButton) {
                    Shell::PopupToolsMenu(mouse->globalPosition().toPoint());
                    // Returning true ends the event here, so the grid does not see the right
                    // button's release; other releases go on to the base class.
                    return true;
                }
            }
    return DeclaredDetailForm::eventFilter(watched, event);
}

// The totals are read after the grid is saved inside a transaction that is
// rolled back, so that unsaved edits count and nothing is written.
Investments::IncomeComparison frmIntDiv::Figures()
{
    CClientData &store = ClientData();
    const FormKit::GridSpec &spec = Shown().Spec();
    QStringList fields;
    // The names are gathered in column order, so that each grid column is saved to its own field.
    for (const FormKit::GridColumnSpec *column : Shown().Columns())
        fields << column->field;
    // Must be opened before the save and stay in scope until CompareIncome has read the totals.
    // The return value is built before this local is destroyed, so the figures outlast the
    // rollback.
    Transaction transaction(DBEngine::Default().Workspaces(0));
    store.SaveSS(ssIntDiv, spec.alias.form, spec.alias.group, fields.join(QLatin1Char(',')), QString(), false);
    return Investments::CompareIncome(store, m_intDiv); // the transaction rolls back
}

void frmIntDiv::ShowGraph()
{
    Guarded("ShowGraph", [this] {
        // Figures has returned before the graph opens, so the trial save is already undone while
        // the user looks at it.
        const Investments::IncomeComparison figures = Figures();
        CGraphs &graphs = Shell::gGraphs();
        graphs.SetTitle(figures.title);
        graphs.SetBottomNote(figures.note);
        graphs.SetGraphType(1);
        graphs.Add(YearCaption(), figures.thisYear);
        graphs.Add(YearCaption(1), figures.prior);
        graphs.Display();
        Shell::RefreshMainWindow();
    });
}
