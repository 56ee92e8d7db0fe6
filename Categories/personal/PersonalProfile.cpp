/*
 * Keeps the questionnaire, the organizer tabs and the shell's category state in step. Load takes
 * the stored rows, creates questions as needed and sets their answers. A user's change first
 * passes RefusalRule, which can cancel it or clear the category being switched off, and ChangeRule
 * then passes the accepted answer on to the tabs and panels. Save returns the answers, keyed by
 * category. Questions, labels and categories sit in parallel lists, so one index must mean the
 * same question in all three.
 */
#include "Categories/personal/PersonalProfile.h"

#include "Categories/formkit/PanelRows.h"
#include "Categories/personal/PersonalDataRules.h"
#include "Categories/personal/frmPersonal.h"
#include "Categories/protocol/Category.h"
#include "Categories/protocol/CategoryCatalog.h"
#include "Categories/protocol/RegisteredForm.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/protocol/ShellWindow.h"
#include "KivControls/YesNo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabFolder.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

// The Miscellaneous category is never switched by its question.
constexpr int Miscellaneous = CategoryCatalog::Miscellaneous;

// Null and empty text both come out as an empty string, so an unanswered question compares equal
// to an empty stored answer.
QString AnswerText(const YesNo *question)
{
    const Variant text = question->Text();
    return text.isNull() ? QString() : text.toString();
}

TabFolder *OrganizerTabs()
{
    ShellWindow *main = Shell::MainWindow();
    return main ? main->tabfolvane() : nullptr;
}

} // namespace

// The form is the QObject parent and deletes this object with itself. The box must already have a
// QBoxLayout, because the rows are added to it.
PersonalProfile::PersonalProfile(frmPersonal &form, QWidget *box)
    : QObject(&form), m_form(form), m_box(box), m_rows(new FormKit::PanelRows)
{
    qobject_cast<QBoxLayout *>(m_box->layout())->addLayout(m_rows);
}

void PersonalProfile::AddQuestion(int index)
{
    auto *label = new QLabel(m_box);
    label->setObjectName(QStringLiteral("lblQuestionnaire"));
    label->setProperty("Index", index);
    label->setWordWrap(true);
    auto *question = new YesNo(m_box);
    question->setObjectName(QStringLiteral("oppQuestionnaire"));
    question->setProperty("Index", index);
    m_rows->AddRow(label, question);
    m_labels.append(label);
    m_questions.append(question);
    // -1 marks a question without a category yet; both rules return at once for it, until Load
    // fills in the real index.
    m_categories.append(-1);
    m_form.AddControl(label);
    m_form.AddControl(question);
    connect(question, &YesNo::Change, this,
            [this, index] { FormKit::DeclaredForm::Guarded("oppQuestionnaire_Change", [&] { ChangeRule(index); }); });
    // An error refuses the change.
    connect(question, &YesNo::Click, this, [this, index](bool *cancel) {
        // Starts as true so that an error inside RefusalRule, which skips the assignment below,
        // leaves the change refused.
        bool refused = true;
        FormKit::DeclaredForm::Guarded("oppQuestionnaire_Click", [&] {
            RefusalRule(index, cancel);
            refused = *cancel;
        });
        *cancel = refused;
    });
}

void PersonalProfile::Load(bool build)
{
    const QList<Personal::ProfileQuestion> rows = Personal::ReadProfile(m_form.ClientData());
    for (int i = 0; i < rows.size(); ++i) {
        if (build) {
            if (i >= Count())
                AddQuestion(i);
            // The category has to be stored before the answer is set further down, since
            // ChangeRule looks it up by index.
            m_labels[i]->setText(rows[i].description);
            m_labels[i]->setVisible(true);
            m_questions[i]->setVisible(true);
            m_categories[i] = rows[i].category;
            m_questions[i]->SetTag(QStringLiteral("I3_") + QString::number(rows[i].category));
        }
        if (i >= Count())
            break;
        // An unchanged answer is not set again, so while building ChangeRule is called directly to
        // bring the tab and panel state into line even then.
        if (rows[i].answer != AnswerText(m_questions[i]))
            m_questions[i]->SetText(Variant(rows[i].answer));
        else if (build)
            ChangeRule(i);
    }
}

void PersonalProfile::Save()
{
    QList<Personal::ProfileQuestion> answers;
    // The description stays empty because SaveProfile uses only the category and the answer.
    for (int i = 0; i < Count(); ++i)
        answers.append({m_categories[i], QString(), AnswerText(m_questions[i])});
    Personal::SaveProfile(m_form.ClientData(), answers);
}

void PersonalProfile::FocusFirst()
{
    if (!m_questions.isEmpty())
        m_questions.first()->setFocus();
}

void PersonalProfile::ChangeRule(int index)
{
    const int category = m_categories[index];
    if (category < 0)
        return;
    TabFolder *tabs = OrganizerTabs();
    if (tabs)
        tabs->SetTab(category);
    if (category == Miscellaneous)
        return;
    const QString answer = AnswerText(m_questions[index]);
    // Only Y, in either case, counts as in use. N and blank both give tab state 1 and reset the
    // completion to 0.
    const bool inUse = answer.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
    // The main window's Category menu follows its tabs.
    if (tabs)
        tabs->SetTabState(category, inUse ? 0 : 1);
    Category &categories = Shell::gCategories();
    if (category >= categories.Count())
        return;
    if (!inUse)
        categories.SetPanelCompletion(nullptr, category, 0);
    // Panel -1 holds the answer for the category as a whole.
    categories.SetPanelAnswer(category, -1, Variant(answer));
}

void PersonalProfile::RefusalRule(int index, bool *cancel)
{
    const int category = m_categories[index];
    Category &categories = Shell::gCategories();
    if (category < 0 || category == Miscellaneous || category >= categories.Count())
        return;
    YesNo *question = m_questions[index];
    // Yes is never refused. For Foreign, a reminder about wages earned abroad appears first if
    // panel 1 of Employment is enabled.
    if (question->Value() == KivControls::Yes) {
        if (category == CategoryCatalog::Foreign && categories.GetPanelEnabled(CategoryCatalog::Employment, 1))
            MsgBox(QStringLiteral("You have answered Yes regarding W-2 income on the Employment Category.  If any "
                                  "of these wages have been earned in a foreign country, please enter them in the "
                                  "Foreign Category."),
                   vbInformation);
        return;
    }
    // A single enabled panel is enough to refuse. Its category's tab is brought forward and
    // nothing has been cleared by then, so a refusal leaves the data as it was.
    for (int panel = 1; panel <= Category::MaxPanelCount; ++panel) {
        if (!categories.GetPanelEnabled(category, panel))
            continue;
        TabFolder *tabs = OrganizerTabs();
        if (tabs)
            tabs->SetTab(category);
        QString caption = tabs ? tabs->TabCaption(category) : categories.Caption(category);
        if (caption.isEmpty())
            caption = CategoryCatalog::DefaultCaption(category);
        MsgBox(QStringLiteral("At least one of the general information questions within the ") + caption +
                   QStringLiteral(" category has been answered yes, all of these questions must be either no or "
                                  "blank before the category can be removed."),
               vbExclamation);
        *cancel = true;
        return;
    }
    RegisteredForm *registered = categories.Form(category);
    // The form is unloaded before its stored values are deleted, through the main window when
    // there is one and directly otherwise.
    if (registered && registered->IsLoaded()) {
        if (ShellWindow *main = Shell::MainWindow())
            main->UnloadCategory(registered);
        else
            registered->Unload();
    }
    // Stored values go by the form's Tag, so that they do not come back.
    Personal::ClearCategory(m_form.ClientData(), category, CategoryCatalog::Tag(category));
    // ClearCategory works on the database; this clears the same panels in the shell's categories.
    // Panel -1 is left to ChangeRule.
    for (int panel = 1; panel <= Category::MaxPanelCount; ++panel)
        categories.SetPanelAnswer(category, panel, Variant());
}
