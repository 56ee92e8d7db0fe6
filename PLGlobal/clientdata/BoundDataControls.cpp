// The forms' bound data controls on the open client database: each knows
// the group of its record source and can give an empty group its record.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/RetryingSteps.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "platform/dao/Data.h"
#include "platform/dao/SqlQuote.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QWidget>

using StringUtilities::SplitAtDelimiter;

namespace {

// The data control's group: "id,name".
const char *const GroupTextProperty = "GroupText";

// Opens the recordset on first use. A null control raises error 13 inside the caller's step, so it
// is handled there like any other error.
Recordset &RefreshedDataRecordset(Data *data)
{
    if (!data)
        throw VbError(13, QStringLiteral("Type mismatch"));
    if (!data->Recordset())
        data->Refresh();
    return *data->Recordset();
}

} // namespace

// Sets the database, works out the group from the text of the record source, and on request makes
// sure there is a record. A source that does not mention [Group Name] leaves the group property
// unset, and AddDataRecord then writes no group fields.
void CClientData::InitializeDataControl(Data *objData, bool checkRecord)
{
    GuardedSteps guard(QStringLiteral("InitializeDataControl"));
    guard(1, [&] {
        if (!objData)
            throw VbError(13, QStringLiteral("Type mismatch"));
        objData->setDatabaseName(DatabaseName());
    });
    guard(2, [&] {
        const QString source = objData->RecordSource();
        if (!source.contains(QLatin1String("[Group Name]"), Qt::CaseInsensitive))
            return;
        // The first split drops everything through "[Form ", the second takes the text up to the
        // bracket: "SELECT * FROM [Form 152] WHERE" gives 152.
        QString rest = source;
        SplitAtDelimiter(rest, QStringLiteral("[Form "));
        const int formNumber = int(Val(SplitAtDelimiter(rest, QStringLiteral("]"))));
        // The group is a quoted literal (a doubled apostrophe is one: O''Brien)
        // or a mark whose bound value it is.
        QString groupName;
        // The spacing must match exactly; a source written without the blanks around the equals
        // sign matches neither form and leaves the name empty. The offset 15 used below is the
        // length of "[Group Name] = ", so unquoting starts at the opening apostrophe.
        const qsizetype at = source.indexOf(QLatin1String("[Group Name] = '"), 0, Qt::CaseInsensitive);
        const qsizetype mark = source.indexOf(QLatin1String("[Group Name] = ?"), 0, Qt::CaseInsensitive);
        if (at >= 0) {
            qsizetype end = -1;
            groupName = SqlUnquoteText(source, at + 15, &end);
        } else if (mark >= 0) {
            // The marks before this one give its index among the values: in "[A] = ? AND [Group
            // Name] = ?" one mark comes earlier, so the value at index 1 is taken.
            groupName = objData->Parameters().value(source.left(mark).count(QLatin1Char('?'))).toString();
        }
        objData->setProperty(GroupTextProperty,
                             QString::number(GetGroupID(formNumber, groupName)) + QLatin1Char(',') + groupName);
    });
    if (!checkRecord || guard.Cancelled())
        return;
    guard(3, [&] {
        objData->Refresh();
        if (objData->Recordset()->RecordCount() == 0) {
            // Relies on the group property set in the step before, since the new record takes its
            // group from there.
            AddDataRecord(objData, false, true);
            objData->Recordset()->MoveLast();
        }
    });
}

// Saves what the control holds, then adds a record of the control's group. With updateRecord false
// the record is left open for the caller to fill and update; with oneOnly an existing record is
// used instead, opened for editing in that same case, so the caller can go on alike.
void CClientData::AddDataRecord(Data *objData, bool oneOnly, bool updateRecord)
{
    RetryingSteps step(QStringLiteral("AddDataRecord"));
    bool stop = false;
    // A position of 0 or more means there is a current record, whose control values are written
    // before the move to a new one.
    step(1, [&] {
        if (RefreshedDataRecordset(objData).AbsolutePosition() >= 0)
            objData->UpdateRecord();
    });
    if (oneOnly) {
        step(2, [&] {
            objData->Refresh();
            Recordset &rs = RefreshedDataRecordset(objData);
            if (rs.RecordCount() > 0) {
                if (!updateRecord)
                    rs.Edit();
                // A return here would leave only the step, so the flag carries the decision out to
                // the method.
                stop = true;
            }
        });
        if (stop)
            return;
    }
    step(3, [&] {
        Recordset &rs = RefreshedDataRecordset(objData);
        QString group = objData->property(GroupTextProperty).toString();
        rs.AddNew();
        if (!group.isEmpty()) {
            // The split takes the identifier off the front and leaves only the name in group, so
            // the two values must be read in this order.
            const qint32 groupId = qint32(Val(SplitAtDelimiter(group, QStringLiteral(","))));
            rs.setValue(QStringLiteral("Group ID"), Variant(groupId));
            rs.setValue(QStringLiteral("Group Name"), Variant(group));
        }
    });
    if (!updateRecord)
        return;
    step(4, [&] {
        Recordset &rs = RefreshedDataRecordset(objData);
        rs.Update();
        // After the first record of an empty set is added there may be no current record; the
        // first is then made current. An existing position is left alone.
        if (rs.AbsolutePosition() == -1 && rs.RecordCount() > 0)
            rs.MoveFirst();
    });
}

void CClientData::EditDataRecord(Data *objData, const QList<Variant> &fieldValuePairs)
{
    GuardedSteps guard(QStringLiteral("EditDataRecord"));
    Recordset *rs = nullptr;
    guard(1, [&] { rs = &RefreshedDataRecordset(objData); });
    if (rs)
        EditDataRecord(*rs, fieldValuePairs);
}

// Does nothing without a current record. The pairs are read two at a time, and a last name without
// a value is ignored: five entries write two fields.
void CClientData::EditDataRecord(Recordset &rs, const QList<Variant> &fieldValuePairs)
{
    GuardedSteps guard(QStringLiteral("EditDataRecord"));
    guard(2, [&] {
        if (rs.AbsolutePosition() == -1)
            return;
        rs.Edit();
        for (int i = 0; i + 1 < fieldValuePairs.size(); i += 2)
            rs.setValue(fieldValuePairs.at(i).toString(), fieldValuePairs.at(i + 1));
        rs.Update();
    });
}

void CClientData::DeleteDataRecord(Data *objData)
{
    GuardedSteps guard(QStringLiteral("DeleteDataRecord"));
    // Only the null check reports an error; the delete and the refresh after it are tried
    // separately, so the refresh runs even when the delete failed.
    guard(1, [&] {
        if (!objData)
            throw VbError(13, QStringLiteral("Type mismatch"));
    });
    if (guard.Cancelled() || !objData)
        return;
    // Nothing to delete (no current record) changes nothing; a delete the
    // file cannot take (a full disk) ends the handling, the row kept.
    IgnoringErrors([&] { RefreshedDataRecordset(objData).Delete(); });
    IgnoringErrors([&] { objData->Refresh(); });
}

// Being at the end right after a refresh means the set is empty. The answer stays false when the
// refresh fails.
bool CClientData::RecordsAvailable(Data *objData)
{
    GuardedSteps guard(QStringLiteral("RecordsAvailable"));
    bool available = false;
    guard(1, [&] {
        if (!objData)
            throw VbError(13, QStringLiteral("Type mismatch"));
        objData->Refresh();
        available = !objData->Recordset()->Eof();
    });
    return available;
}

void CClientData::UpdateAllDataControls(QWidget *objForm)
{
    GuardedSteps guard(QStringLiteral("UpdateAllDataControls"));
    if (!objForm)
        return;
    // Data controls at any depth below the form are found. Those without an open recordset or a
    // current record have nothing to save and are passed over, and a cancelled step leaves the
    // remaining ones unsaved.
    for (Data *data : objForm->findChildren<Data *>()) {
        guard(1, [&] {
            if (data->Recordset() && data->Recordset()->AbsolutePosition() != -1)
                data->UpdateRecord();
        });
        if (guard.Cancelled())
            return;
    }
}
