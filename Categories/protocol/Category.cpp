/*
 * Keeps a list of entries whose position is the category number, and an Age in each that runs from
 * 1 for the latest to Count for the oldest. LoadParameters fills an entry from a recordset row,
 * LoadPanelStatus shows it on the form, SetPanelAnswer and SetPanelCompletion change it, and
 * SavePanelStatus or SaveParameters carries it back to a row. AddForm must have made the entry
 * first, since access by index is not checked. Lookups by form id ignore case and throw when
 * nothing matches.
 */
#include "Categories/protocol/Category.h"

#include "Categories/protocol/CategoryForm.h"
#include "Categories/protocol/RegisteredForm.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/protocol/ShellWindow.h"
#include "Categories/protocol/TabPictures.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "platform/dao/DaoEnums.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/TabFolder.h"
#include "platform/values/VbError.h"

#include <QLabel>

#include <cmath>

namespace {

const QChar Blank = QLatin1Char(' ');

// The blank of a fresh entry counts as no, so a panel stays off until a Y or y is stored.
bool IsYes(QChar answer) { return answer.toUpper() == QLatin1Char('Y'); }

// Null and empty both give an empty string, so callers must test for that before they take the
// first character.
QString TextOf(const Variant &value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

// A question label's caption: a label's text, else its Caption property.
void SetCaptionOf(QWidget *control, const QString &caption)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(caption);
    else
        control->setProperty("Caption", caption);
}

} // namespace

Category::Category()
    : m_painter(&SetTabPicture)
{
}

Category::~Category()
{
    // The form references go first.
    for (Entry &e : m_entries)
        e.Form = nullptr;
}

QString Category::Caption(int index) const { return entry(index).Caption; }

void Category::SetCaption(int index, const QString &caption) { entry(index).Caption = caption; }

RegisteredForm *Category::Form(int index) const
{
    if (index < 0 || index >= Count())
        throw VbError(32002, QStringLiteral("Invalid Category ID index."));
    return entry(index).Form;
}

// The lookup either throws or returns an index inside the list, so the unchecked entry access
// cannot go out of range here.
RegisteredForm *Category::Form(const QString &formId) const { return entry(FindCategoryIndex(formId)).Form; }

QString Category::FormID(int index) const
{
    if (index < 0 || index >= Count())
        throw VbError(32002, QStringLiteral("Invalid Category ID index."));
    return entry(index).FormID;
}

// Gives false for an unknown id where FindCategoryIndex would throw, which makes it the test to
// use before RemoveForm.
bool Category::FormAvailable(const QString &formId) const
{
    for (const Entry &e : m_entries)
        if (e.FormID.compare(formId, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int Category::FindCategoryIndex(const QString &formId) const
{
    if (formId.isEmpty())
        throw VbError(32000, QStringLiteral("No Category ID supplied."));
    for (int i = 0; i < Count(); ++i)
        if (entry(i).FormID.compare(formId, Qt::CaseInsensitive) == 0)
            return i;
    throw VbError(32001, QStringLiteral("No match found for Category ID '") + formId + QStringLiteral("'."));
}

bool Category::GetPanelEnabled(int category, int panel) const { return IsYes(entry(category).Answer[slot(panel)]); }

int Category::GetPanelCompletion(int category, int panel) const { return entry(category).Completion[slot(panel)]; }

void Category::SetPanelAnswer(int category, int panel, const Variant &answer, bool)
{
    const QString text = TextOf(answer);
    // "Yes" is kept as Y and "no" as n; IsYes evens out the case when the answer is read.
    entry(category).Answer[slot(panel)] = text.isEmpty() ? Blank : text.at(0);
}

void Category::SetPanelCompletion(CategoryForm *form, int panel, int value)
{
    TabFolder *tab = nullptr;
    int old = 0;
    if (!form) {
        // Without a form, the panel argument is a category index. The value goes to slot(-1),
        // which is slot 0 and stands for the category itself, and the same number then picks the
        // tab to repaint.
        Entry &e = entry(panel);
        old = e.Completion[slot(-1)];
        e.Completion[slot(-1)] = value;
        if (ShellWindow *window = Shell::MainWindow())
            tab = window->tabfolvane();
    } else {
        Entry &e = entry(FindCategoryIndex(form->FormName()));
        old = e.Completion[slot(panel)];
        e.Completion[slot(panel)] = value;
        tab = form->tabCategory();
    }
    // The new value is already stored by now, so a painter that reads the model sees it. An
    // unchanged value causes no repaint.
    if (old != value && tab)
        paint(tab, panel, panel == tab->ActiveTab());
}

void Category::SetActivePanel(int category, int selectedPanel)
{
    Entry &e = entry(category);
    // Starts at 1, so selecting panel 0 clears the flags of 1 to 10 and LoadPanelStatus then falls
    // back to tab 0.
    for (int panel = 1; panel <= MaxPanelCount; ++panel)
        e.Active[slot(panel)] = panel == selectedPanel;
}

QString Category::PanelAnswer(int category, int panel) const { return QString(entry(category).Answer[slot(panel)]); }
bool Category::PanelActive(int category, int panel) const { return entry(category).Active[slot(panel)]; }
QString Category::ControlName(int category, int panel) const { return entry(category).ControlName[slot(panel)]; }
QString Category::QuestionCaption(int category, int panel) const
{
    return entry(category).QuestionCaption[slot(panel)];
}

void Category::AddForm(RegisteredForm *form, const QString &formId)
{
    if (formId.isEmpty())
        throw VbError(32000, QStringLiteral("No Category ID supplied."));
    int found = -1;
    for (int i = 0; i < Count(); ++i)
        if (entry(i).FormID.compare(formId, Qt::CaseInsensitive) == 0)
            found = i;
    // Forms younger than the one moved age by one, and it then becomes 1. With ages 1, 2, 3,
    // moving the third gives 2, 3, 1. A new form counts as the oldest: as the fourth it takes age
    // 4, the others become 2, 3, 4 and it ends as 1.
    int age = 0;
    if (found >= 0) {
        // An entry already in the list keeps its position, its form pointer and its panel data;
        // only the ages change.
        age = entry(found).Age;
    } else {
        Entry e;
        e.Form = form;
        e.FormID = formId;
        m_entries.append(e);
        found = Count() - 1;
        age = Count();
    }
    for (Entry &e : m_entries)
        if (e.Age < age)
            ++e.Age;
    entry(found).Age = 1;
}

void Category::RemoveForm(const QString &formId)
{
    const int index = FindCategoryIndex(formId);
    const int age = entry(index).Age;
    m_entries.removeAt(index);
    // Closes the gap in the ages: removing age 2 from 1, 2, 3 leaves 1 and 2. OldestForm depends
    // on this, as it looks for an age equal to Count. Entries behind the removed one also move
    // down an index.
    for (Entry &e : m_entries)
        if (e.Age > age)
            --e.Age;
}

RegisteredForm *Category::OldestForm() const
{
    for (const Entry &e : m_entries)
        if (e.Age == Count())
            return e.Form;
    return nullptr;
}

QList<RegisteredForm *> Category::Forms() const
{
    QList<RegisteredForm *> forms;
    for (const Entry &e : m_entries)
        forms.append(e.Form);
    return forms;
}

int Category::Age(int index) const { return entry(index).Age; }

void Category::LoadParameters(Recordset &rs)
{
    // The row's Category # is used directly as the list index, so entries have to be added in the
    // order of those numbers.
    Entry &e = entry(rs.value(QStringLiteral("Category #")).toLong());
    const int s = slot(rs.value(QStringLiteral("Panel #")).toLong());
    const QString answer = TextOf(rs.value(QStringLiteral("Answer")));
    e.Answer[s] = answer.isEmpty() ? Blank : answer.at(0);
    const Variant active = rs.value(QStringLiteral("Active"));
    e.Active[s] = !active.isNull() && !active.isEmpty() && active.toBool();
    const Variant completion = rs.value(QStringLiteral("Completion"));
    // Under the default rounding mode halves go to the even number, so 2.5 is stored as 2 and 3.5
    // as 4. Null or empty counts as 0.
    e.Completion[s] = completion.isNull() || completion.isEmpty() ? 0 : int(std::nearbyint(completion.toDouble()));
    e.ControlName[s] = TextOf(rs.value(QStringLiteral("Control Name")));
    e.QuestionCaption[s] = TextOf(rs.value(QStringLiteral("Question Caption")));
}

void Category::SaveParameters(Recordset &rs)
{
    const Entry &e = entry(rs.value(QStringLiteral("Category #")).toLong());
    const int s = slot(rs.value(QStringLiteral("Panel #")).toLong());
    rs.setValue(QStringLiteral("Answer"), PanelAnswerValue(QString(e.Answer[s])));
    rs.setValue(QStringLiteral("Completion"), Variant(e.Completion[s]));
}

void Category::LoadPanelStatus(CategoryForm &form)
{
    CClientData *cd = Shell::gClientData();
    // Held until the end of the method, because filling the controls below is a display of stored
    // answers and not new input.
    if (cd)
        cd->SetInhibit(true);
    const Entry &e = entry(FindCategoryIndex(form.FormName()));
    TabFolder *tab = form.tabCategory();
    QWidget *widget = form.Widget();
    int activeTab = 0;
    // Limits the loop to panels 0 to 10, the ones that have a slot, even when the control has more
    // tabs.
    const int tabs = qMin(tab->TabCount(), MaxPanelCount + 1);
    for (int i = 0; i < tabs; ++i) {
        tab->SetTab(i);
        const int s = slot(i);
        if (!e.ControlName[s].isEmpty()) {
            // The stored control name ties a panel to two controls, one prefixed lbl for the
            // caption and one prefixed opp for the answer. Either may be absent from the form, and
            // is then passed over.
            if (QWidget *label = StoredControls::FindControl(widget, QStringLiteral("lbl") + e.ControlName[s], {}))
                SetCaptionOf(label, e.QuestionCaption[s]);
            if (QWidget *question = StoredControls::FindControl(widget, QStringLiteral("opp") + e.ControlName[s], {}))
                StoredControls::SetText(question, Variant(QString(e.Answer[s])));
        }
        tab->SetTabState(i, IsYes(e.Answer[s]) ? 0 : 1);
        // Only the remembered tab is drawn selected (below): panel 0 keeps
        // its flag when another panel becomes the active one.
        paint(tab, i, false);
        // The last flagged panel wins: with flags on 0 and 3, tab 3 is opened. With no flag at all
        // it stays 0.
        if (e.Active[s])
            activeTab = i;
    }
    if (tabs > 0) {
        tab->SetTab(activeTab);
        paint(tab, activeTab, true);
        tab->SetActiveTab(activeTab);
    }
    if (cd)
        cd->SetInhibit(false);
}

void Category::SavePanelStatus(CategoryForm &form)
{
    // The index found here is also the Category # in the query below, so the list position must
    // agree with the table's numbering. An unknown form throws before anything is written.
    const int index = FindCategoryIndex(form.FormName());
    Entry &e = entry(index);
    TabFolder *tab = form.tabCategory();
    CClientData *cd = Shell::gClientData();
    if (!cd)
        return;
    std::shared_ptr<Recordset> rs = cd->CurrentDatabase().OpenRecordset(
        QStringLiteral("SELECT * FROM [Panel Status] WHERE [Category #] = ? ORDER BY [Panel #]"), dbOpenDynaset,
        {Variant(index)});
    while (!rs->Eof()) {
        rs->Edit();
        const int panel = rs->value(QStringLiteral("Panel #")).toLong();
        const int s = slot(panel);
        // Panel numbers outside -1 to 10 have no slot, so such a row goes back with its values
        // unchanged.
        if (s >= 0 && s < Slots) {
            rs->setValue(QStringLiteral("Answer"), PanelAnswerValue(QString(e.Answer[s])));
            rs->setValue(QStringLiteral("Completion"), Variant(e.Completion[s]));
            // Panel -1 is the category itself and has no tab, so its row gets the answer and
            // completion but its Active value is left alone.
            if (panel >= 0) {
                tab->SetTab(panel);
                // The tab control decides which panel is active, and the model is brought into
                // line with it as the row is written.
                e.Active[s] = panel == tab->ActiveTab();
                rs->setValue(QStringLiteral("Active"), Variant(e.Active[s]));
            }
        }
        rs->Update();
        rs->MoveNext();
    }
    rs->Close();
}

void Category::paint(TabFolder *tab, int index, bool active) const
{
    if (m_painter)
        m_painter(tab, index, active);
}
