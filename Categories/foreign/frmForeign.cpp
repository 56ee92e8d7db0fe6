/*
 * Runs the foreign category: a cascade of yes/no questions decides which further questions show
 * and which panels are in use, and one panel shows the taxpayer or the spouse in turn. AfterLoad
 * creates the person rows, then wires the controls and lays out the cascade. A change to one of
 * the first four questions must pass guards that refuse it while dependent panels hold data; then
 * LoadGenInfo lays out afresh or StorePanelAnswers just updates the model. m_person selects the
 * row, the stored statuses and the entity given to the calendar and detail forms, so ShowPerson
 * stores the old person before it switches.
 */
#include "Categories/foreign/frmForeign.h"

#include "Categories/formkit/PanelRows.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/foreign/ForeignDataRules.h"
#include "Categories/foreign/ForeignDetailForms.h"
#include "Categories/foreign/ForeignSpecs.h"
#include "Categories/foreign/frmcalder.h"
#include "Categories/protocol/CGraphs.h"
#include "Categories/protocol/Category.h"
#include "Categories/protocol/ShellState.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/DateBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/utilities/CChecklist.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/ComboTypeAhead.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabFolder.h"
#include "platform/values/VbFunctions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace FormKit;
using KivControls::AnswerEnums;

namespace {

// Indexed by Question in Ask and Show, so the order must stay that of the enum.
const char *const QuestionNames[] = {"oppAssignmentCountry", "oppAssignmentLocation", "oppUSCitizen",
                                     "oppWorkUSorUSSourceIncome", "oppPayForeignTaxes", "oppForeignW2"};
constexpr int ForeignIndex = 6;

const QString ForeignPanels = QStringLiteral("Please go to the various foreign panels and delete all data before "
                                             "changing this answer.");
const QString USWorkPanel = QStringLiteral("Please go to the U.S. Work Information panel and delete all data before "
                                           "changing this answer.");

} // namespace

frmForeign::frmForeign(QWidget *parent) : DeclaredCategoryForm(Foreign::frmForeignSpec(), parent)
{
    // The other person's question names whoever the list does not show; the boxes stay put.
    const QString other = QStringLiteral("oppOtherPersonHaveInfo");
    PanelRows::MeasureCaptionAs(Label(other), WithName(Spec().Control(other)->caption, QString()));
}

frmForeign::~frmForeign() = default;

YesNo *frmForeign::Ask(Question q) const { return ControlAs<YesNo>(QLatin1String(QuestionNames[q])); }

// Hiding a question also clears its answer, so an answer left from another branch of the cascade
// cannot count later.
void frmForeign::Show(Question q, bool shown)
{
    SetShown(QLatin1String(QuestionNames[q]), shown);
    if (!shown && Ask(q)->Value() != KivControls::Neither)
        Ask(q)->SetValue(KivControls::Neither);
}

// Q1 is not in the loop, since the cascade starts from it and it stays shown. The order of the
// list passed in has no effect; a question missing from it is hidden and cleared.
void frmForeign::LayOut(const QList<Question> &shown)
{
    for (Question q : {Q2, Q3, Q4, Q5, Q6})
        Show(q, shown.contains(q));
}

// Takes a panel out of use and drops its completion mark. The guards read that mark, so a reset
// panel no longer blocks a change of answer through it.
void frmForeign::ResetPanel(int panel)
{
    tabCategory()->SetTabState(panel, 1);
    Shell::gCategories().SetPanelCompletion(this, panel, 0);
}

// Leaves the completion mark alone, so a panel already filled in keeps its mark when the layout
// runs again.
void frmForeign::UsePanel(int panel) { tabCategory()->SetTabState(panel, 0); }

void frmForeign::AfterLoad()
{
    // The rows must exist before the two data controls are refreshed, as ShowPerson then looks for
    // the person's row among those they loaded.
    Foreign::EnsurePersonRows(ClientData(), ClientData().IsMarried());
    for (const char *name : {"dtaFrgnWorkAssngmt", "dta296"})
        DataControl(QLatin1String(name))->Refresh();
    WirePersons();
    WireCascade();
    WirePersonQuestions();
    WireW2Answer();
    LoadGenInfo();
}

// Walks the cascade from Q1: Yes leads to Q2, No leads to Q3, and a No there to Q4. Panels 3 and 4
// are never in use together. Panel 1 is reset exactly where Q6 is hidden, and panel 2 exactly
// where Q5 is hidden; keep these pairs in step when changing a branch. For example, Q1 No, Q3 No
// and Q4 Yes shows Q3, Q4 and Q5, puts panel 3 in use and resets panels 1 and 4.
void frmForeign::LoadGenInfo()
{
    const AnswerEnums q1 = Ask(Q1)->Value(), q2 = Ask(Q2)->Value(), q3 = Ask(Q3)->Value(), q4 = Ask(Q4)->Value();
    QList<int> reset;
    if (q1 == KivControls::Yes) {
        if (q2 == KivControls::Yes) {
            LayOut({Q2, Q6, Q5});
            UsePanel(4);
            reset = {3};
        } else if (q2 == KivControls::No) {
            LayOut({Q2, Q5});
            UsePanel(3);
            reset = {1, 4};
        } else {
            // Still waiting for Q2: nothing below it can be decided, so the four panels go out of
            // use.
            LayOut({Q2});
            reset = {1, 2, 3, 4};
        }
    } else if (q1 == KivControls::No) {
        if (q3 == KivControls::Yes) {
            LayOut({Q3, Q6, Q5});
            UsePanel(4);
            reset = {3};
        } else if (q3 == KivControls::No) {
            if (q4 == KivControls::Yes) {
                LayOut({Q3, Q4, Q5});
                UsePanel(3);
                reset = {1, 4};
            } else if (q4 == KivControls::No) {
                // No U.S. work either: Q5 stays, and with it panel 2 is the one panel not reset.
                LayOut({Q3, Q4, Q5});
                reset = {1, 3, 4};
            } else {
                LayOut({Q3, Q4});
                reset = {1, 2, 3, 4};
            }
        } else {
            LayOut({Q3});
            reset = {1, 2, 3, 4};
        }
    } else {
        LayOut({});
        reset = {1, 2, 3, 4};
    }
    for (int panel : reset)
        ResetPanel(panel);
    // Comes after the layout, which has cleared the hidden questions, so the answers read there
    // are those still shown.
    StorePanelAnswers(true, true);
}

// The answers of panels 3 and 4 go to the model; their tabs follow the
// layout, not these answers.
void frmForeign::StorePanelAnswers(bool q3, bool q4)
{
    const auto store = [](int panel, const QString &answer) {
        Shell::gCategories().SetPanelAnswer(ForeignIndex, panel, Variant(answer));
    };
    // A null text becomes an empty string, the same value the model gets for no answer.
    const auto text = [this](Question q) {
        const Variant value = Ask(q)->Text();
        return value.isNull() ? QString() : value.toString();
    };
    // Q2 is written first and sets both panels: Yes gives "Y" to panel 4 and empties panel 3, No
    // does the reverse, no answer empties both. Q4 may then overwrite panel 3 and Q3 panel 4, so
    // these writes must stay in this order. A caller passing false for a flag leaves that
    // question's own answer out.
    const AnswerEnums q2 = Ask(Q2)->Value();
    store(4, q2 == KivControls::Yes ? QStringLiteral("Y") : QString());
    store(3, q2 == KivControls::No ? QStringLiteral("Y") : QString());
    if (q4 && Ask(Q4)->Value() != KivControls::Neither)
        store(3, text(Q4));
    if (q3 && Ask(Q3)->Value() != KivControls::Neither)
        store(4, text(Q3));
}

// Refuses when panel 3 has a completion mark or, failing that, when it is not blank, so data
// entered without a mark blocks the change too. The caller passes the message because Q1 words it
// differently.
bool frmForeign::USWorkGuard(const QString &message)
{
    if (Shell::gCategories().GetPanelCompletion(ForeignIndex, 3) != 0 || !Library().IsPanelBlank(this, 3, std::nullopt, true)) {
        MsgBox(message, vbExclamation);
        return false;
    }
    return true;
}

// Goes by the completion marks alone and stops at the first marked panel, so the user sees one
// message however many are filled.
bool frmForeign::ForeignPanelsGuard()
{
    for (int panel : {1, 2, 4}) {
        if (Shell::gCategories().GetPanelCompletion(ForeignIndex, panel) != 0) {
            MsgBox(ForeignPanels, vbExclamation);
            return false;
        }
    }
    return true;
}

void frmForeign::WireCascade()
{
    // A change of Q1 moves to the other branch, so both guards run whatever the new answer is. The
    // U.S. guard comes first, and its refusal skips the second, which keeps it to one message.
    connect(Ask(Q1), &YesNo::Click, this, [this](bool *cancel) {
        Guarded("oppAssignmentCountry_Click", [&] {
            if (!USWorkGuard(QStringLiteral("Please go to the U.S. Work Information panels and delete all data before "
                                            "changing this answer.")) ||
                !ForeignPanelsGuard()) {
                *cancel = true;
                return;
            }
            LoadGenInfo();
        });
    });
    // Q2 and Q3: the U.S. work guard unless the new answer is No, the
    // foreign panels guard unless it is Yes.
    const auto guards = [this](AnswerEnums answer) {
        // Yes puts panel 3 out of use, so the U.S. guard runs; No puts panels 1 and 4 out of use,
        // so the foreign guard runs. An answer taken back to Neither passes through both. The
        // control already holds the new answer when the handlers ask for it.
        if (answer != KivControls::No && !USWorkGuard(USWorkPanel))
            return false;
        return answer == KivControls::Yes || ForeignPanelsGuard();
    };
    connect(Ask(Q2), &YesNo::Click, this, [this, guards](bool *cancel) {
        Guarded("oppAssignmentLocation_Click", [&] {
            if (!guards(Ask(Q2)->Value())) {
                *cancel = true;
                return;
            }
            // LoadGenInfo looks at Q2 only under a Yes to Q1; otherwise the layout cannot change
            // and storing the answer is enough.
            if (Ask(Q1)->Value() == KivControls::Yes)
                LoadGenInfo();
            else
                StorePanelAnswers(false, false);
        });
    });
    connect(Ask(Q3), &YesNo::Click, this, [this, guards](bool *cancel) {
        Guarded("oppUSCitizen_Click", [&] {
            if (!guards(Ask(Q3)->Value())) {
                *cancel = true;
                return;
            }
            // Q3 counts in the layout only under a No to Q1. The true flag lets its own answer
            // reach panel 4.
            if (Ask(Q1)->Value() == KivControls::No)
                LoadGenInfo();
            else
                StorePanelAnswers(true, false);
        });
    });
    connect(Ask(Q4), &YesNo::Click, this, [this](bool *cancel) {
        Guarded("oppWorkUSorUSSourceIncome_Click", [&] {
            // A Yes to Q4 is what puts panel 3 in use, so only a move to another answer has to
            // find that panel empty.
            if (Ask(Q4)->Value() != KivControls::Yes && !USWorkGuard(USWorkPanel)) {
                *cancel = true;
                return;
            }
            // The layout reads Q4 only when Q1 and Q3 are both No, so both are tested before
            // laying out again.
            if (Ask(Q1)->Value() == KivControls::No && Ask(Q3)->Value() == KivControls::No)
                LoadGenInfo();
            else
                StorePanelAnswers(false, true);
        });
    });
}

// Checklist item of the foreign W-2s: set while an employer gave one.
void frmForeign::WireW2Answer()
{
    const QString item = QStringLiteral("I3_999.315");
    connect(ControlAs<YesNo>(QStringLiteral("oppForeignW2Information")), &YesNo::Change, this, [this, item] {
        Guarded("oppForeignW2Information_Click", [&] {
            CChecklist *checklist = Library().Checklist();
            // Changes made while the form is not visible leave the checklist as it stands.
            if (!checklist || !isVisible())
                return;
            if (ControlAs<YesNo>(QStringLiteral("oppForeignW2Information"))->Value() == KivControls::Yes) {
                checklist->SetState(item, true);
                return;
            }
            // Without a Yes here the item may still be due to another employer, so it is cleared
            // only when the search finds none. The position tells the search which row is current;
            // -1 stands for no recordset.
            Data *employers = DataControl(QStringLiteral("dtaFrgnEmployer"));
            const int current = employers->Recordset() ? employers->Recordset()->AbsolutePosition() : -1;
            if (!Foreign::AnotherForeignW2(ClientData().CurrentDatabase(), current))
                checklist->SetState(item, false);
        });
    });
    // The last employer removed: no foreign W-2 is left.
    RepeatedList *employers = List(QStringLiteral("rpt1"));
    // The handler already in place is captured before it is replaced and runs first, so the list's
    // earlier work on emptying is kept.
    employers->Emptied = [this, item, emptied = employers->Emptied] {
        if (emptied)
            emptied();
        if (CChecklist *checklist = Library().Checklist())
            checklist->SetState(item, false);
    };
}

void frmForeign::WirePersons()
{
    // The person list: the taxpayer, and the spouse of a married client.
    if (!m_persons) {
        m_persons = ControlAs<QComboBox>(QStringLiteral("rpt4"));
        m_persons->setProperty("Tag", QStringLiteral("R4_0.1"));
        // Qt emits activated for a choice by the user, not for setCurrentIndex, so ShowPerson can
        // set the index without calling itself again.
        connect(m_persons, &QComboBox::activated, this, [this](int index) {
            Guarded("rpt4_Click", [&] { ShowPerson(index); });
        });
    }
    // The list is refilled on each call, as names and marital status may differ, while the
    // connection above is made once.
    m_persons->clear();
    m_persons->addItem(ClientData().TpFirst(), ComboTypeAhead::Taxpayer);
    const bool married = ClientData().IsMarried();
    if (married)
        m_persons->addItem(ClientData().SpFirst(), ComboTypeAhead::Spouse);
    ComboTypeAhead::MarkPersons(m_persons);
    // The hidden check box recalls the person shown last. It counts only for a married client,
    // since index 1 does not exist otherwise.
    ShowPerson(married && ControlAs<QCheckBox>(QStringLiteral("hdnchkListIndexFrgnWorkInfo"))->isChecked() ? 1 : 0);
}

// Follows m_person, so inside ShowPerson it gives the right entity only after m_person has been
// switched.
int frmForeign::PersonEntity() const
{
    return Foreign::PersonEntity(ClientData().CurrentDatabase(), m_person == 1 ? QStringLiteral("S") : QStringLiteral("T"));
}

void frmForeign::ShowPerson(int index)
{
    Data *persons = DataControl(QStringLiteral("dtaFrgnWorkAssngmt"));
    Data *residence = DataControl(QStringLiteral("dta296"));
    // The person shown so far keeps the statuses of the person's forms.
    if (m_personShown) {
        persons->UpdateRecord();
        residence->UpdateRecord();
        ClientData().SaveRptInfo(this, 4, m_person);
    }
    m_person = index;
    m_persons->setCurrentIndex(index);
    // Remembered for the next load, where WirePersons reads it back.
    ControlAs<QCheckBox>(QStringLiteral("hdnchkListIndexFrgnWorkInfo"))->setChecked(index == 1);
    // Rows are in TS order, descending: the taxpayer's first.
    if (auto rs = persons->Recordset(); rs && rs->RecordCount() > 0) {
        // The recordset may stand on either person's row, so the search starts from the top.
        rs->MoveFirst();
        const QString ts = index == 1 ? QStringLiteral("S") : QStringLiteral("T");
        while (!rs->Eof() && FieldText(rs->value(QStringLiteral("TS"))) != ts)
            rs->MoveNext();
        persons->UpdateControls();
    }
    residence->setRecordSource(
        QStringLiteral("SELECT * FROM [Form 296] WHERE [Group Name] = 'Foreign Filing Information' and [entity]= ?"));
    // The query keeps the person open as a parameter; the Refresh below is what fetches the new
    // person's row.
    residence->setParameters({Variant(PersonEntity())});
    residence->Refresh();
    ClientData().LoadRptInfo(this, 4, index);
    m_personShown = true;
    const bool married = ClientData().IsMarried();
    const QString other = QStringLiteral("oppOtherPersonHaveInfo");
    // The box read belongs to the person not shown: QuestionAnswered checks it when that person
    // answers the question. If the spouse has already answered, the taxpayer is not asked as well.
    const bool otherKnown = ControlAs<QCheckBox>(index == 0 ? QStringLiteral("hdnchkSPForeignWorkInfo")
                                                            : QStringLiteral("hdnchkTPForeignWorkInfo"))
                                ->isChecked();
    Label(other)->setText(WithName(Spec().Control(other)->caption, index == 0 ? ClientData().SpFirst() : ClientData().TpFirst()));
    ApplyConditions();
    // After ApplyConditions, so that the rule for this question has the last word on whether it
    // shows.
    SetShown(other, married && !otherKnown);
    ShowPersonList();
    AssignmentLayout();
}

// A married client's person list, unless the shown person said the other
// has no work information.
void frmForeign::ShowPersonList()
{
    // An unanswered question keeps the list shown; it takes a No to hide it.
    const bool shown = ClientData().IsMarried() &&
                       ControlAs<YesNo>(QStringLiteral("oppOtherPersonHaveInfo"))->Value() != KivControls::No;
    SetShown(QStringLiteral("rpt4"), shown);
}

// The start date and the calendar once the whole-year question is answered,
// the end date only when the assignment did not last the year.
void frmForeign::AssignmentLayout()
{
    const AnswerEnums answer = ControlAs<YesNo>(QStringLiteral("oppAssignmentEntireYear"))->Value();
    SetShown(QStringLiteral("sidtAssignmentStart"), answer != KivControls::Neither);
    SetShown(QStringLiteral("sidtAssignmentEnd"), answer == KivControls::No);
    SetShown(QStringLiteral("cmdForeignUSTravelandWorkDays"), answer != KivControls::Neither);
    // A Yes drops the end date for good, while an answer taken back to Neither hides the date but
    // keeps it.
    if (answer == KivControls::Yes)
        ClearValue(Control(QStringLiteral("sidtAssignmentEnd")));
}

void frmForeign::WirePersonQuestions()
{
    auto *entireYear = ControlAs<YesNo>(QStringLiteral("oppAssignmentEntireYear"));
    connect(entireYear, &YesNo::Click, this, [this, entireYear](bool *cancel) {
        Guarded("oppAssignmentEntireYear_Click", [&] {
            // Neither would hide the calendar button and leave its data out of reach, so it is
            // refused while the button's status is not blank. Switching between Yes and No passes.
            if (entireYear->Value() == KivControls::Neither &&
                ControlAs<PicCommand>(QStringLiteral("cmdForeignUSTravelandWorkDays"))->DetailStatus() != KivControls::Blank) {
                MsgBox(QStringLiteral("Please remove the travel and workdays information before you can change this answer."),
                       vbExclamation);
                *cancel = true;
            }
        });
    });
    connect(entireYear, &YesNo::Change, this, [this] { AssignmentLayout(); });
    // The calendar lays out its own window: the button opens it itself.
    connect(ControlAs<PicCommand>(QStringLiteral("cmdForeignUSTravelandWorkDays")), &PicCommand::Click, this, [this] {
        Guarded("cmdForeignUSTravelandWorkDays_Click", [&] {
            OpenCalendar();
            // The calendar may have gained or lost data, which counts towards the person's mark.
            DoesDataExist();
        });
    });
    connect(ControlAs<YesNo>(QStringLiteral("oppOtherPersonHaveInfo")), &YesNo::Change, this, [this] { ShowPersonList(); });
    // The immigration row keeps whether the client was ever a citizen.
    auto *everCitizen = ControlAs<YesNo>(QStringLiteral("oppEverUSCitizen"));
    connect(everCitizen, &YesNo::Change, this, [this, everCitizen] {
        Guarded("oppEverUSCitizen_Click", [&] {
            // No and an answer taken back are both stored as false.
            Foreign::MarkEverCitizen(ClientData().CurrentDatabase(), everCitizen->Value() == KivControls::Yes);
        });
    });
}

// The shown person's own answers (never those of a person's row being
// shown) mark whether the person has data; the other person's question
// also keeps whether it was answered for that person.
void frmForeign::QuestionAnswered(const QString &question)
{
    const auto is = [&question](const char *name) { return question.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    // The box checked is that of the person who answered. Taking the answer back to Neither
    // unchecks it, so the question can show again for the other person.
    if (is("oppOtherPersonHaveInfo"))
        ControlAs<QCheckBox>(m_person == 0 ? QStringLiteral("hdnchkTPForeignWorkInfo")
                                           : QStringLiteral("hdnchkSPForeignWorkInfo"))
            ->setChecked(ControlAs<YesNo>(question)->Value() != KivControls::Neither);
    for (const char *name : {"oppAssignmentEntireYear", "oppEverFile2555", "oppRevikeExclusn", "oppGreenCardHolder",
                             "oppOtherPersonHaveInfo"})
        if (is(name))
            DoesDataExist();
}

// Marks whether the shown person has foreign work data: a person without
// any keeps the placeholder mark, which the export deletes.
void frmForeign::DoesDataExist()
{
    QStringList questions{QStringLiteral("oppAssignmentEntireYear"), QStringLiteral("oppEverFile2555"),
                          QStringLiteral("oppRevikeExclusn"), QStringLiteral("oppGreenCardHolder")};
    // Whether the other person has information counts as data for the taxpayer only; for the
    // spouse this answer is left out.
    if (m_person == 0)
        questions << QStringLiteral("oppOtherPersonHaveInfo");
    bool answered = false;
    for (const QString &name : questions)
        answered = answered || ControlAs<YesNo>(name)->Value() != KivControls::Neither;
    bool held = answered;
    // The buttons' statuses are looked at only when no question is answered, as one answer already
    // settles it.
    if (!answered)
        for (const char *name : {"cmdForeignGeneralInfo", "cmdForeignHousingInfo", "cmdForeignUSTravelandWorkDays"})
            held = held || ControlAs<PicCommand>(QLatin1String(name))->DetailStatus() != KivControls::Blank;
    ControlAs<QCheckBox>(m_person == 0 ? QStringLiteral("hdnchkForgnWorkInfoDataExistsTP")
                                       : QStringLiteral("hdnchkForgnWorkInfoDataExists"))
        ->setChecked(held);
    Data *persons = DataControl(QStringLiteral("dtaFrgnWorkAssngmt"));
    // Without a current row there is nothing to mark. The controls' pending values are written
    // first, then the mark gets an edit of its own: "X" for a person without data, an empty string
    // otherwise.
    if (auto rs = persons->Recordset(); rs && rs->AbsolutePosition() >= 0) {
        persons->UpdateRecord();
        rs->Edit();
        rs->setValue(QStringLiteral("No Frgn Work Info"), held ? Variant(QString()) : Variant(QStringLiteral("X")));
        rs->Update();
    }
}

// A joint return's persons panel starts at the person list.
void frmForeign::PanelShown(int panel)
{
    if (panel == 4 && m_persons->isVisible())
        Library().SafeFocusChange(m_persons);
}

// ShowPerson stores a person only when switching away, so the one still on screen has to be stored
// here before a save.
void frmForeign::BeforeSave()
{
    DataControl(QStringLiteral("dtaFrgnWorkAssngmt"))->UpdateRecord();
    DataControl(QStringLiteral("dta296"))->UpdateRecord();
    if (m_personShown)
        ClientData().SaveRptInfo(this, 4, m_person);
}

// The person's forms are opened for the person shown: their rows, their
// stored answers and, on a joint return, their name in the title.
void frmForeign::PrepareDetail(const ControlSpec &button, DeclaredDetailForm &form)
{
    if (button.field != QLatin1String("rpt4"))
        return;
    // Writes the shown values to the row first, so the form about to open does not find older
    // ones.
    DataControl(QStringLiteral("dta296"))->UpdateRecord();
    // A copy is changed and handed back through SetOpener; without that last call the form would
    // keep its former context.
    OpenerContext context = form.Opener();
    context.entity = PersonEntity();
    context.item = m_person;
    context.itemText = m_persons->currentText();
    context.rowData = QStringLiteral("dtaFrgnWorkAssngmt");
    if (ClientData().IsMarried())
        context.settings.title = form.Spec().caption + QStringLiteral(" - [%1]");
    form.SetOpener(context);
}

void frmForeign::DetailClosed(const ControlSpec &button, int)
{
    // The result of closing is not used: the mark is worked out again from the answers and
    // statuses, whichever way the form was left.
    if (button.field == QLatin1String("rpt4"))
        DoesDataExist();
}

void frmForeign::OpenCalendar()
{
    DataControl(QStringLiteral("dta296"))->UpdateRecord();
    CalendarOpener opener;
    opener.entity = PersonEntity();
    // The name goes along only while the person list is visible; otherwise the opener's person is
    // left as it was created.
    if (m_persons->isVisible())
        opener.person = m_persons->currentText();
    opener.entireYearNo = ControlAs<YesNo>(QStringLiteral("oppAssignmentEntireYear"))->Value() == KivControls::No;
    // Null, empty or unreadable dates become an invalid QDate, which the calendar's period takes
    // as unknown.
    const auto date = [this](const char *name) {
        const Variant value = ControlAs<DateBox>(QLatin1String(name))->Value();
        return value.isNull() || value.isEmpty() || !IsDate(value) ? QDate() : CDate(value).toQDate();
    };
    opener.assignmentStart = date("sidtAssignmentStart");
    opener.assignmentEnd = date("sidtAssignmentEnd");
    frmcalder calendar(ClientData(), opener, window());
    calendar.OpenerButton = Control(QStringLiteral("cmdForeignUSTravelandWorkDays"));
    calendar.Display();
}

void frmForeign::ShowGraph()
{
    // The graph belongs to the employers' tab; on another tab the call does nothing.
    if (tabCategory()->ActiveTab() != 1)
        return;
    // Stores the employer being edited, so that the shares read from the database include it.
    DataControl(QStringLiteral("dtaFrgnEmployer"))->UpdateRecord();
    CGraphs &graph = Shell::gGraphs();
    Currency total;
    // The total is summed from the same shares the graph gets, so the two agree: 30,000 and 12,500
    // give "Total Wages = $42,500".
    for (const Foreign::WageShare &share : Foreign::WageShares(ClientData().CurrentDatabase())) {
        graph.Add(share.employer, share.amount);
        total = total + share.amount;
    }
    graph.SetTitle(QStringLiteral("Percentage of Wage Income by Employer"));
    graph.SetBottomTitle(QStringLiteral("Total Wages = ") + Format(Variant(total), QStringLiteral("$#,##0")));
    graph.SetGraphType(0);
    graph.Display();
}
