/*
 * Adds to the declared form what its declaration can't express. The constructor connects the boxes
 * to handlers that copy names, home state and filing answers into the client data as they change,
 * and AfterLoad then brings list, spouse row and captions into line with what is stored. A change
 * of filing status goes through FilingStatusTaken, which may hold it back, and FilingStatusRule,
 * which opens or closes the spouse panel and writes the status. The stored taxpayer row is what a
 * refused choice falls back to. Before a detail form opens, values it needs are copied from the
 * boxes.
 */
#include "Categories/personal/frmPersonal.h"

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/PanelRows.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/personal/PersonalDataRules.h"
#include "Categories/personal/PersonalDetailForms.h"
#include "Categories/personal/PersonalProfile.h"
#include "Categories/personal/PersonalSpecs.h"
#include "Categories/protocol/Category.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/protocol/ShellWindow.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "KivControls/NumberBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGate.h"
#include "platform/ui/TabFolder.h"
#include "platform/values/VbFunctions.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>


using namespace FormKit;

namespace {

// Has to equal the index of the Spouse panel in the form's declaration, since tab state, panel
// answer and in-use test all go by it.
constexpr int SpousePanel = 1;
const QString SpouseMayHaveStateData = QStringLiteral("State May Have Spouse Data");

// The filing status of the list's entry at a position.
int StatusAt(int position) { return position + 1; }

// A null or empty entry counts as no. Both are tested first, so CBool only sees an entry that
// holds something.
bool StateSpouseDataMayExist(CClientData &clientData)
{
    const Variant stateData = clientData.GetMiscEntry(SpouseMayHaveStateData);
    return !stateData.isNull() && !stateData.isEmpty() && CBool(stateData);
}

// Where the State category may hold spouse data, asks whether the filing
// status may lose the spouse: OK (the mark cleared) or nothing to ask gives
// true, Cancel false.
bool StateSpouseDataCleared(CClientData &clientData)
{
    if (!StateSpouseDataMayExist(clientData))
        return true;
    const int answer = MsgBox(
        QStringLiteral("Making this change to the filing status requires that you remove any spouse specific "
                       "data \nentered in the State category.  If you are certain no such data exists, click "
                       "OK otherwise \nclick Cancel and clear the data before changing the filing status."),
        vbOKCancel | vbExclamation);
    if (answer == vbCancel)
        return false;
    // Clearing the mark keeps the question from being put twice. FilingStatusTaken asks first, and
    // when FilingStatusRule comes here for the same choice it finds nothing left to ask.
    clientData.SetMiscEntry(SpouseMayHaveStateData, Variant(false));
    return true;
}

// Anything that is not a line edit, a null pointer included, reads as empty text, so callers can
// test the result without checking the box.
QString Text(const QWidget *box)
{
    const auto *edit = qobject_cast<const QLineEdit *>(box);
    return edit ? edit->text() : QString();
}

} // namespace

// Panel 3 is the one declared as handMade, and the questionnaire object is given that panel to
// work in. The profile is a member, so it exists before the body connects any signal.
frmPersonal::frmPersonal(QWidget *parent)
    : DeclaredCategoryForm(Personal::frmPersonalSpec(), parent),
      m_profile(std::make_unique<PersonalProfile>(*this, HandMade(3)))
{
    WireNames();
    WireAddress();
    WireElectronicFiling();
    // The dependent's caption follows the name typed; the boxes stay put.
    PanelRows::MeasureCaptionAs(Label(QStringLiteral("lblDepInfo")), QStringLiteral("Detailed information for this dependent:"));
    QComboBox *status = Combo(QStringLiteral("cmbFilingStatus"));
    // The activated signal comes only from the user's own choice. Code that calls setCurrentIndex
    // must run FilingStatusRule itself, as AfterLoad and ChooseFilingStatus do.
    connect(status, &QComboBox::activated, this,
            [this](int position) { Guarded("cmbFilingStatus_Click", [&] { FilingStatusRule(position); }); });
    EntryGate::JudgeChoices(status, [this](int position) { return FilingStatusTaken(position); });
}

// Defined here, where PersonalProfile is a complete type. The header only forward declares it, and
// unique_ptr can't delete an incomplete type.
frmPersonal::~frmPersonal() = default;

QComboBox *frmPersonal::Combo(const QString &name) const { return ControlAs<QComboBox>(name); }

void frmPersonal::AfterLoad()
{
    CClientData &clientData = ClientData();
    if (clientData.FromR6i())
        Personal::FillRefundStates(clientData);
    m_profile->Load(true);

    // A list position, or -1 when no status is stored. StatusAt turns -1 into 0, which is not the
    // code of an entry in the list.
    const int stored = StoredFilingStatus();
    if (FilingStatus::HasSpouse(StatusAt(stored))) {
        // The spouse's boxes are read just below, so the row is refreshed before the last name and
        // the captions are worked out from them.
        DataControl(QStringLiteral("dtaSpouse"))->Refresh();
        auto *spouseLast = ControlAs<QLineEdit>(QStringLiteral("txtSpLast"));
        // The taxpayer's last name is filled in only when the spouse has a first name. A spouse
        // with neither name keeps both boxes empty.
        if (spouseLast->text().isEmpty() && !Text(Control(QStringLiteral("txtSpName"))).isEmpty())
            spouseLast->setText(Text(Control(QStringLiteral("txtTpLast"))));
        SpouseCaptions(true);
    }
    // Setting the index does not emit activated, so the rule is called next to bring the spouse
    // panel and the client data into line with the stored status.
    Combo(QStringLiteral("cmbFilingStatus"))->setCurrentIndex(stored);
    FilingStatusRule(stored);
    ApplyConditions();
}

void frmPersonal::BeforeSave() { m_profile->Save(); }

// Changing the two name boxes emits textChanged, and the handler from WireNames passes the names
// to the client data and updates the window title. The SSN is also handed over directly at the
// end.
void frmPersonal::SetName(const QString &first, const QString &last, const QString &ssn)
{
    ControlAs<QLineEdit>(QStringLiteral("txtTpName"))->setText(first);
    ControlAs<QLineEdit>(QStringLiteral("txtTpLast"))->setText(last);
    ControlAs<NumberBox>(QStringLiteral("sitxTpSSN"))->SetText(ssn);
    ClientData().SetTpSSN(ssn);
}

void frmPersonal::SaveProfile() { m_profile->Save(); }

void frmPersonal::LoadProfile(bool build) { m_profile->Load(build); }

// --- Filing status and the spouse panel -----------------------------------

int frmPersonal::StoredFilingStatus() const
{
    // Gives the list position, one less than the stored code: a stored 4 gives position 3,
    // "Qualifying Widow(er)". No recordset, no current row or a null field gives -1, and so does
    // text without a leading number, because Val reads it as 0.
    Recordset *taxpayer = DataControl(QStringLiteral("dtaTaxpayer"))->Recordset().get();
    if (!taxpayer || taxpayer->AbsolutePosition() < 0)
        return -1;
    const Variant stored = taxpayer->value(QStringLiteral("Filing Status"));
    return stored.isNull() ? -1 : int(Val(stored.toString())) - 1;
}

// Puts the list back and runs the rule for the stored status, so that panel and list agree again.
// That rule may refuse too, for instance when Single is stored while the spouse boxes hold text,
// and would call back here. m_returning ends this: the inner call sets the list and returns
// without running the rule again.
void frmPersonal::ReturnToStoredFilingStatus()
{
    const int stored = StoredFilingStatus();
    Combo(QStringLiteral("cmbFilingStatus"))->setCurrentIndex(stored);
    if (m_returning)
        return;
    m_returning = true;
    FilingStatusRule(stored);
    m_returning = false;
}

// The choice made from code rather than by the user: the list is set first, then the rule runs,
// because setting the index emits no activated signal. If the rule refuses, it moves the list back
// to the stored status itself.
void frmPersonal::ChooseFilingStatus(int position)
{
    Combo(QStringLiteral("cmbFilingStatus"))->setCurrentIndex(position);
    FilingStatusRule(position);
}

// Judges in the same order as FilingStatusRule: a status with a spouse passes at once, spouse data
// in the boxes refuses, and the State category's mark leads to a question. Nothing is stored here.
// The rule repeats these tests, since it can be reached without coming through here.
bool frmPersonal::FilingStatusTaken(int position)
{
    if (FilingStatus::HasSpouse(StatusAt(position)))
        return true;
    if (PanelInUse(SpousePanel)) {
        TellLater(Combo(QStringLiteral("cmbFilingStatus")),
                  QStringLiteral("Please go to the Spouse panel to remove the spouse information."), vbExclamation);
        return false;
    }
    if (!StateSpouseDataMayExist(ClientData()))
        return true;
    // The question is asked once the key's handler has returned; OK takes the choice.
    TellLater([form = QPointer<frmPersonal>(this), position] {
        // By the time this runs the form may have been destroyed, which QPointer shows as null, or
        // hidden. In both cases the question is dropped and the status stays as it was.
        if (form && form->isVisible() && StateSpouseDataCleared(form->ClientData()))
            form->Guarded("cmbFilingStatus_Click", [&] { form->ChooseFilingStatus(position); });
    });
    // The list keeps its old entry for now. If the user answers OK, ChooseFilingStatus sets the
    // new one later.
    return false;
}

// Carries out a filing status for a list position, where -1 means none. When the status has no
// spouse, both refusals come before the spouse row is deleted or the new status written, so a
// refused choice leaves those two untouched. Keep new steps that remove spouse data below the
// refusals.
void frmPersonal::FilingStatusRule(int position)
{
    CClientData &clientData = ClientData();
    TabFolder *tabs = tabCategory();
    tabs->SetTab(SpousePanel);
    if (!FilingStatus::IsHeadOfHousehold(StatusAt(position)))
        ControlAs<NumberBox>(QStringLiteral("sitxHoHSSN"))->SetValue(Variant::null());
    if (FilingStatus::HasSpouse(StatusAt(position))) {
        // The spouse's boxes are bound to this row, so it is added before the panel is opened to
        // the user.
        clientData.AddDataRecord(DataControl(QStringLiteral("dtaSpouse")), true, true);
        tabs->SetTabState(SpousePanel, 0);
        Shell::gCategories().SetPanelAnswer(CategoryIndex(), SpousePanel, Variant(QStringLiteral("Y")));
    } else {
        // What the spouse panel holds is read from its boxes, so that a name
        // typed a moment ago is not deleted without the warning.
        if (PanelInUse(SpousePanel)) {
            MsgBox(QStringLiteral("Please go to the Spouse panel to remove the spouse information."), vbExclamation);
            ReturnToStoredFilingStatus();
            return;
        }
        // Asked while the spouse row still exists, so Cancel can go back to the stored status with
        // nothing lost.
        if (!StateSpouseDataCleared(clientData)) {
            ReturnToStoredFilingStatus();
            return;
        }
        // State 1 goes with the panel answer N, as state 0 goes with Y in the branch above. Tab
        // and answer have to change together.
        tabs->SetTabState(SpousePanel, 1);
        tabs->SetTabPicture(SpousePanel, QImage());
        Shell::gCategories().SetPanelAnswer(CategoryIndex(), SpousePanel, Variant(QStringLiteral("N")));
        clientData.DeleteDataRecord(DataControl(QStringLiteral("dtaSpouse")));
    }
    // Position 1, "Married filing jointly", gives code 2, and position -1 gives 0.
    // StoredFilingStatus reverses this by subtracting one, so a 0 written here is read back as -1.
    const int code = StatusAt(position);
    clientData.SetFilingStatus(code);
    // Any other status forgets the spouse's names; married filing jointly
    // again takes them from the spouse's boxes, so that every caption and
    // owner list names the spouse, not "(Spouse)".
    if (FilingStatus::IsMarried(code))
        clientData.SetSpName(Text(Control(QStringLiteral("txtSpName"))), Text(Control(QStringLiteral("txtSpLast"))));
    // The new code becomes the stored status, the one a later refused choice returns to. This must
    // therefore stay after the refusals.
    clientData.EditDataRecord(DataControl(QStringLiteral("dtaTaxpayer")),
                              {Variant(QStringLiteral("[Filing Status]")), Variant(code)});
}

// Called with true while loading and with false when the user leaves the spouse's first name. On
// leaving the box the name is trimmed, so "Ann " gives the title "Ann Information", while at load
// the stored text is used as it is, except in the blindness question. Without a name the wording
// falls back to "spouse", in a slightly different form for each of the two cases.
void frmPersonal::SpouseCaptions(bool atLoad)
{
    const QString raw = Text(Control(QStringLiteral("txtSpName")));
    const QString name = raw.trimmed();
    QString frame, disabled, campaign, blind;
    if (!raw.isEmpty()) {
        const QString n = atLoad ? raw : name;
        frame = n + QStringLiteral(" Information");
        disabled = QStringLiteral("Is ") + n + QStringLiteral(" permanently and totally disabled?");
        campaign = QStringLiteral("Does ") + n + QStringLiteral(" want to contribute to the Presidential Election Campaign Fund?");
        blind = QStringLiteral("Is ") + name + QStringLiteral(" considered legally blind per IRS regulations?");
    } else if (atLoad) {
        frame = QStringLiteral("Information");
        disabled = QStringLiteral("Is spouse permanently and totally disabled?");
        campaign = QStringLiteral("Does spouse want to contribute to the Presidential Election Campaign Fund?");
        blind = QStringLiteral("Is your spouse considered legally blind per IRS regulations?");
    } else {
        frame = QStringLiteral("Spouse Information");
        disabled = QStringLiteral("Is your spouse permanently and totally disabled?");
        campaign = QStringLiteral("Does your spouse want to contribute to the Presidential Election Campaign Fund?");
        blind = QStringLiteral("Is your spouse considered legally blind per IRS regulations?");
    }
    qobject_cast<QGroupBox *>(Frame(QStringLiteral("Frame4")))->setTitle(frame);
    // This label name and lblSPCont are given in the declaration's label entries, so a rename has
    // to be made in both places.
    Label(QStringLiteral("lblSPDis"))->setText(disabled);
    Label(QStringLiteral("lblSPCont"))->setText(campaign);
    Label(QStringLiteral("lblSpBlind"))->setText(blind);
}

// --- Names ----------------------------------------------------------------

void frmPersonal::WireNames()
{
    auto *tpFirst = ControlAs<QLineEdit>(QStringLiteral("txtTpName"));
    auto *tpLast = ControlAs<QLineEdit>(QStringLiteral("txtTpLast"));
    auto *spFirst = ControlAs<QLineEdit>(QStringLiteral("txtSpName"));
    auto *spLast = ControlAs<QLineEdit>(QStringLiteral("txtSpLast"));
    auto taxpayerName = [this, tpFirst, tpLast] {
        // A text change that arrives while the shell has no client data is ignored.
        if (CClientData *clientData = Shell::gClientData()) {
            clientData->SetTpName(tpFirst->text(), tpLast->text());
            UpdateMainCaption();
        }
    };
    connect(tpFirst, &QLineEdit::textChanged, this, taxpayerName);
    connect(tpLast, &QLineEdit::textChanged, this, taxpayerName);
    connect(ControlAs<NumberBox>(QStringLiteral("sitxTpSSN")), &NumberBox::Change, this, [this] {
        if (CClientData *clientData = Shell::gClientData())
            clientData->SetTpSSN(ControlAs<NumberBox>(QStringLiteral("sitxTpSSN"))->Text());
    });
    connect(spFirst, &QLineEdit::textChanged, this, [spFirst] {
        if (CClientData *clientData = Shell::gClientData())
            clientData->SetSpName(spFirst->text());
    });
    // The first name is SetSpName's first argument, so a new last name can only be passed together
    // with the first.
    connect(spLast, &QLineEdit::textChanged, this, [spFirst, spLast] {
        if (CClientData *clientData = Shell::gClientData())
            clientData->SetSpName(spFirst->text(), spLast->text());
    });
    // eventFilter tells the boxes apart by these object names. A box given a case there must also
    // be listed here, or its events never reach the filter.
    for (const char *name : {"txtSpName", "txtSpLast", "txtDepLast", "txtWorkEmail", "txtDepFirst", "txtApt"})
        Control(QLatin1String(name))->installEventFilter(this);
}

void frmPersonal::UpdateMainCaption()
{
    ShellWindow *main = Shell::MainWindow();
    if (!main)
        return;
    // The edition mark and the fixed title each begin with their own blank, so the two join
    // without a separator.
    main->Window()->setWindowTitle((Shell::gModes().QXEdition ? QStringLiteral(" QX") : QString()) +
                                   QStringLiteral(" Pelory (2001) - [") + ClientData().TPName() +
                                   QStringLiteral("]"));
}

// Handles focus and key events of the boxes named in WireNames. Events are passed on to the base
// class even after being acted on, except Return and Enter in the apartment box.
bool frmPersonal::eventFilter(QObject *watched, QEvent *event)
{
    const QString name = watched->objectName();
    if (event->type() == QEvent::FocusIn) {
        // An empty last name is offered the family's last name.
        const QString owner = name == QLatin1String("txtSpLast")    ? QStringLiteral("txtSpName")
                              : name == QLatin1String("txtDepLast") ? QStringLiteral("txtDepFirst")
                                                                    : QString();
        auto *box = qobject_cast<QLineEdit *>(watched);
        // The offer needs an empty last name and a filled first name beside it. Text already typed
        // is never replaced, and a spouse or dependent not yet entered gets no last name that
        // would make an empty record look used.
        if (box && !owner.isEmpty() && box->text().isEmpty() && !Text(Control(owner)).isEmpty()) {
            box->setText(Text(Control(QStringLiteral("txtTpLast"))));
            // The offered name is selected, so typing a different one replaces it.
            box->selectAll();
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Captions follow when the user leaves the box, not at each key typed.
        if (name == QLatin1String("txtSpName"))
            SpouseCaptions(false);
        // A name that was emptied leaves the captions alone here. They fall back to the general
        // wording when ItemShown next runs.
        if (name == QLatin1String("txtDepFirst") && !Text(Control(name)).trimmed().isEmpty())
            DependentCaptions();
        // With the cursor at the start, text longer than the box shows its beginning once focus
        // has moved on.
        if (auto *box = qobject_cast<QLineEdit *>(watched);
            box && (name == QLatin1String("txtSpLast") || name == QLatin1String("txtWorkEmail") ||
                    name == QLatin1String("txtDepFirst")))
            box->setCursorPosition(0);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true ends the event here, so neither the box nor the base class sees the key.
        // The keypad's Enter is a separate key code in Qt and needs its own test.
        if (name == QLatin1String("txtApt") && (key == Qt::Key_Return || key == Qt::Key_Enter))
            return true;
    }
    return DeclaredCategoryForm::eventFilter(watched, event);
}

// --- Address and electronic filing ----------------------------------------

// The home state is known at once; the Address row takes it with its other fields.
void frmPersonal::WireAddress()
{
    // Only a state picked by the user while the form is visible counts. An index of -1 means no
    // entry and is not looked up.
    connect(Combo(QStringLiteral("cmbState")), &QComboBox::activated, this, [this](int index) {
        if (isVisible() && index >= 0)
            ClientData().SetHomeState(Resources::StateFromIndex(index, true));
    });
}

void frmPersonal::WireElectronicFiling()
{
    auto *elf = ControlAs<YesNo>(QStringLiteral("oppELF"));
    connect(elf, &YesNo::Click, this, [elf](bool *) {
        // An answer other than Yes, an unanswered question included, is recorded as false.
        if (CClientData *clientData = Shell::gClientData(); clientData && clientData->ProcessingInfo)
            clientData->ProcessingInfo->FileFederalELF = elf->Value() == KivControls::Yes;
    });
    auto *stateElf = ControlAs<YesNo>(QStringLiteral("oppStateElf"));
    connect(stateElf, &YesNo::Click, this, [stateElf](bool *) {
        Guarded("oppStateElf_Click", [&] {
            // The declaration binds this question to no data source, so its answer is kept as a
            // misc entry under this key.
            ClientData().SetMiscEntry(QStringLiteral("Want State ELF"), Variant(stateElf->Value() == KivControls::Yes));
        });
    });
}

// --- Panels -----------------------------------------------------------------

// The phone captions name the taxpayer and the spouse.
void frmPersonal::PanelShown(int panel)
{
    CClientData &clientData = ClientData();
    // Panel 2 is Address and 3 is Personal Profile. The names are read each time the panel is
    // shown, so a change made on another panel is picked up. When not married the captions are
    // left alone, as the declaration shows both labels only for married clients.
    if (panel == 2 && clientData.IsMarried()) {
        Label(QStringLiteral("lblTpPhones"))->setText(clientData.TpFirst() + QLatin1Char(':'));
        Label(QStringLiteral("lblSpPhones"))->setText(clientData.SpFirst() + QLatin1Char(':'));
    } else if (panel == 3) {
        m_profile->FocusFirst();
    }
}

// --- Dependents and the detail forms -----------------------------------------

void frmPersonal::ItemShown(RepeatedList &) { DependentCaptions(); }

void frmPersonal::DependentCaptions()
{
    const QString first = Text(Control(QStringLiteral("txtDepFirst"))).trimmed();
    auto *frame = qobject_cast<QGroupBox *>(Frame(QStringLiteral("fraDependent")));
    frame->setTitle(first.isEmpty() ? QStringLiteral("Dependent Information") : first + QStringLiteral(" Information"));
    // The wording used without a name is the same text the constructor gives to MeasureCaptionAs,
    // so change both together. A name of "Ann" gives "Detailed information for Ann:".
    Label(QStringLiteral("lblDepInfo"))
        ->setText(first.isEmpty() ? QStringLiteral("Detailed information for this dependent:")
                                  : QStringLiteral("Detailed information for ") + first + QLatin1Char(':'));
}

// Runs when a detail button is pressed, before its form opens. It never refuses; for the
// dependent's button it first brings the row up to date.
bool frmPersonal::DetailOpening(const ControlSpec &button)
{
    if (button.name == QLatin1String("cmdDepInfo")) {
        Data *dependents = DataControl(QStringLiteral("dtaDependents"));
        // What is still only in the boxes goes into the row first, so the edit below works on the
        // dependent as shown on screen.
        dependents->UpdateRecord();
        const Variant months = ControlAs<CurrencyBox>(QStringLiteral("CurMonthsAtHome"))->Value();
        // Any months above zero clear both fields to null. With 0 or an empty box they keep what
        // they hold.
        if (!months.isNull() && months.toDouble() > 0)
            ClientData().EditDataRecord(dependents, {Variant(QStringLiteral("[Yes2]")), Variant::null(),
                                                     Variant(QStringLiteral("[Yes3]")), Variant::null()});
    }
    return true;
}

void frmPersonal::PrepareDetail(const ControlSpec &button, DeclaredDetailForm &form)
{
    // The type of the opened form decides what it is given. The values come from the boxes, so the
    // detail form sees what the user sees.
    if (auto *dependent = qobject_cast<frmDependentInfo *>(&form)) {
        const Variant months = ControlAs<CurrencyBox>(QStringLiteral("CurMonthsAtHome"))->Value();
        dependent->DepFirstName = Text(Control(QStringLiteral("txtDepFirst")));
        // Empty months are passed as 0, so the detail form can't tell an empty box from a typed
        // zero.
        dependent->MonthsInHome = months.isNull() ? 0 : int(months.toDouble());
        dependent->DateOfBirth = ControlAs<DateBox>(QStringLiteral("sidtDepDOB"))->Value();
    } else if (auto *disabled = qobject_cast<frmDisabled *>(&form)) {
        // The taxpayer's and the spouse's buttons open the same form, and only the button's name
        // tells whose data is meant. Every button but the taxpayer's gives false.
        disabled->SetTP_SP(button.name == QLatin1String("cmdTpDisabledMore"));
    }
}
