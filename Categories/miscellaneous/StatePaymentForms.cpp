/*
 * Runs the dialogs where tax payments are typed: federal estimates, the list of states, and one
 * state's estimates or extension payment. Each form gets its controls from a declared spec, and
 * the overrides here add what depends on the client or the state. The state list opens the two
 * single-state forms and hands them the selected state in PrepareDetail; both read it in Load, so
 * the hand-over has to come first. On closing, the form's status drives Saved, where a blank
 * status mostly means that stored rows are deleted.
 */
#include "Categories/miscellaneous/StatePaymentForms.h"

#include "Categories/formkit/DeclaredGrid.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/miscellaneous/BoxValues.h"
#include "Categories/miscellaneous/MiscellaneousDataRules.h"
#include "Categories/miscellaneous/MiscellaneousSpecs.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/DateBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "PLGlobal/clientdata/Utility.h"
#include "PLGlobal/utilities/CNotes.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/dao/Database.h"
#include "platform/spread/Spread.h"
#include "platform/ui/ComboTypeAhead.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbFunctions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <optional>

using namespace FormKit;
using Miscellaneous::BoxValue;
using Miscellaneous::GridPayment;

namespace {

// Without a notes object the answer is false. frmStateEst::CloseStatus asks this so that a form
// holding nothing but a note isn't reported as blank.
bool NoteHeld(QWidget *form)
{
    CNotes *notes = DeclaredForm::Library().Notes();
    return notes && notes->Status(form);
}

// Null, empty and whitespace-only values all count as nothing entered, so a box holding just
// spaces can't make a payment complete.
bool HasValue(QWidget *box)
{
    const Variant value = BoxValue(box);
    return !value.isNull() && !value.isEmpty() && !value.toString().trimmed().isEmpty();
}

} // namespace

// --- frmFedEstPayments --------------------------------------------------------

frmFedEstPayments::frmFedEstPayments(QWidget *parent) : DeclaredDetailForm(Miscellaneous::frmFedEstPaymentsSpec(), parent)
{
    // The public pointers are shortcuts to widgets the declared grid already has; nothing is
    // created here. The name "ss" must match the grid's name in the spec.
    m_grid = Grid(QStringLiteral("ss"));
    ss = m_grid->Grid();
    chc = m_grid->CompleteBox();
    cmdRemove = m_grid->RemoveButton();
    // Emptied, the first four payments get their due dates back.
    connect(m_grid, &DeclaredGrid::Cleared, this, [this] {
        // The dates are worked out on a scratch list of empty payments and then copied to the
        // grid. The loop reads entries 0 to 3, so PaymentRows may not drop below 4.
        QList<GridPayment> grid(Miscellaneous::PaymentRows);
        Miscellaneous::FillDueDates(grid, Miscellaneous::FederalDueDates(ClientData().CurrentDatabase()).mid(0, 4));
        // List entries count from 0 and grid rows from 1: entry 0 goes to row 1, entry 3 to row 4.
        // Column 3 is the spec's Date column.
        for (int r = 0; r < 4; ++r)
            m_grid->SetCellText(r + 1, 3, grid[r].date);
    });
}

// The grid's spec names no table, so the payments are fetched here and written cell by cell. They
// go in after the grid's own Load, which knows nothing of them.
void frmFedEstPayments::Load()
{
    DeclaredDetailForm::Load();
    // The tick comes from the status kept in the opener's button, since the spec has this form
    // write its status back there. Without an opener the box starts unticked.
    chc->setChecked(OpenerButton && StoredControls::Value(OpenerButton).toLong() == DetailComplete);
    m_grid->Load();
    const QList<GridPayment> payments = Miscellaneous::OpenFederalPayments(ClientData());
    for (int r = 0; r < payments.size(); ++r) {
        m_grid->SetCellText(r + 1, 2, payments[r].amount);
        m_grid->SetCellText(r + 1, 3, payments[r].date);
    }
    // The cells were filled after the grid loaded, so the button is brought into line with them
    // once the last payment is in.
    m_grid->UpdateRemoveButton();
}

// A blank status deletes the stored payments and stops. Otherwise every grid row is passed on,
// empty ones included, so a payment's place in the list keeps matching its row: row 5 is entry 4.
void frmFedEstPayments::Saved(int status)
{
    if (status == DetailBlank) {
        Miscellaneous::DeleteFederalPayments(ClientData());
        return;
    }
    QList<GridPayment> grid;
    for (int r = 1; r <= ss->MaxRows(); ++r)
        grid.append({m_grid->CellText(r, 2), m_grid->CellText(r, 3)});
    Miscellaneous::SaveFederalPayments(ClientData(), grid);
}

// --- frmStateAdd --------------------------------------------------------------

frmStateAdd::frmStateAdd(const QStringList &names, const QString &homeState, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStateAdd"));
    setWindowTitle(QStringLiteral("Add States"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Highlight the state(s) you wish to add and press OK."), this));
    lstStates = new QListWidget(this);
    lstStates->setObjectName(QStringLiteral("lstStates"));
    lstStates->setSelectionMode(QAbstractItemView::MultiSelection);
    layout->addWidget(lstStates, 1);
    QListWidgetItem *first = nullptr;
    for (const QString &name : names) {
        // Constructing the item with the list as parent both appends it and gives the list
        // ownership.
        auto *item = new QListWidgetItem(name, lstStates);
        // The visible text stays the bare name, because Choose collects that text and AddStates
        // derives the code from it again. Code and name together are kept in the user role.
        item->setData(Qt::UserRole, Miscellaneous::StateCodeOf(name) + QStringLiteral(" - ") + name);
        // More than one entry may match the home state; each is selected, but the list scrolls to
        // the first. An empty home state is passed when states are already listed.
        if (Miscellaneous::IsHomeStateEntry(name, homeState)) {
            item->setSelected(true);
            if (!first)
                first = item;
        }
    }
    if (first)
        lstStates->scrollToItem(first);
    // Typing a state's code or name selects it; Enter (OK) adds it.
    ComboTypeAhead::ChooseByTyping(lstStates);
    auto *buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmStateAdd::Choose);
    connect(lstStates, &QListWidget::itemDoubleClicked, this, &frmStateAdd::Choose);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // Emptied before closing, so the caller reads a cancelled dialog the same way as one
        // confirmed with nothing selected.
        m_chosen.clear();
        reject();
    });
}

// Centred on the screen, whether or not the state list behind it shows yet.
void frmStateAdd::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Skipping them leaves a dialog the user has moved where it is.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Utility::CenterFormInWorkArea(this);
}

// The chosen names in list order.
void frmStateAdd::Choose()
{
    // Starts from an empty string so an earlier choice can't linger. With Tennessee and Utah
    // selected the result is "Tennessee", a TAB, "Utah" and a final TAB.
    m_chosen.clear();
    for (int i = 0; i < lstStates->count(); ++i)
        if (lstStates->item(i)->isSelected())
            m_chosen += lstStates->item(i)->text() + QLatin1Char('\t');
    accept();
}

// --- frmStateTaxInfo ----------------------------------------------------------

frmStateTaxInfo::frmStateTaxInfo(QWidget *parent) : DeclaredDetailForm(Miscellaneous::frmStateTaxInfoSpec(), parent)
{
    // Adding goes through the pick list of states.
    RepeatedList *states = List(QStringLiteral("rpt"));
    // The list's own connections to its add button are removed first; any left in place would
    // react to the same click as AddStates.
    if (auto *add = ControlAs<PicCommand>(states->Spec().add.name)) {
        disconnect(add, nullptr, states, nullptr);
        connect(add, &PicCommand::Click, this, [this] { Guarded("cmdAdd_Click", [this] { AddStates(); }); });
    }
    // Ticked, the selected state is marked complete.
    if (auto *complete = ControlAs<QCheckBox>(QStringLiteral("chcNot")))
        connect(complete, &QCheckBox::toggled, this, [states](bool ticked) {
            // Unticking isn't handled here and leaves the combo's mark as it is. The index test
            // covers a tick set while no state is selected.
            if (ticked && states->Current() >= 0)
                states->Combo()->SetListCompletionStatus(states->Current(), KivControls::Complete);
        });
}

// Despite the name chcNot, a tick means complete. A missing box counts as not complete.
bool frmStateTaxInfo::ImComplete()
{
    auto *complete = ControlAs<QCheckBox>(QStringLiteral("chcNot"));
    return complete && complete->isChecked();
}

void frmStateTaxInfo::Load()
{
    DeclaredDetailForm::Load();
    // An empty list brings up the pick dialog at once. If it is still empty afterwards, the click
    // on OK is queued, so it runs from the event loop after Load has returned and not in the
    // middle of opening.
    if (List(QStringLiteral("rpt"))->Count() == 0)
        AddStates();
    // No state added: the form goes at once, its status as given.
    if (List(QStringLiteral("rpt"))->Count() == 0)
        QMetaObject::invokeMethod(this, [this] { OkButton()->click(); }, Qt::QueuedConnection);
}

// With no state listed there is nothing to judge, so the status the form already had is handed
// back and looking in without adding a state doesn't change it.
int frmStateTaxInfo::CloseStatus()
{
    return List(QStringLiteral("rpt"))->Count() == 0 ? DetailStatus() : DeclaredDetailForm::CloseStatus();
}

// Gives an empty string when there is no recordset or no current row; as in DAO, a negative
// AbsolutePosition means that no record is current.
QString frmStateTaxInfo::CurrentState() const
{
    Data *data = DataControl(QStringLiteral("dta"));
    Recordset *rs = data && data->Recordset() ? data->Recordset().get() : nullptr;
    return rs && rs->AbsolutePosition() >= 0 ? FieldText(rs->value(QStringLiteral("State Name"))) : QString();
}

void frmStateTaxInfo::AddStates()
{
    RepeatedList *states = List(QStringLiteral("rpt"));
    QStringList listed;
    for (int i = 0; i < states->Count(); ++i)
        listed << states->Combo()->List(i);
    const QString home = states->Count() == 0 && !ClientData().HomeState().isEmpty()
                             ? Resources::ToggleStateCode(ClientData().HomeState())
                             : QString();
    frmStateAdd dialog(Miscellaneous::StateCandidates(Resources::StateNames(), listed), home, this);
    dialog.exec();
    // Each name ends in a TAB, so splitting leaves an empty last part, which SkipEmptyParts drops.
    // Cancel and an empty selection both end at the return below.
    QStringList chosen = dialog.StateName().split(QLatin1Char('\t'), Qt::SkipEmptyParts);
    if (chosen.isEmpty())
        return;
    // The callback supplies just the code for each new row; the name belongs to the list's
    // declared name field, [State Name].
    states->AddItems(chosen, [](Recordset &row, const QString &name) {
        row.setValue(QStringLiteral("State Code"), Miscellaneous::StateCodeOf(name));
    });
    // Typing goes on in the first state added.
    if (isVisible())
        states->FocusNewItem();
}

// The state's frame caption and its overpayment code as the refund-use
// list writes it back.
void frmStateTaxInfo::ItemShown(RepeatedList &)
{
    // Read anew each time, because the same frame serves every state in the list.
    const QString name = CurrentState();
    if (auto *frame = qobject_cast<QGroupBox *>(Frame(QStringLiteral("fraTaxInfo"))))
        frame->setTitle(name + QStringLiteral(" Tax Payment Information"));
    Data *data = DataControl(QStringLiteral("dta"));
    // The row is written only if the code differs as text, so showing a state doesn't normally
    // edit it. Null is written regardless, since a text comparison may not tell it from an empty
    // entry. When RefundUseEntry gives no value, the stored code stays.
    if (Recordset *rs = data->Recordset().get(); rs && rs->AbsolutePosition() >= 0)
        if (const std::optional<Variant> code = Miscellaneous::RefundUseEntry(rs->value(QStringLiteral("Overpay Code"))))
            if (FieldText(*code) != FieldText(rs->value(QStringLiteral("Overpay Code"))) || code->isNull())
                ClientData().EditDataRecord(data, {QStringLiteral("Overpay Code"), *code});
    ApplyConditions();
}

// The type of the form being opened, not the button, decides what it is given. Spouse boxes need
// both a state that has them and a married client: for a single client they stay hidden even where
// the state's form has the box.
void frmStateTaxInfo::PrepareDetail(const ControlSpec &button, DeclaredDetailForm &form)
{
    const QString name = CurrentState();
    if (auto *estimates = qobject_cast<frmStateEst *>(&form))
        estimates->SetState(name, Miscellaneous::StateCodeOf(name));
    if (auto *extension = qobject_cast<frmStateExtension *>(&form)) {
        const Miscellaneous::StateExtensionBoxes boxes =
            Miscellaneous::LoadStateExtensionBoxes(ClientData().CurrentDatabase(), name);
        extension->SetOptions(boxes.spouseAmount && ClientData().IsMarried(), boxes.date, name);
    }
    Q_UNUSED(button);
}

// Left blank: the state's row, its values and notes go.
void frmStateTaxInfo::Saved(int status)
{
    if (status != DetailBlank || List(QStringLiteral("rpt"))->Count() == 0)
        return;
    // Notes and list values are removed first and the data row last, so the row is still there
    // while what belongs to it is cleared.
    if (CNotes *notes = Library().Notes())
        notes->Delete(this);
    ClientData().DeleteRptInfo(this, 0, 0);
    ClientData().DeleteDataRecord(DataControl(QStringLiteral("dta")));
}

// --- frmStateEst --------------------------------------------------------------

frmStateEst::frmStateEst(QWidget *parent) : DeclaredDetailForm(Miscellaneous::frmStateEstSpec(), parent)
{
    m_grid = Grid(QStringLiteral("ss"));
    ss = m_grid->Grid();
    chcNot = m_grid->CompleteBox();
    cmdRemove = m_grid->RemoveButton();
    // Emptied, the due dates come back and typing starts at the first amount.
    connect(m_grid, &DeclaredGrid::Cleared, this, [this] {
        // LoadDefaultDates fills empty cells only, so it relies on the grid having been cleared
        // already. SetActiveCell takes the column before the row, unlike CellText and SetCellText:
        // (2, 1) is the first amount.
        LoadDefaultDates();
        ss->SetActiveCell(2, 1);
        ss->setFocus();
    });
}

// Has to run before Load: the code picks the layout, and the name goes into the title, the due
// date lookup and any new row.
void frmStateEst::SetState(const QString &name, const QString &code)
{
    m_name = name;
    m_code = code;
    m_grid->SetName(name);
}

// A layout without estimate columns means the single amount and date boxes. The answer is worked
// out on each call, so Load, CloseStatus, Saved and Cancelled agree as long as the state and the
// marital status don't change while the form is open.
bool frmStateEst::GridLayout() const
{
    return Miscellaneous::EstimateColumns(Miscellaneous::EstimateLayoutFor(m_code, ClientData().IsMarried())) > 0;
}

void frmStateEst::Load()
{
    using Miscellaneous::EstimateLayout;
    const EstimateLayout layout = Miscellaneous::EstimateLayoutFor(m_code, ClientData().IsMarried());
    const bool grid = GridLayout();
    // The grid (when the state has one) is loaded with the form.
    HandMade(0)->setVisible(grid);
    // Owners are set before the base Load, which loads the grid. Each owner has an amount and a
    // date column beside the caption: "T" shows 1 + 2 = 3 columns, "TSJ" shows 1 + 6 = 7.
    m_grid->ShowOwners(layout == EstimateLayout::OwnReturns     ? QStringLiteral("TS")
                       : layout == EstimateLayout::ThreePersons ? QStringLiteral("TSJ")
                                                                : QStringLiteral("T"));
    DeclaredDetailForm::Load();
    setWindowTitle(m_name + QStringLiteral(" Estimated Payments"));
    Frame(QStringLiteral("fraEstimate"))->setVisible(!grid);
    const int helpId = layout == EstimateLayout::Tennessee ? 90420 : layout == EstimateLayout::Utah ? 90440 : 80031;
    for (QWidget *control : Controls())
        control->setProperty("HelpContextID", helpId);
    if (!grid) {
        // The declared captions already suit Tennessee, so only Utah's are replaced. StateCaptions
        // in the spec file holds the same wording for printing; change both together.
        if (Label(QStringLiteral("sicrPayment")) && layout == EstimateLayout::Utah) {
            Label(QStringLiteral("sicrPayment"))->setText(QStringLiteral("Voluntary prepayment of income tax:"));
            Label(QStringLiteral("sidtPayment"))->setText(QStringLiteral("Date of voluntary prepayment:"));
        }
        Data *data = DataControl(QStringLiteral("dta"));
        Recordset &rs = *data->Recordset();
        // The boxes edit a row, so one is added for a state that has none, and Refresh rereads the
        // source to bring it in. Saved and Cancelled delete it again if it stays blank.
        if (rs.RecordCount() == 0) {
            rs.AddNew();
            rs.setValue(QStringLiteral("State Name"), m_name);
            rs.setValue(QStringLiteral("State Code"), m_code);
            rs.Update();
            data->Refresh();
        }
        return;
    }

    // Dates already typed survive this even when the grid holds data, because only empty date
    // cells are filled.
    if (!m_grid->HoldsData() || Miscellaneous::PriorStateEstimatesExist(ClientData(), m_name))
        LoadDefaultDates();
    // The grid is as wide as its columns, centred in its frame: fewer
    // columns (a single client's three) leave no empty room at its right.
    ss->setMaximumWidth(ss->minimumWidth());
    if (QLayout *area = ss->parentWidget()->layout())
        area->setAlignment(ss, Qt::AlignHCenter);
    // The notes mark beside the prompt: no empty row above it.
    if (QBoxLayout *prompt = m_grid->PromptRow())
        PlaceNotesIn(*prompt);
}

// Date columns are 3, 5 and 7, hence the step of 2; a change to the spec's column order breaks
// this. With four due dates, rows 1 to 4 are filled in each date column shown and later rows stay
// empty.
void frmStateEst::LoadDefaultDates()
{
    const QStringList dates = Miscellaneous::DueDates(ClientData().CurrentDatabase(), m_code, m_name);
    for (int c = 3; c <= ss->MaxCols(); c += 2)
        for (int r = 1; r <= dates.size() && r <= ss->MaxRows(); ++r)
            if (m_grid->CellText(r, c).trimmed().isEmpty())
                m_grid->SetCellText(r, c, dates[r - 1]);
}

// In the grid the user's tick decides; in the box layout both the amount and the date must be
// filled.
bool frmStateEst::ImComplete()
{
    if (GridLayout())
        return chcNot->isChecked();
    return HasValue(Control(QStringLiteral("sicrPayment"))) && HasValue(Control(QStringLiteral("sidtPayment")));
}

// In the box layout an amount without a date, a date without an amount, or a note alone gives
// partial; amount and date together give complete. In the grid, data or a note without the tick
// gives partial.
int frmStateEst::CloseStatus()
{
    if (GridLayout()) {
        if (!m_grid->HoldsData() && !NoteHeld(this))
            return DetailBlank;
        return chcNot->isChecked() ? DetailComplete : DetailPartial;
    }
    if (!HasValue(Control(QStringLiteral("sicrPayment"))) && !HasValue(Control(QStringLiteral("sidtPayment"))) &&
        !NoteHeld(this))
        return DetailBlank;
    return ImComplete() ? DetailComplete : DetailPartial;
}

void frmStateEst::Saved(int status)
{
    Database &db = ClientData().CurrentDatabase();
    if (!GridLayout()) {
        if (status == DetailBlank)
            ClientData().DeleteDataRecord(DataControl(QStringLiteral("dta")));
        return;
    }
    if (status == DetailBlank)
        return;
    Miscellaneous::MarkStateEstimatesTyped(db, m_name, m_code);
}

// Cancelled in the box layout: a row left blank goes.
void frmStateEst::Cancelled()
{
    // Load may have added the row before anything was typed, so cancelling has to take it out
    // again or an empty estimate would stay stored for the state.
    if (!GridLayout() && CloseStatus() == DetailBlank)
        ClientData().DeleteDataRecord(DataControl(QStringLiteral("dta")));
}

// --- frmStateExtension --------------------------------------------------------

frmStateExtension::frmStateExtension(QWidget *parent) : DeclaredDetailForm(Miscellaneous::frmStateExtensionSpec(), parent) {}

// The values are only stored; Load applies them, so this must be called before it.
void frmStateExtension::SetOptions(bool showSpouse, bool showDates, const QString &name)
{
    m_spouse = showSpouse;
    m_dates = showDates;
    m_name = name;
}

void frmStateExtension::Load()
{
    DeclaredDetailForm::Load();
    setWindowTitle(m_name + QStringLiteral(" Extension of Time to File Information"));
    // The spouse's date needs both flags: with a spouse but no dates, just the two amounts show.
    SetShown(QStringLiteral("sidtDate(0)"), m_dates);
    SetShown(QStringLiteral("sicrAmount(1)"), m_spouse);
    SetShown(QStringLiteral("sidtDate(1)"), m_spouse && m_dates);
    if (QLabel *taxpayer = Label(QStringLiteral("sicrAmount(0)")))
        taxpayer->setText(m_spouse ? QStringLiteral("Amount paid - ") + ClientData().TpFirst() + QLatin1Char(':')
                                   : QStringLiteral("Amount paid:"));
    if (QLabel *spouse = Label(QStringLiteral("sicrAmount(1)")))
        spouse->setText(QStringLiteral("Amount paid - ") + ClientData().SpFirst() + QLatin1Char(':'));
}

bool frmStateExtension::ImComplete()
{
    // Values are read from hidden boxes too, so the two flags go along to tell the check which of
    // them were shown.
    const Miscellaneous::ExtensionPayment taxpayer{BoxValue(Control(QStringLiteral("sicrAmount(0)"))),
                                                   BoxValue(Control(QStringLiteral("sidtDate(0)")))};
    const Miscellaneous::ExtensionPayment spouse{BoxValue(Control(QStringLiteral("sicrAmount(1)"))),
                                                 BoxValue(Control(QStringLiteral("sidtDate(1)")))};
    return Miscellaneous::StateExtensionComplete(m_spouse, m_dates, taxpayer, spouse);
}
