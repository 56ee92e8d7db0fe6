// Stored control values in [Cmp/YN] and panel answers in [Panel Status].

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "platform/dao/Database.h"
#include "platform/dao/SqlQuote.h"

#include <QWidget>

namespace {

// Selects a whole form's rows at once; loading opens it as a snapshot and saving as a dynaset, and
// both then search it control by control instead of querying again.
const QString CmpYnSelection = QStringLiteral("SELECT * FROM [Cmp/YN] WHERE [Form Name] = ?");
const QString ValueField = QStringLiteral("Value");
const QString YesNoField = QStringLiteral("YesNo");

// A control's name in [Cmp/YN]: a member of a control array has its index
// appended ("chc1").
QString StoredName(const QWidget *control)
{
    // The optional tells a control outside an array from member 0 of one, so an index of 0 is
    // still appended: chc with index 0 becomes chc0.
    const std::optional<int> index = StoredControls::Index(control);
    return index ? control->objectName() + QString::number(*index) : control->objectName();
}

// The form's controls whose values [Cmp/YN] keeps.
QList<QWidget *> StoredControlsOf(const QWidget *form)
{
    // The data field mark must be exactly *. Controls that belong to [RptInfo] carry a mark
    // starting with rpt in the same place, so a control is kept in one of the two tables at most.
    QList<QWidget *> stored;
    for (QWidget *control : StoredControls::Controls(form))
        if (StoredControls::KindOf(control) != StoredControls::Other &&
            StoredControls::DataField(control) == QLatin1String("*"))
            stored.append(control);
    return stored;
}

// FindFirst takes its criteria as text, without parameters, so the name has to be quoted here.
QString ControlCriteria(const QString &name) { return QStringLiteral("[Control Name] = ") + SqlQuoteText(name); }

} // namespace

void CClientData::LoadCmpYNStatus(QWidget *objForm)
{
    GuardedSteps guard(QStringLiteral("LoadCmpYNStatus"));
    std::shared_ptr<Recordset> rs;
    guard(1, [&] {
        rs = CurrentDatabase().OpenRecordset(CmpYnSelection, dbOpenSnapshot,
                                             {Variant(StoredControls::FormTag(objForm))});
    });
    // Still null when the opening step raised, and then there is nothing to search or close.
    if (!rs)
        return;
    for (QWidget *control : StoredControlsOf(objForm)) {
        if (guard.Cancelled())
            return;
        // Declared outside the step and false at first, so a search that raises counts as no row
        // found.
        bool found = false;
        guard(2, [&] {
            rs->FindFirst(ControlCriteria(StoredName(control)));
            found = !rs->NoMatch();
        });
        guard(3, [&] {
            switch (StoredControls::KindOf(control)) {
            case StoredControls::YesNoQuestion:
                // A question without a row keeps the text it shows, while the other kinds are
                // reset to 0 below.
                if (found)
                    StoredControls::SetText(control, Variant(FieldText(rs->value(YesNoField))));
                break;
            default:
                StoredControls::SetValue(control, found ? rs->value(ValueField) : Variant(0));
                break;
            }
        });
    }
    rs->Close();
}

void CClientData::SaveCmpYNStatus(QWidget *objForm)
{
    GuardedSteps guard(QStringLiteral("SaveCmpYNStatus"));
    const QString formName = StoredControls::FormTag(objForm);
    std::shared_ptr<Recordset> rs;
    guard(1, [&] { rs = CurrentDatabase().OpenRecordset(CmpYnSelection, dbOpenDynaset, {Variant(formName)}); });
    if (!rs)
        return;
    for (QWidget *control : StoredControlsOf(objForm)) {
        if (guard.Cancelled())
            return;
        const QString name = StoredName(control);
        guard(2, [&] {
            rs->FindFirst(ControlCriteria(name));
            // AddNew or Edit has to open the row before step 3 sets its value, and Update in step
            // 4 writes it. The two key columns are filled just for a new row, as an existing one
            // was found by them.
            if (rs->NoMatch()) {
                rs->AddNew();
                rs->setValue(QStringLiteral("Form Name"), Variant(formName));
                rs->setValue(QStringLiteral("Control Name"), Variant(name));
            } else {
                rs->Edit();
            }
        });
        // Writes one of the two value columns by kind and leaves the other alone; GetControlValue
        // relies on this to find the filled one.
        guard(3, [&] {
            if (StoredControls::KindOf(control) == StoredControls::YesNoQuestion)
                rs->setValue(YesNoField, StoredControls::Text(control));
            else
                rs->setValue(ValueField, StoredControls::Value(control));
        });
        guard(4, [&] { rs->Update(); });
    }
    rs->Close();
}

// Gives Null when there is no such row or when both value columns hold Null.
Variant CClientData::GetControlValue(const QString &formName, const QString &controlName)
{
    GuardedSteps guard(QStringLiteral("GetControlValue"));
    Variant value = Variant::null();
    guard(1, [&] {
        auto rs = CurrentDatabase().OpenRecordset(
            QStringLiteral("SELECT * FROM [Cmp/YN] WHERE [Form Name] = ? AND [Control Name] = ?"), dbOpenSnapshot,
            {Variant(formName), Variant(controlName)});
        if (!rs->Eof()) {
            value = rs->value(ValueField);
            // The name alone does not tell the kind, so Value is tried first and the answer column
            // is read when it is Null.
            if (value.isNull())
                value = rs->value(YesNoField);
        }
        rs->Close();
    });
    return value;
}

void CClientData::SetControlValue(const QString &formName, const QString &controlName, const QString &value)
{
    auto rs = CurrentDatabase().OpenRecordset(
        QStringLiteral("SELECT * FROM [Cmp/YN] WHERE [Form Name] = ? AND [Control Name] = ?"), dbOpenDynaset,
        {Variant(formName), Variant(controlName)});
    if (rs->Eof()) {
        rs->AddNew();
        rs->setValue(QStringLiteral("Form Name"), Variant(formName));
        rs->setValue(QStringLiteral("Control Name"), Variant(controlName));
    } else {
        rs->Edit();
    }
    // With no control to ask for its kind, the prefix of the name decides, in any case: oppFarm
    // goes to YesNo, chc1 to Value.
    if (controlName.left(3).compare(QLatin1String("opp"), Qt::CaseInsensitive) == 0)
        rs->setValue(YesNoField, Variant(value));
    else
        rs->setValue(ValueField, Variant(value));
    rs->Update();
    rs->Close();
}

// Updates rows that exist and adds none. The first three characters of the control name are
// dropped to match the panel's row, so oppFarm updates Farm.
void CClientData::SetGeneralQuestion(const QString &controlName, const QString &value)
{
    if (m_inhibit)
        return;
    // Y or y gives completion 1; N or an empty answer gives 0.
    const int completion = value.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? 1 : 0;
    CurrentDatabase().Execute(
        QStringLiteral("UPDATE [Panel Status] SET [Answer] = ?,[Completion] = ? WHERE [Control Name] = ?"),
        {PanelAnswerValue(value), Variant(completion), Variant(controlName.mid(3))});
}

// Finds the panel by its numbers instead of its control name and writes the same pair as a Y in
// SetGeneralQuestion. It does not test m_inhibit, so it writes even while that is set.
void CClientData::PreAnswerPanel(int categoryIx, int panelIx)
{
    CurrentDatabase().Execute(QStringLiteral("UPDATE [Panel Status] SET [Answer] = 'Y',[Completion] = 1 "
                                             "WHERE [Category #] = ? AND [Panel #] = ?"),
                              {Variant(categoryIx), Variant(panelIx)});
}
