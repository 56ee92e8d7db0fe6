#include "Categories/investments/frmIntDiv.h"

#include "Categories/investments/frmAddIntInfo.h"
#include "Categories/investments/InvestmentsDataRules.h"
#include "Categories/formkit/DeclaredForm.h"
#include "Categories/shell/protocol/CGraphs.h"
#include "Categories/shell/protocol/ShellState.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/clientdata/SpreadRoutines.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Workspace.h"
#include "platform/spread/CellSettings.h"
#include "platform/spread/Spread.h"
#include "platform/values/VbFunctions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using FormKit::DeclaredForm;

namespace {

// One grid column: its headers, whether it is shown (for interest, for
// dividends) and its widths.
struct GridColumn {
    const char *interest;
    const char *dividend; // null: as interest
    bool shownInterest;
    bool shownDividend;
    double widthInterest;
    double widthDividend;
};

const GridColumn Columns[] = {
    {"Name of Payor", nullptr, true, true, 25.9, 18.3},
    {"Savings and Loans, Banks, and Other Interest", "Ordinary Dividends", true, true, 11, 9.5},
    {"U.S. Bonds and Obligations Interest", "Total Capital Gain Distributions", true, true, 10, 10},
    {"Tax-Exempt Interest", "28% Rate Gain", true, true, 10, 9},
    {"Amount of Tax Paid in U.S. Dollars", nullptr, false, false, 0, 0},
    {"Amount of Tax Paid in Foreign Currency", nullptr, false, false, 0, 0},
    {"Date Tax was Paid or Accrued", nullptr, false, false, 0, 0},
    {"Type of Special Interest", "U.S. Bond Interest from 1099-DIV", false, false, 0, 0},
    {"Special Interest Amount", "Tax-Exempt Interest from 1099-DIV", false, false, 0, 0},
    {"Social Security Number of Payor", "Nontaxable Distributions", false, true, 0, 10},
    {"Name of the Foreign Country Imposing the Tax", nullptr, false, false, 0, 0},
    {"Type of Foreign Currency", nullptr, false, false, 0, 0},
    {"Foreign Income Code", nullptr, false, false, 0, 0},
    {"Proformaed Income Code", nullptr, false, false, 0, 0},
    {"Completion Status", nullptr, false, false, 0, 0},
    {"Is it US Dollars", nullptr, false, false, 0, 0},
    {"Fed W/H", nullptr, false, false, 0, 0},
    {"State W/H", nullptr, false, false, 0, 0},
    {"State", nullptr, false, false, 0, 0},
    {"Detail Status", nullptr, false, false, 0, 0},
    {"Other Interest Items", "Other Dividend Items", true, true, 8, 8},
    {"Interest Received By", "Dividend Received By", true, true, 9, 9},
    {"Prior Year Amount", nullptr, false, false, 0, 0},
    {"Form B-4", nullptr, false, false, 0, 0},
    {"Table Source", nullptr, false, false, 0, 0},
};
constexpr int ColumnCount = 25;
constexpr int PriorColumn = 23;
constexpr int StatusColumn = 20;

Resources::PictureId StatusPicture(const QString &status)
{
    return status == QLatin1String("2")   ? Resources::DetailsComplete
           : status == QLatin1String("1") ? Resources::DetailsPartial
                                          : Resources::DetailsBlank;
}

} // namespace

QString frmIntDiv::FieldList(int intDiv)
{
    const QString tail = QStringLiteral(
        "[Name of Foreign Country Imposing Tax],[Type of Foreign Currency],[Foreign Income Code],"
        "[Was Foreign Income Code Proformaed],[Did you have special/dividend interest?],[Was Tax Paid In US Dollars],"
        "[Federal Withholding],[State Withholding],[State Code],[Detail Status],Button,[TSJ],[Prior],"
        "[Form B-4 Reference Number],");
    if (intDiv == 1)
        return QStringLiteral("[Source],[Savings/Loans Bank and Other],[US Bonds and Obligations],[State NonTaxable],"
                              "[US Tax Amount],[Foreign Tax Amount],[Date Paid/Accrued],[Special Interest Code],"
                              "[Special Interest],[Soc Sec Number of Home Buyer],") +
               tail + QStringLiteral("[Came From 157]");
    return QStringLiteral("[Source],[Ordinary Dividends],[Total Capital Gain Distribution],"
                          "[28% Capital Gain Distribution],[US Tax Amount],[Foreign Tax Amount],[Date Paid/Accrued],"
                          "[US Bond Interest Amount or Percent],[State NonTaxable],[NonTaxable Dividends],") +
           tail + QStringLiteral("[Came From 158]");
}

frmIntDiv::frmIntDiv(int intDiv, int helpId, bool complete, bool proforma, QWidget *parent)
    : QDialog(parent), m_intDiv(intDiv)
{
    setObjectName(QStringLiteral("frmIntDiv"));
    setModal(true);
    setProperty("HelpContextID", helpId);
    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(
        intDiv == 1
            ? QStringLiteral("Note: If selected, the Details button in the \"Other Interest Items\" column will take "
                             "you to a dialog that will allow you to report your \"special interest\" such as "
                             "seller-financed mortgage interest, forfeited interest, qualified series EE bond "
                             "interest, nominee interest, original issue discount, accrued interest or amortizable "
                             "bond premium.  There is also a place to report your foreign taxes paid and withholding "
                             "information.")
            : QStringLiteral("Note: If selected, the Details button in the \"Other Dividend Items\" column will take "
                             "you to a dialog that will allow you to report your U.S. Bond interest and Tax-Exempt "
                             "interest.  There is also a place to report your foreign taxes paid and withholding "
                             "information."),
        this);
    note->setObjectName(intDiv == 1 ? QStringLiteral("lblIntDivSSHeader") : QStringLiteral("lblIntDivSSHeaderDiv"));
    note->setWordWrap(true);
    layout->addWidget(note);
    ssIntDiv = new Spread(this);
    ssIntDiv->setObjectName(QStringLiteral("ssIntDiv"));
    ssIntDiv->SetTag(QStringLiteral("I0_152.Z"));
    layout->addWidget(ssIntDiv, 1);
    auto *prior = new QHBoxLayout;
    lblPriorIntDivLbl = new QLabel(QStringLiteral("Prior year amount:"), this);
    lblPriorIntDivLbl->setObjectName(QStringLiteral("lblPriorIntDivLbl"));
    lblPriorIntDiv = new QLabel(this);
    lblPriorIntDiv->setObjectName(QStringLiteral("lblPriorIntDiv"));
    prior->addWidget(lblPriorIntDivLbl);
    prior->addWidget(lblPriorIntDiv);
    prior->addStretch();
    layout->addLayout(prior);
    chc1IntDiv = new QCheckBox(QStringLiteral(" Check if complete"), this);
    chc1IntDiv->setObjectName(QStringLiteral("chc1IntDiv"));
    chc1IntDiv->setProperty("Tag", QStringLiteral("I0_0.10"));
    chc1IntDiv->setChecked(complete);
    hdnchkProforma = new QCheckBox(QStringLiteral("Proforma"), this);
    hdnchkProforma->setObjectName(QStringLiteral("hdnchkProforma"));
    hdnchkProforma->hide();
    auto *buttons = new QHBoxLayout;
    cmdDelete = new QPushButton(QStringLiteral("Delete All Entries"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdTools = new QPushButton(QStringLiteral("Tools"), this);
    cmdTools->setObjectName(QStringLiteral("cmdTools"));
    cmdTools->setAutoDefault(false);
    buttons->addWidget(chc1IntDiv);
    buttons->addStretch();
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdTools);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, [this] { DeclaredForm::Guarded("cmdOK_Click", [this] { Ok(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdTools, &QPushButton::clicked, this,
            [this] { Shell::PopupToolsMenu(cmdTools->mapToGlobal(QPoint(0, cmdTools->height()))); });
    // Unloaded, the form takes Tools > Graphs away again.
    connect(this, &QDialog::finished, this, [] { Shell::SetGraphState(false); });
    ssIntDiv->viewport()->installEventFilter(this);
    connect(cmdDelete, &QPushButton::clicked, this,
            [this] { DeclaredForm::Guarded("cmdDelete_Click", [this] { DeleteAll(); }); });
    connect(ssIntDiv, &Spread::ButtonClicked, this, [this](int col, int row, int) {
        if (col == ButtonColumn)
            DeclaredForm::Guarded("ssIntDiv_ButtonClicked", [&] { ShowRowDetail(row); });
    });
    connect(ssIntDiv, &Spread::LeaveCell, this, [this](int, int row, int, int newRow, bool *cancel) {
        if (!DeclaredForm::Library().LeaveCell(ssIntDiv, row, newRow, m_detailOpen ? 0 : MinRows, cancel) ||
            newRow < 0)
            return;
        ShowPrior(newRow);
        cmdDelete->setEnabled(HoldsData());
    });
    DeclaredForm::Guarded("Form_Load", [&] { Load(proforma); });
}

void frmIntDiv::Load(bool proforma)
{
    CClientData &store = DeclaredForm::ClientData();
    Utilities &library = DeclaredForm::Library();
    Spread &grid = *ssIntDiv;
    const bool interest = m_intDiv == 1;
    setWindowTitle(interest ? QStringLiteral("Interest Income Information") : QStringLiteral("Dividend Income Information"));
    grid.SetMaxCols(ColumnCount);
    grid.SetMaxRows(MinRows);
    grid.SetRowHeight(0, 40);
    for (int c = 1; c <= ColumnCount; ++c) {
        const GridColumn &column = Columns[c - 1];
        grid.SetRow(0);
        grid.SetCol(c);
        grid.SetText(QLatin1String(interest || !column.dividend ? column.interest : column.dividend));
        const bool shown = interest ? column.shownInterest : column.shownDividend;
        grid.SetRow(-1);
        grid.SetColHidden(!shown);
        if (shown)
            grid.SetColWidth(c, interest ? column.widthInterest : column.widthDividend);
    }
    lblPriorIntDiv->setVisible(proforma);
    lblPriorIntDivLbl->setVisible(proforma);
    if (!store.IsMarried()) {
        grid.SetColWidth(1, interest ? 35 : 27.4);
        grid.SetCol(22);
        grid.SetRow(-1);
        grid.SetColHidden(true);
    }
    library.FormatSS(ssIntDiv, CellTypeEdit, 1, 1, 1);
    library.FormatSS(ssIntDiv, CellTypeEdit, 1, 19, 19);
    for (const auto &[first, last] : {std::pair{2, 4}, std::pair{17, 18}, std::pair{23, 23}})
        library.FormatSS(ssIntDiv, CellTypeFloat, 1, first, last);
    if (!interest)
        library.FormatSS(ssIntDiv, CellTypeFloat, 1, 10, 10);
    library.FormatSS(ssIntDiv, CellTypeComboBox, 1, 22, 22, Variant(store.TSJ()));
    library.FormatSS(ssIntDiv, CellTypeCheckBox, 1, 25, 25);
    SetButtonPictures(1, false);
    store.LoadSSWithAlias(ssIntDiv, interest ? 152 : 153,
                          interest ? QStringLiteral("Interest Income") : QStringLiteral("Dividend Income"),
                          FieldList(m_intDiv));
    SetButtonPictures(1, true);
    SpreadRoutines::FitHeaders(grid);
    grid.SetActiveCell(1, 1);
    hdnchkProforma->setChecked(proforma);
    // The two-year graph is offered only with prior-year data.
    Shell::SetGraphState(!lblPriorIntDiv->isHidden());
    cmdDelete->setEnabled(HoldsData());
    ShowPrior(1);
    resize(760, 100 + library.RowsToHeight(ssIntDiv, proforma ? 11 : 12) / 15);
}

// Each row's button shows its detail status (a row without one: Blank).
void frmIntDiv::SetButtonPictures(int firstRow, bool fromStatus)
{
    Spread &grid = *ssIntDiv;
    for (int row = firstRow; row <= grid.MaxRows(); ++row) {
        grid.SetRow(row);
        grid.SetCol(StatusColumn);
        const QString status = fromStatus ? grid.Text() : QString();
        grid.SetCol(ButtonColumn);
        grid.SetCellType(CellTypeButton);
        grid.SetTypeButtonPicture(Resources::Picture(StatusPicture(status)));
    }
}

bool frmIntDiv::Proforma() const { return hdnchkProforma->isChecked(); }

bool frmIntDiv::HoldsData() const
{
    Utilities &library = DeclaredForm::Library();
    const int detailFrom = m_intDiv == 1 ? 9 : 8;
    return library.TestSSBlock(ssIntDiv, 1, 1, std::nullopt, 6) ||
           library.TestSSBlock(ssIntDiv, 1, detailFrom, std::nullopt, 14) ||
           library.TestSSBlock(ssIntDiv, 1, 16, std::nullopt, 16) ||
           library.TestSSBlock(ssIntDiv, 1, 21, std::nullopt, 23);
}

void frmIntDiv::ShowPrior(int row)
{
    ssIntDiv->SetRow(row);
    ssIntDiv->SetCol(PriorColumn);
    lblPriorIntDiv->setText(ssIntDiv->Text());
}

void frmIntDiv::ShowRowDetail(int row)
{
    m_detailOpen = true;
    Shell::SetGraphState(false);
    OpenAddIntInfo(*ssIntDiv, row, m_intDiv, this);
    Shell::SetGraphState(!lblPriorIntDiv->isHidden());
    m_detailOpen = false;
    cmdDelete->setEnabled(HoldsData());
}

void frmIntDiv::Ok()
{
    CClientData &store = DeclaredForm::ClientData();
    const bool interest = m_intDiv == 1;
    const int otherGroup =
        int(Val(store.GetMiscEntry(interest ? QStringLiteral("1099-INT Group ID") : QStringLiteral("1099-DIV Group ID"))));
    store.SaveSSWithAlias(ssIntDiv, interest ? 152 : 153,
                          interest ? QStringLiteral("Interest Income") : QStringLiteral("Dividend Income"),
                          FieldList(m_intDiv), otherGroup);
    if (chc1IntDiv->isChecked())
        m_status = 2;
    else
        m_status = cmdDelete->isEnabled() ? 1 : 0;
    accept();
}

void frmIntDiv::DeleteAll()
{
    if (!DeclaredForm::Library().ClearSSData(ssIntDiv, 1, 1, ColumnCount, MinRows, true))
        return;
    chc1IntDiv->setChecked(false);
    hdnchkProforma->setChecked(false);
    lblPriorIntDiv->hide();
    lblPriorIntDivLbl->hide();
    Shell::SetGraphState(false);
    cmdDelete->setEnabled(false);
    SetButtonPictures(1, false);
}

void frmIntDiv::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        Shell::PopupToolsMenu(event->globalPosition().toPoint());
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

// The same on the grid.
bool frmIntDiv::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ssIntDiv->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            Shell::PopupToolsMenu(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The totals are read after the grid is saved inside a transaction that is
// rolled back, so that unsaved edits count and nothing is written.
Investments::IncomeComparison frmIntDiv::Figures()
{
    CClientData &store = DeclaredForm::ClientData();
    const bool interest = m_intDiv == 1;
    Transaction transaction(DBEngine::Default().Workspaces(0));
    store.SaveSS(ssIntDiv, interest ? 152 : 153,
                 interest ? QStringLiteral("Interest Income") : QStringLiteral("Dividend Income"), FieldList(m_intDiv),
                 QString(), false);
    return Investments::CompareIncome(store, m_intDiv); // the transaction rolls back
}

void frmIntDiv::ShowGraph()
{
    DeclaredForm::Guarded("ShowGraph", [this] {
        const Investments::IncomeComparison figures = Figures();
        CGraphs &graphs = Shell::gGraphs();
        graphs.SetTitle(figures.title);
        graphs.SetBottomNote(figures.note);
        graphs.SetGraphType(1);
        graphs.Add(QStringLiteral("2001"), figures.thisYear);
        graphs.Add(QStringLiteral("2000"), figures.prior);
        graphs.Display();
        Shell::RefreshMainWindow();
    });
}
