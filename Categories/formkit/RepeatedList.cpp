#include "Categories/formkit/RepeatedList.h"

#include "Categories/formkit/DeclaredForm.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/protocol/ShellWindow.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/utilities/CNotes.h"
#include "PLGlobal/utilities/ControlState.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Data.h"
#include "platform/dao/Workspace.h"
#include "platform/dao/Database.h"
#include "platform/ui/EntryGate.h"
#include "platform/ui/Dialogs.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "platform/values/VbFunctions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace FormKit {

RepeatedList::RepeatedList(const ListSpec &spec, DeclaredForm &form, QWidget *page)
    : QObject(&form), m_spec(spec), m_form(form)
{
    auto *box = new QWidget(page);
    auto *rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *listRow = new QHBoxLayout;
    m_label = new QLabel(spec.label.caption, box);
    m_label->setObjectName(spec.label.name);
    m_combo = new ChkCombo(box);
    m_combo->setObjectName(spec.list);
    m_combo->SetTag(spec.tag);
    listRow->addWidget(m_label);
    listRow->addWidget(m_combo, 1);
    auto *buttonRow = new QHBoxLayout;
    m_add = new PicCommand(box);
    m_add->setObjectName(spec.add.name);
    m_add->SetPictureType(KivControls::Plus);
    m_add->SetCaption(spec.add.caption);
    m_remove = new PicCommand(box);
    m_remove->setObjectName(spec.remove.name);
    m_remove->SetPictureType(KivControls::Minus);
    m_remove->SetCaption(spec.remove.caption);
    buttonRow->addWidget(m_add);
    buttonRow->addWidget(m_remove);
    buttonRow->addStretch();
    rows->addLayout(listRow);
    rows->addLayout(buttonRow);
    if (auto *layout = qobject_cast<QVBoxLayout *>(page->layout()))
        layout->addWidget(box);

    connect(m_combo, &ChkCombo::Click, this, [this] { DeclaredForm::Guarded("rpt_Click", [this] { Select(); }); });
    connect(m_add, &PicCommand::Click, this, [this] { DeclaredForm::Guarded("cmdAdd_Click", [this] { Add(); }); });
    connect(m_remove, &PicCommand::Click, this,
            [this] { DeclaredForm::Guarded("cmdRemove_Click", [this] { Remove(); }); });
    m_combo->installEventFilter(this);
    connect(&EntryGate::Instance(), &EntryGate::FocusMoved, this, &RepeatedList::FocusChanged);
    UpdateVisibility();
}

// The box of the list's panel, kept in another row than the items', that
// holds `widget`: one value every item shares; null when none does.
QWidget *RepeatedList::SharedBox(QWidget *widget) const
{
    const PanelSpec *panel = m_form.Spec().Panel(m_spec.panel);
    if (!panel || !widget || !m_form.isAncestorOf(widget))
        return nullptr;
    for (const ControlSpec &control : panel->controls) {
        if (control.data.isEmpty() || control.data.compare(m_spec.data, Qt::CaseInsensitive) == 0)
            continue;
        QWidget *box = m_form.Control(control.name);
        if (box && (box == widget || box->isAncestorOf(widget)))
            return box;
    }
    return nullptr;
}

// A shared box left filled where it was blank (or emptied) changes every
// item's mark, not only the shown one's: each is rated again.
void RepeatedList::FocusChanged(QWidget *old, QWidget *now)
{
    QWidget *entered = SharedBox(now);
    if (m_shared && old && SharedBox(old) == m_shared && entered != m_shared && now &&
        now->window() == m_form.window()) {
        const bool changed = ControlState::IsBlank(m_shared) != m_sharedWasBlank;
        m_shared = nullptr;
        if (changed)
            DeclaredForm::Guarded("RateEveryItem", [this] { RateEveryItem(); });
    }
    if (entered && entered != m_shared) {
        m_shared = entered;
        m_sharedWasBlank = ControlState::IsBlank(entered);
    }
}

// Shows each other item in turn, as a click in the list does, rating it
// and storing its mark, then the item that was shown.
void RepeatedList::RateEveryItem()
{
    const int shown = Current();
    if (shown < 0 || Count() < 2 || !m_add->isVisible())
        return;
    RateShownItem();
    for (int index = 0; index < Count(); ++index) {
        if (index == shown)
            continue;
        m_combo->SetListIndex(index);
        RateShownItem();
    }
    m_combo->SetListIndex(shown);
    RateShownItem();
}

// The list shown or hidden (by its item count, its panel or its window):
// the graph of its items can be asked for exactly while it shows.
bool RepeatedList::eventFilter(QObject *watched, QEvent *event)
{
    // The list taking the focus is the way to another item: the item shown is rated first.
    if (watched == m_combo && event->type() == QEvent::FocusIn)
        RateShownItem();
    if (m_spec.graphs && watched == m_combo && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        if (ShellWindow *main = Shell::MainWindow())
            main->SetGraphState(event->type() == QEvent::Show && m_combo->isEnabled());
    return QObject::eventFilter(watched, event);
}

QList<QWidget *> RepeatedList::Widgets() const { return {m_label, m_combo, m_add, m_remove}; }

Data *RepeatedList::DataControl() const { return m_form.DataControl(m_spec.data); }

int RepeatedList::Count() const { return m_combo->ListCount(); }

int RepeatedList::Current() const { return m_combo->ListIndex(); }

int RepeatedList::Fill()
{
    m_filling = true;
    m_combo->Clear();
    const int count = DeclaredForm::ClientData().FillRptCombo(m_combo, m_spec.defaultName, DataControl(),
                                                              m_spec.nameField);
    m_filling = false;
    UpdateVisibility();
    if (count > 0) {
        if (Current() < 0)
            m_combo->SetListIndex(0);
        else
            Select();
    }
    return count;
}

// The item shown gets the mark its panel earns now: the completion tick may
// not have rated it since its last change, and the list's Click stores the
// item's mark as the list shows it.
void RepeatedList::RateShownItem()
{
    // Only while the list's panel shows: the rating is the shown panel's.
    if (Current() >= 0 && m_add->isVisible())
        DeclaredForm::Library().GetPanelCompletion(&m_form);
}

void RepeatedList::Add()
{
    // A list without a stem ("Dependent") gives its item no name of its own.
    AddRows({m_spec.defaultName + QLatin1Char(' ') + QString::number(Count() + 1)}, {}, !m_spec.defaultName.isEmpty());
    FocusNewItem();
}

void RepeatedList::AddItems(const QStringList &names, const RowValues &values) { AddRows(names, values, true); }

void RepeatedList::AddRows(const QStringList &names, const RowValues &values, bool named)
{
    if (names.isEmpty())
        return;
    RateShownItem();
    CClientData &clientData = DeclaredForm::ClientData();
    Data *data = DataControl();
    // A new item that cannot be stored (a full disk) is not begun: its
    // blank row is given up, the item shown before showing again.
    const bool adding = data->Recordset() && data->Recordset()->EditMode() == dbEditAdd;
    const EventBoundary::OnFailure givenUp([data, adding] {
        if (const auto rs = data->Recordset(); !adding && rs && rs->EditMode() == dbEditAdd)
            rs->CancelUpdate();
    });
    const int first = Count();
    for (const QString &name : names) {
        clientData.AddDataRecord(data, false, false);
        Recordset &rs = *data->Recordset();
        if (!m_spec.visitedField.isEmpty())
            rs.setValue(m_spec.visitedField, Variant(true));
        qint32 number = 0;
        if (!m_spec.newRows.numberField.isEmpty()) {
            number = clientData.GetNextNumber(m_spec.newRows.numberForm, m_spec.newRows.numberField);
            rs.setValue(m_spec.newRows.numberField, Variant(number));
        }
        for (const NewValue &value : m_spec.newRows.values)
            rs.setValue(value.field, value.miscEntry.isEmpty() ? Variant(m_form.Opener().Fill(value.value))
                                                               : clientData.GetMiscEntry(value.miscEntry));
        // An item no box names keeps the name the list gives it ("Home 2",
        // a state picked) in its name field, as the list shows it and
        // whatever reads the rows.
        if (named && m_spec.nameBox.isEmpty() && !m_spec.nameField.isEmpty())
            rs.setValue(Unbracketed(m_spec.nameField), Variant(name));
        if (values)
            values(rs, name);
        m_form.ListItemAdded(*this);
        rs.Update();
        if (!m_spec.newRows.sql.isEmpty())
            ExecuteForEntity(m_spec.newRows.sql, number);
        m_combo->AddItem(name);
    }
    UpdateVisibility();
    // The item shown is left as any pick of another item leaves it: its
    // completion and answers stored, then the first new item shown.
    m_combo->SetListIndex(first);
}

void RepeatedList::FocusNewItem()
{
    QWidget *first = m_form.Control(m_spec.nameBox);
    if (!first)
        first = m_form.Control(m_spec.oneItemFocus);
    if (const PanelSpec *panel = m_form.Spec().Panel(m_spec.panel); !first && panel)
        first = m_form.Control(panel->focus);
    if (first)
        DeclaredForm::Library().SafeFocusChange(first);
}

// The message-box style bits of a declared icon.
int RepeatedList::IconStyle(Icon icon)
{
    switch (icon) {
    case Icon::Exclamation: return vbExclamation;
    case Icon::Information: return vbInformation;
    case Icon::Question: return vbQuestion;
    case Icon::None: break;
    }
    return 0;
}

// Runs a declared statement, its row number bound at each {Entity}.
void RepeatedList::ExecuteForEntity(const QString &sql, qint32 entity)
{
    const QList<Variant> values(sql.count(QStringLiteral("{Entity}")), Variant(entity));
    DeclaredForm::ClientData().CurrentDatabase().Execute(QString(sql).replace(QStringLiteral("{Entity}"), QStringLiteral("?")),
                                                         values);
}

void RepeatedList::Remove()
{
    if (Current() < 0)
        return;
    if (const int held = HeldDetail(); held >= 0) {
        const QString own = m_spec.refusal.texts.value(held);
        MsgBox(own.isEmpty() ? m_spec.refusal.text : own, IconStyle(m_spec.refusal.icon));
        if (QWidget *next = m_form.Control(m_spec.refusal.focus))
            next->setFocus();
        return;
    }
    if (MsgBox(QString(m_spec.confirm.text).replace(QStringLiteral("%1"), m_combo->Text()),
               vbYesNo | IconStyle(m_spec.confirm.icon) | vbDefaultButton2) != vbYes) {
        if (QWidget *next = m_form.Control(m_spec.confirm.declinedFocus.value_or(m_spec.nameBox)))
            next->setFocus();
        return;
    }
    CClientData &clientData = DeclaredForm::ClientData();
    const int index = Current();
    {
        // The item goes whole (its note, its answers, its row) or not at
        // all (a full disk): then the list shows it as before, on its row.
        Data *data = DataControl();
        const EventBoundary::OnFailure kept([data, index] {
            IgnoringErrors([&] {
                data->Refresh();
                data->Recordset()->setAbsolutePosition(index);
            });
        });
        Transaction whole(DBEngine::Default().Workspaces(0));
        if (CNotes *notes = DeclaredForm::Library().Notes())
            notes->Delete(&m_form);
        clientData.DeleteRptInfo(&m_form, m_spec.panel, index);
        for (const QString &tag : m_spec.detailTags)
            clientData.DeleteRptInfo(tag, 0, index);
        data->UpdateRecord();
        DeleteCurrentRow();
        whole.Commit();
    }
    m_filling = true;
    m_combo->RemoveItem(index);
    m_combo->SetListIndex(-1);
    m_filling = false;
    UpdateVisibility();
    if (Count() > 0)
        m_combo->SetListIndex(qMin(index, Count() - 1));
    else if (Emptied)
        Emptied();
}

void RepeatedList::DeleteCurrentRow()
{
    Data *data = DataControl();
    if (!m_spec.removeSql.isEmpty()) {
        const Variant entity = data->Recordset()->value(m_spec.newRows.numberField.isEmpty() ? QStringLiteral("Entity") : m_spec.newRows.numberField);
        ExecuteForEntity(m_spec.removeSql, qint32(Val(FieldText(entity))));
    }
    DeclaredForm::ClientData().DeleteDataRecord(data);
}

void RepeatedList::Save()
{
    if (Count() == 0 || Current() < 0)
        return;
    CClientData &clientData = DeclaredForm::ClientData();
    clientData.UpdateRepeater(m_combo, DataControl());
    clientData.SaveRptInfo(&m_form, m_spec.panel, Current());
}

void RepeatedList::DeleteCurrentRecord() { DeclaredForm::ClientData().DeleteDataRecord(DataControl()); }

void RepeatedList::ClearShown()
{
    m_filling = true;
    m_combo->Clear();
    m_filling = false;
    UpdateVisibility();
}

void RepeatedList::Select()
{
    if (m_filling)
        return;
    CClientData &clientData = DeclaredForm::ClientData();
    Data *data = DataControl();
    clientData.UpdateRptCompletion(m_combo, data);
    if (m_combo->PreviousIndex() >= 0 && m_combo->PreviousIndex() < Count())
        clientData.SaveRptInfo(&m_form, m_spec.panel, m_combo->PreviousIndex());
    const int index = Current();
    if (index < 0)
        return;
    data->Recordset()->setAbsolutePosition(index);
    clientData.LoadRptInfo(&m_form, m_spec.panel, index);
    m_form.ShowNotesState();
    ShowFirstDisplay(index);
    m_form.MarkHeldDetails(m_spec.panel, this);
    UpdateVisibility();
    m_form.ApplyConditions();
    m_form.ListItemShown(*this);
}

// A row shown for the first time (an imported one): its detail buttons
// show whether the detail forms hold values for it, unless the form set
// them itself. Either way the row is then marked visited.
void RepeatedList::ShowFirstDisplay(int index)
{
    if (m_spec.visitedField.isEmpty())
        return;
    Recordset &rs = *DataControl()->Recordset();
    const Variant flag = rs.value(m_spec.visitedField);
    if (!flag.isNull() && CBool(flag))
        return;
    // Buttons declaring their first-showing rows are marked by them alone.
    const bool formSet = m_form.ListItemFirstShown(*this);
    if (!m_form.MarkHeldDetails(m_spec.panel, this, true) && !formSet)
        ShowHeldDetails(index);
    rs.Edit();
    rs.setValue(m_spec.visitedField, Variant(true));
    rs.Update();
    DeclaredForm::ClientData().SaveRptInfo(&m_form, m_spec.panel, index);
}

void RepeatedList::ShowHeldDetails(int index)
{
    CClientData &clientData = DeclaredForm::ClientData();
    bool held = false;
    for (const QString &tag : m_spec.detailTags) {
        auto values = clientData.CurrentDatabase().OpenRecordset(
            QStringLiteral("SELECT * FROM [RptInfo] WHERE [Form Name] = ? And [Panel #] = 0 And [RptIndex] = ?"),
            dbOpenSnapshot, {Variant(tag), Variant(index)});
        held = held || !values->Eof();
    }
    for (const QString &name : m_spec.refusal.whileHeld)
        if (auto *button = m_form.ControlAs<PicCommand>(name))
            button->SetDetailStatus(held ? KivControls::Partial : KivControls::Blank);
}

void RepeatedList::UpdateVisibility()
{
    const bool several = Count() > 1;
    m_combo->setVisible(several);
    m_label->setVisible(several);
    m_remove->SetEnabled(Count() > 0 && (m_spec.removableWhen.IsEmpty() || Current() < 0 ||
                                         m_form.Holds(m_spec.removableWhen, m_spec.data)));
}

int RepeatedList::HeldDetail() const
{
    for (int i = 0; i < m_spec.refusal.whileHeld.size(); ++i)
        if (auto *button = m_form.ControlAs<PicCommand>(m_spec.refusal.whileHeld[i]);
            button && button->DetailStatus() != KivControls::Blank)
            return i;
    return -1;
}

} // namespace FormKit
