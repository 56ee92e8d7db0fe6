// Repeated items: a list control (reached by name) whose item i belongs to
// the record at position i of a data control's recordset, the items'
// completion in [Check Mark], and the per-item controls in [RptInfo].

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/GridColumns.h"
#include "PLGlobal/clientdata/ListControls.h"
#include "PLGlobal/clientdata/RetryingSteps.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "platform/dao/Data.h"
#include "platform/dao/Database.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QWidget>

namespace {

const QString CheckMarkField = QStringLiteral("Check Mark");
const QString MarkField = QStringLiteral("Mark");
// The three columns together pick one item's rows, one row for each of its controls.
const QString RptInfoSelection = QStringLiteral(
    "SELECT * FROM [RptInfo] WHERE [Form Name] = ? And [Panel #] = ? And [RptIndex] = ?");

using namespace ListControls;

Recordset &DataRecordset(Data *data)
{
    // Raises an error instead of following a null pointer, so that the step around the call can
    // report it like a database error.
    if (!data || !data->Recordset())
        throw VbError(91, QStringLiteral("Object variable or With block variable not set"));
    return *data->Recordset();
}

// The per-item control a [RptInfo] name stands for ("chc#2" is member 2 of
// the control array chc); null when the form has none.
QWidget *RptControl(const QWidget *form, const QString &storedName)
{
    QString rest = storedName;
    const QString name = StringUtilities::SplitAtDelimiter(rest, QStringLiteral("#"));
    // The split leaves in rest what follows the delimiter, so the test for an index has to look at
    // the untouched storedName. A name without # is looked up as a control outside an array.
    const std::optional<int> index = storedName.contains(QLatin1Char('#')) ? std::optional<int>(int(Val(rest)))
                                                                          : std::nullopt;
    return StoredControls::FindControl(form, name, index);
}

// The inverse of RptControl; the two must keep the same format, or stored rows no longer find
// their controls. [Cmp/YN] names differ, having no # before the index.
QString RptName(const QWidget *control)
{
    const std::optional<int> index = StoredControls::Index(control);
    return index ? control->objectName() + QLatin1Char('#') + QString::number(*index) : control->objectName();
}

// Creates an item's rows with blank values and blanks its controls.
void InitializeRptInfo(Database &db, QWidget *form, int panel, int rptIx)
{
    GuardedSteps guard(QStringLiteral("InitializeRptInfo"));
    const QString formName = StoredControls::FormTag(form);
    std::shared_ptr<Recordset> rs;
    guard(1, [&] {
        // LoadRptInfo comes here after finding no rows for the item, so the rows added below do
        // not double existing ones.
        rs = db.OpenRecordset(RptInfoSelection, dbOpenDynaset, {Variant(formName), Variant(panel), Variant(rptIx)});
    });
    if (!rs)
        return;
    // Panel 2 takes the controls marked rpt2; a panel below 1 takes those marked plain rpt.
    const QString mark = panel >= 1 ? QStringLiteral("rpt") + QString::number(panel) : QStringLiteral("rpt");
    for (QWidget *control : StoredControls::Controls(form)) {
        const StoredControls::Kind kind = StoredControls::KindOf(control);
        if (kind == StoredControls::Other ||
            StoredControls::DataField(control).compare(mark, Qt::CaseInsensitive) != 0)
            continue;
        guard(2, [&] {
            rs->AddNew();
            rs->setValue(QStringLiteral("Form Name"), Variant(formName));
            rs->setValue(QStringLiteral("Control Name"), Variant(RptName(control)));
            rs->setValue(QStringLiteral("Panel #"), Variant(panel));
            rs->setValue(QStringLiteral("RptIndex"), Variant(rptIx));
            // A question starts with an empty answer and the other kinds with 0, and the control
            // is set along with its row so that the form shows what is stored.
            if (kind == StoredControls::YesNoQuestion) {
                rs->setValue(QStringLiteral("YesNo"), Variant(QString()));
                StoredControls::SetText(control, Variant::null());
            } else {
                rs->setValue(QStringLiteral("Value"), Variant(0));
                StoredControls::SetValue(control, Variant(0));
            }
            rs->Update();
        });
        if (guard.Cancelled())
            break;
    }
    rs->Close();
}

} // namespace

// Appends one item per record, in record order, and returns the list's length, or 0 when the
// recordset cannot be had. The list is not emptied here, so it must come in empty for item i to
// match record i.
int CClientData::FillRptCombo(QWidget *objChkCombo, const QString &defaultText, Data *objData,
                              const QString &fieldName)
{
    // Cancel in the prompt runs the failing step again, so the work is cut into small steps:
    // repeating one does not repeat those before it, such as adding the item.
    RetryingSteps step(QStringLiteral("FillRptCombo"));
    Recordset *rs = nullptr;
    step(1, [&] {
        // The recordset is fetched after the refresh, so that the pointer belongs to the refreshed
        // data.
        objData->Refresh();
        rs = &DataRecordset(objData);
    });
    if (!rs)
        return 0;
    // The recordset looks columns up by their plain name: [Prop Location] becomes Prop Location.
    // An empty name gives each item the default caption.
    const QString field = Unbracketed(fieldName);
    step(2, [&] {
        // Moving to the first record needs a record to move to; with none the loop below ends at
        // once.
        if (rs->RecordCount() > 0)
            rs->MoveFirst();
    });
    while (!rs->Eof()) {
        step(3, [&] {
            // A Null caption is replaced by the default text and a number counted from 1: with two
            // items already in the list, the next one ends in 3.
            const Variant caption = field.isEmpty() ? Variant::null() : rs->value(field);
            AddItem(objChkCombo, caption.isNull() ? defaultText + QLatin1Char(' ') +
                                                        QString::number(Property(objChkCombo, "ListCount") + 1)
                                                  : caption.toString());
        });
        step(4, [&] {
            // Null in either field makes the test false, as it does in SQL.
            const Variant proformaed = rs->value(QStringLiteral("Proformaed"));
            const Variant checkMark = rs->value(CheckMarkField);
            // Raises a check mark of 0 to 1 for a proformaed record and leaves other marks alone.
            // It has to come before step 5, which shows the mark in the list.
            if (!proformaed.isNull() && CBool(proformaed) && !checkMark.isNull() && CLng(checkMark) == 0) {
                rs->Edit();
                rs->setValue(CheckMarkField, Variant(1));
                rs->Update();
            }
        });
        step(5, [&] {
            // NewIndex is the item step 3 has just added; a Null mark is shown as 0.
            SetListCompletionStatus(objChkCombo, Property(objChkCombo, "NewIndex"), Nz(rs->value(CheckMarkField)));
        });
        step(6, [&] { rs->MoveNext(); });
    }
    int count = 0;
    step(7, [&] {
        count = Property(objChkCombo, "ListCount");
        // With fewer than two items there is nothing to choose between, so the list is hidden.
        objChkCombo->setVisible(count >= 2);
    });
    step(8, [&] {
        if (rs->RecordCount() == 0)
            return;
        // Selects the record that UpdateRepeater marked. The mark is cleared first, so it serves
        // for one refill; the record's zero-based position is also its list index.
        rs->FindFirst(QStringLiteral("Mark = TRUE"));
        if (rs->NoMatch())
            return;
        rs->Edit();
        rs->setValue(MarkField, Variant(false));
        rs->Update();
        SetListIndex(objChkCombo, rs->AbsolutePosition());
    });
    return count;
}

// Stores the current item's completion and marks its record, so that the next FillRptCombo selects
// it again.
void CClientData::UpdateRepeater(QWidget *objChkCombo, Data *objData)
{
    GuardedSteps guard(QStringLiteral("UpdateRepeater"));
    guard(1, [&] {
        if (Property(objChkCombo, "ListCount") == 0)
            return;
        Recordset &rs = DataRecordset(objData);
        // The record's position serves as the list index, so the list must still be in the order
        // FillRptCombo gave it.
        const int status = ListCompletionStatus(objChkCombo, rs.AbsolutePosition());
        rs.Edit();
        rs.setValue(CheckMarkField, Variant(status));
        rs.setValue(MarkField, Variant(true));
        rs.Update();
    });
}

// Takes the completion of the item selected before but writes it to the current record, so it must
// be called while the recordset still stands on that earlier item's record.
void CClientData::UpdateRptCompletion(QWidget *objChkCombo, Data *objData)
{
    GuardedSteps guard(QStringLiteral("UpdateRptCompletion"));
    guard(1, [&] {
        Recordset &rs = DataRecordset(objData);
        const int previous = Property(objChkCombo, "PreviousIndex");
        // A negative position means no current record and a negative index no earlier item; either
        // way there is nothing to store.
        if (rs.AbsolutePosition() < 0 || previous < 0)
            return;
        const int status = ListCompletionStatus(objChkCombo, previous);
        rs.Edit();
        rs.setValue(CheckMarkField, Variant(status));
        rs.Update();
    });
}

void CClientData::LoadRptInfo(QWidget *objForm, int panel, int rptIx)
{
    GuardedSteps guard(QStringLiteral("LoadRptInfo"));
    std::shared_ptr<Recordset> rs;
    guard(1, [&] {
        rs = CurrentDatabase().OpenRecordset(
            RptInfoSelection, dbOpenSnapshot,
            {Variant(StoredControls::FormTag(objForm)), Variant(panel), Variant(rptIx)});
    });
    if (!rs)
        return;
    // The first visit to an item: its rows are created and its controls blanked together, so
    // nothing is left to load.
    if (rs->Eof()) {
        rs->Close();
        InitializeRptInfo(CurrentDatabase(), objForm, panel, rptIx);
        return;
    }
    // The move stands in the loop header so that continue, for a row whose control the form lacks,
    // still advances.
    for (; !rs->Eof() && !guard.Cancelled(); rs->MoveNext()) {
        QWidget *control = RptControl(objForm, FieldText(rs->value(QStringLiteral("Control Name"))));
        if (!control)
            continue;
        guard(2, [&] {
            if (StoredControls::KindOf(control) == StoredControls::YesNoQuestion)
                StoredControls::SetText(control, Variant(FieldText(rs->value(QStringLiteral("YesNo")))));
            else
                StoredControls::SetValue(control, rs->value(QStringLiteral("Value")));
        });
    }
    rs->Close();
}

// Walks the stored rows, not the form's controls, and adds none. LoadRptInfo must therefore have
// run for the item before, or there is nothing to save into.
void CClientData::SaveRptInfo(QWidget *objForm, int panel, int rptIx)
{
    // A list index of -1 means that no item is selected.
    if (rptIx < 0)
        return;
    GuardedSteps guard(QStringLiteral("SaveRptInfo"));
    std::shared_ptr<Recordset> rs;
    guard(1, [&] {
        rs = CurrentDatabase().OpenRecordset(
            RptInfoSelection, dbOpenDynaset,
            {Variant(StoredControls::FormTag(objForm)), Variant(panel), Variant(rptIx)});
    });
    if (!rs)
        return;
    for (; !rs->Eof() && !guard.Cancelled(); rs->MoveNext()) {
        QWidget *control = RptControl(objForm, FieldText(rs->value(QStringLiteral("Control Name"))));
        if (!control || StoredControls::KindOf(control) == StoredControls::Other)
            continue;
        guard(2, [&] {
            rs->Edit();
            if (StoredControls::KindOf(control) == StoredControls::YesNoQuestion)
                rs->setValue(QStringLiteral("YesNo"), StoredControls::Text(control));
            else
                rs->setValue(QStringLiteral("Value"), StoredControls::Value(control));
            rs->Update();
        });
    }
    rs->Close();
}

void CClientData::DeleteRptInfo(QWidget *objForm, int panel, int listIx)
{
    DeleteRptInfo(StoredControls::FormTag(objForm), panel, listIx);
}

// Removes one item's rows and closes the gap, keeping RptIndex equal to the list position. The
// caller has to remove the matching list item and record itself.
void CClientData::DeleteRptInfo(const QString &formId, int panel, int listIx)
{
    Database &db = CurrentDatabase();
    // The delete must come first. When item 1 of 0 to 3 goes, items 2 and 3 become 1 and 2;
    // shifting first would put item 2's rows under index 1 and delete them too.
    db.Execute(QStringLiteral("DELETE * FROM [RptInfo] WHERE [Form Name] = ? And [Panel #] = ? And [RptIndex] = ?"),
               {Variant(formId), Variant(panel), Variant(listIx)});
    db.Execute(QStringLiteral("UPDATE [RptInfo] SET [RptIndex] = [RptIndex] - 1 "
                              "WHERE [Form Name] = ? And [Panel #] = ? And [RptIndex] > ?"),
               {Variant(formId), Variant(panel), Variant(listIx)});
}
