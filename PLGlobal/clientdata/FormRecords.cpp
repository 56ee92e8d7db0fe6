// Single records of the open client database: a group's record of a tax
// form, [Other Data] boxes, numbering, totals and existence tests.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/GridColumns.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/Data.h"
#include "platform/dao/Database.h"
#include "platform/dao/SqlQuote.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbFunctions.h"

using StringUtilities::SplitAtDelimiter;

namespace {

const QString kOtherData = QStringLiteral("Other Data");

bool IsOtherData(const QString &groupName)
{
    return groupName.compare(kOtherData, Qt::CaseInsensitive) == 0;
}

// Each tax form has a table of its own: 171 gives [Form 171].
QString FormTable(int formNumber)
{
    return QStringLiteral("[Form ") + QString::number(formNumber) + QLatin1Char(']');
}

QString AndCriteria(const QString &otherCriteria)
{
    // The parentheses hold an OR inside the caller's criteria together. Without them "a OR b"
    // would also select rows of other groups or forms.
    return otherCriteria.isEmpty() ? QString()
                                   : QStringLiteral(" AND (") + otherCriteria + QLatin1Char(')');
}

// The group's rows; the group name is bound before the criteria's values.
QString GroupSelection(int formNumber, const QString &otherCriteria)
{
    return QStringLiteral("SELECT * FROM ") + FormTable(formNumber) + QStringLiteral(" WHERE [Group Name] = ?") +
           AndCriteria(otherCriteria);
}

QList<Variant> GroupValues(const QString &groupName, const QList<Variant> &parameters)
{
    return QList<Variant>{Variant(groupName)} + parameters;
}

void ShowBadFields(const QString &member)
{
    // The box appears only in debug mode and stops nothing; the caller has to return by itself.
    if (LibraryState::DebugMode())
        MsgBox(QStringLiteral("Bad fields dummy!"), vbCritical | vbOKOnly,
               QStringLiteral("ClientData/") + member);
}

// The value of a quoted criteria text up to its closing apostrophe; a
// doubled apostrophe inside stands for one. text keeps what follows.
QString TakeQuotedValue(QString &text)
{
    // The opening apostrophe must already be gone. From "O''Brien' AND [Box] = 5" the value is
    // O'Brien, and " AND [Box] = 5" stays in text.
    QString value;
    int i = 0;
    for (; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\'')) {
            value += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\'')) {
            value += QLatin1Char('\'');
            ++i;
        } else {
            break;
        }
    }
    // Without a closing apostrophe i equals the length, so text becomes empty and the caller's
    // loop ends.
    text = text.mid(i + 1);
    return value;
}

} // namespace

// Understands only "[Field] = value" terms joined by AND, after an optional "WHERE ". "WHERE
// [State] = 'CA' AND [Entity] = 2" gives the pairs [State], CA and [Entity], 2. A "?" comes
// through as the value itself, and SetCriteriaFields is therefore handed the parameters along with
// the pairs.
int CClientData::ParseCriteria(const QString &criteria, QList<CriteriaPair> &pairs) const
{
    pairs.clear();
    QString text = criteria;
    const int where = text.indexOf(QStringLiteral("WHERE "), 0, Qt::CaseInsensitive);
    if (where >= 0)
        text = text.mid(where + 6);
    text = text.trimmed();

    while (!text.isEmpty()) {
        // Parsing ends quietly at the first term of another shape; the pairs found before it are
        // kept.
        if (!text.startsWith(QLatin1Char('[')) || !text.contains(QStringLiteral("] = ")))
            break;
        CriteriaPair pair;
        // The split consumes the closing bracket as part of the delimiter, so it is put back.
        pair.CriteriaField = SplitAtDelimiter(text, QStringLiteral("] = ")).trimmed() + QLatin1Char(']');
        if (text.isEmpty())
            break;
        if (text.startsWith(QLatin1Char('\''))) {
            text = text.mid(1);
            pair.CriteriaValue = TakeQuotedValue(text);
        } else {
            // An unquoted value ends at the next space, so a value containing spaces must be
            // quoted.
            pair.CriteriaValue = SplitAtDelimiter(text, QStringLiteral(" "));
        }
        pairs.append(pair);
        // The result is dropped; the call only moves text past the next AND.
        SplitAtDelimiter(text, QStringLiteral("AND "));
    }
    return int(pairs.size());
}

// Edits the first row that the group and criteria select, or adds one when there is none. True
// tells that an existing row was taken for editing; a newly added row gives False, as does an
// unknown group.
bool CClientData::SetFormRecord(int formNumber, const QString &groupName,
                                const QList<Variant> &fieldValuePairs, const QString &otherCriteria,
                                const QList<Variant> &parameters)
{
    if (IsOtherData(groupName))
        return SetOtherDataRecord(formNumber, fieldValuePairs, otherCriteria, parameters);

    GuardedSteps guard(QStringLiteral("SetFormRecord"));
    bool result = false;
    QList<CriteriaPair> pairs;
    int groupId = 0;
    guard(1, [&] {
        ParseCriteria(otherCriteria, pairs);
        groupId = GetGroupID(formNumber, groupName);
    });
    if (groupId == 0)
        return false;

    std::shared_ptr<Recordset> rs;
    guard(3, [&] {
        rs = CurrentDatabase().OpenRecordset(GroupSelection(formNumber, otherCriteria), dbOpenDynaset,
                                             GroupValues(groupName, parameters));
    });
    // The guarded step can end without a recordset, so rs is tested before it is used.
    if (!rs)
        return result;
    guard(4, [&] {
        if (!rs->Eof()) {
            rs->Edit();
            result = true;
            return;
        }
        // Group and criteria fields go in before the caller's pairs, so where both name the same
        // field the caller's value is set last.
        rs->AddNew();
        rs->setValue(QStringLiteral("Group ID"), groupId);
        rs->setValue(QStringLiteral("Group Name"), groupName);
        SetCriteriaFields(*rs, pairs, parameters);
    });
    // The list alternates names and values. Five items set two fields, as a last name without a
    // value is left out. Each field is a guarded step of its own, so an error concerns one field
    // and not the whole list.
    for (int i = 0; i + 1 < fieldValuePairs.size(); i += 2)
        guard(5, [&] { rs->setValue(fieldValuePairs[i].toString(), fieldValuePairs[i + 1]); });
    guard(6, [&] {
        // Update writes the pending Edit or AddNew; closing first would discard it.
        rs->Update();
        rs->Close();
    });
    return result;
}

// Uses only the first pair, with the box in place 0 and its value in place 1. The result has the
// same meaning as in SetFormRecord.
bool CClientData::SetOtherDataRecord(int formNumber, const QList<Variant> &fieldValuePairs,
                                     const QString &otherCriteria, const QList<Variant> &parameters)
{
    GuardedSteps guard(QStringLiteral("SetFormRecord"));
    bool result = false;
    QList<CriteriaPair> pairs;
    guard(1, [&] { ParseCriteria(otherCriteria, pairs); });

    std::shared_ptr<Recordset> rs;
    guard(2, [&] {
        // The box is left out of this selection on purpose of the steps below: the form's other
        // rows supply the Sheet for a box that is new.
        rs = CurrentDatabase().OpenRecordset(QStringLiteral("SELECT * FROM [Other Data] WHERE [Form] = ?") +
                                                 AndCriteria(otherCriteria),
                                             dbOpenDynaset, QList<Variant>{Variant(formNumber)} + parameters);
    });
    if (!rs)
        return result;
    const Variant box = fieldValuePairs.value(0);
    const Variant value = fieldValuePairs.value(1);
    guard(3, [&] {
        const bool empty = rs->Eof();
        Variant sheet(1);
        if (!empty) {
            // Read before FindFirst moves away from the first row. A new box thus joins the sheet
            // of the form's first selected row, and sheet 1 when there is no row.
            sheet = rs->value(QStringLiteral("Sheet"));
            rs->FindFirst(QStringLiteral("[Box] = ") + SqlQuoteText(box.toString()));
        }
        // empty is tested first because FindFirst did not run for an empty set, and NoMatch tells
        // only about a search that was made.
        if (empty || rs->NoMatch()) {
            rs->AddNew();
            rs->setValue(QStringLiteral("Sheet"), sheet);
            rs->setValue(QStringLiteral("Form"), formNumber);
            rs->setValue(QStringLiteral("Entity"), 1);
            rs->setValue(QStringLiteral("Parent Form"), 49999);
            rs->setValue(QStringLiteral("Parent Entity"), 1);
        } else {
            rs->Edit();
            result = true;
        }
    });
    guard(5, [&] {
        rs->setValue(QStringLiteral("Box"), Variant(box.toString()));
        rs->setValue(QStringLiteral("Value"), value);
        // Here the criteria fields are set on an edited row too, whereas SetFormRecord sets them
        // only on a new one.
        SetCriteriaFields(*rs, pairs, parameters);
    });
    guard(6, [&] {
        rs->Update();
        rs->Close();
    });
    return result;
}

// fieldValuePairs serves both ways: the names at places 0, 2, 4 and so on are read, and the value
// after each is overwritten. For "Other Data" place 0 holds the box and place 1 receives its
// value. When no record is found the list stays as it came.
bool CClientData::GetFormRecord(int formNumber, const QString &groupName, QList<Variant> &fieldValuePairs,
                                const QString &otherCriteria, const QList<Variant> &parameters)
{
    GuardedSteps guard(QStringLiteral("GetFormRecord"));
    bool result = false;
    if (IsOtherData(groupName)) {
        guard(2, [&] {
            auto rs = CurrentDatabase().OpenRecordset(
                QStringLiteral("SELECT * FROM [Other Data] WHERE [Form] = ? AND [Box] = ?") + AndCriteria(otherCriteria),
                dbOpenForwardOnly,
                QList<Variant>{Variant(formNumber), Variant(fieldValuePairs.value(0).toString())} + parameters);
            if (!rs->Eof()) {
                // A caller may pass the box alone, so the list is extended before place 1 is
                // written.
                if (fieldValuePairs.size() < 2)
                    fieldValuePairs.resize(2);
                fieldValuePairs[1] = rs->value(QStringLiteral("Value"));
                result = true;
            }
            rs->Close();
        });
        return result;
    }

    int groupId = 0;
    guard(1, [&] { groupId = GetGroupID(formNumber, groupName); });
    if (groupId == 0)
        return false;
    std::shared_ptr<Recordset> rs;
    guard(1, [&] {
        rs = CurrentDatabase().OpenRecordset(GroupSelection(formNumber, otherCriteria), dbOpenForwardOnly,
                                             GroupValues(groupName, parameters));
    });
    if (!rs || rs->Eof())
        return false;
    for (int i = 0; i + 1 < fieldValuePairs.size(); i += 2)
        guard(1, [&] { fieldValuePairs[i + 1] = rs->value(fieldValuePairs[i].toString()); });
    // Settled before the recordset is closed, so trouble in closing does not turn a finished read
    // into False.
    result = !guard.Cancelled();
    guard(1, [&] { rs->Close(); });
    return result;
}

// Deletes each row that matches, not just the first. With empty criteria that is the whole group
// of the form; for "Other Data" the parameters are not used.
int CClientData::DeleteFormRecord(int formNumber, const QString &groupName, const QString &otherCriteria,
                                  const QList<Variant> &parameters)
{
    GuardedSteps guard(QStringLiteral("DeleteFormRecord"));
    int deleted = 0;
    guard(1, [&] {
        Database &db = CurrentDatabase();
        // For "Other Data" otherCriteria is the box.
        if (IsOtherData(groupName))
            db.Execute(QStringLiteral("DELETE * FROM [Other Data] WHERE [Form] = ? AND [Box] = ?"),
                       {Variant(formNumber), Variant(otherCriteria)});
        else
            db.Execute(QStringLiteral("DELETE * FROM ") + FormTable(formNumber) + QStringLiteral(" WHERE [Group Name] = ?") +
                           AndCriteria(otherCriteria),
                       GroupValues(groupName, parameters));
        // The count belongs to the last Execute on this database object, so it must be read before
        // another statement runs there.
        deleted = db.RecordsAffected();
    });
    return deleted;
}

// The descending order puts the highest value in the first row, and the result is one more: 7
// gives 8. An empty table gives 1, and so does a Null in that row, which reads as 0. There is no
// guard here, so a database error goes to the caller.
qint32 CClientData::GetNextNumber(int formNumber, const QString &fieldName)
{
    // Brackets are taken off before quoting, so the name may come with or without them.
    const QString field = SqlQuoteName(Unbracketed(fieldName));
    auto rs = CurrentDatabase().OpenRecordset(QStringLiteral("SELECT DISTINCT ") + field +
                                                  QStringLiteral(" FROM ") + FormTable(formNumber) +
                                                  QStringLiteral(" ORDER BY ") + field + QStringLiteral(" DESC"),
                                              dbOpenSnapshot);
    qint32 next = 1;
    if (!rs->Eof())
        next = CLng(Variant(Val(FieldText(rs->value(0))) + 1));
    rs->Close();
    return next;
}

QString CClientData::GetFieldList(const QString &tableName, const QString &startField, const QString &endField)
{
    const TableDef table = CurrentDatabase().TableDefs(tableName);
    // Positions are counted from [Group Name], whatever ordinal the table starts with, and then
    // used as indexes from 0; this relies on [Group Name] being the first column. With it at 1 and
    // the wanted fields at 5 and 7, first is 4 and last is 6, which gives three columns.
    const int base = table.Fields(QStringLiteral("Group Name")).OrdinalPosition();
    const int first = table.Fields(Unbracketed(startField)).OrdinalPosition() - base;
    const int last = table.Fields(Unbracketed(endField)).OrdinalPosition() - base;
    // Fields named in the wrong order give an empty list, not a reversed one.
    if (first > last) {
        ShowBadFields(QStringLiteral("GetFieldList"));
        return {};
    }
    QStringList columns;
    for (int p = first; p <= last; ++p)
        columns << QLatin1Char('[') + tableName + QStringLiteral("].[") + table.Fields(p).Name() + QLatin1Char(']');
    return columns.join(QLatin1Char(','));
}

Currency CClientData::GetTotal(const QString &sqlString, const QString &fieldName,
                              const QList<Variant> &parameters)
{
    GuardedSteps guard(QStringLiteral("GetTotal"));
    Currency total;
    guard(1, [&] {
        // sqlString is what follows FROM, with its WHERE if there is one. fieldName goes in
        // unquoted, so an expression works as well as a bracketed name.
        auto rs = CurrentDatabase().OpenRecordset(QStringLiteral("SELECT ") + fieldName +
                                                      QStringLiteral(" FROM ") + sqlString,
                                                  dbOpenSnapshot, parameters);
        // A Null becomes the empty text, which Val reads as 0, so rows without an amount do not
        // disturb the sum. Adding as Currency avoids the rounding drift of binary fractions.
        for (; !rs->Eof(); rs->MoveNext())
            total = total + CCur(Variant(Val(FieldText(rs->value(0)))));
        rs->Close();
    });
    return total;
}

// Looks at the current row only and does not move the recordset. The range runs in the recordset's
// column order and includes both ends.
bool CClientData::FieldsExist(Recordset &rs, const QString &startField, const QString &endField)
{
    GuardedSteps guard(QStringLiteral("FieldsExist"));
    bool exists = false;
    guard(1, [&] {
        const int count = rs.FieldCount();
        // Called only inside the guarded step, so the error thrown for an unknown name goes to the
        // guard.
        auto indexOf = [&](const QString &name) {
            const QString wanted = Unbracketed(name);
            // Names mostly come as the table writes them: an exact match first.
            for (int i = 0; i < count; ++i)
                if (rs.fieldInfo(i).name == wanted)
                    return i;
            for (int i = 0; i < count; ++i)
                if (rs.fieldInfo(i).name.compare(wanted, Qt::CaseInsensitive) == 0)
                    return i;
            throw VbError(3265, QStringLiteral("Item not found in this collection."));
        };
        const int first = indexOf(startField);
        const int last = indexOf(endField);
        if (first > last) {
            ShowBadFields(QStringLiteral("FieldsExist"));
            return;
        }
        for (int i = first; i <= last && !exists; ++i) {
            const Variant value = rs.value(i);
            if (value.isNull())
                continue;
            const int type = rs.fieldInfo(i).type;
            // Text counts when it is not empty, other types when they are not zero. The text "0"
            // therefore counts as present, the number 0 does not.
            if (type == dbText || type == dbMemo)
                exists = value.toString() != QString();
            else
                exists = value.toDouble() != 0.0;
        }
    });
    return exists;
}

bool CClientData::FieldsExist(Data &dataControl, const QString &startField, const QString &endField)
{
    const std::shared_ptr<Recordset> rs = dataControl.Recordset();
    // A control without a recordset has no values, and the test on rs also keeps it from being
    // dereferenced.
    return rs && FieldsExist(*rs, startField, endField);
}

bool CClientData::RecordsExist(const QString &sqlString, const QList<Variant> &parameters)
{
    GuardedSteps guard(QStringLiteral("RecordsExist"));
    bool exists = false;
    std::shared_ptr<Recordset> rs;
    // Not every source has a [Group ID] column. An error here is dropped and leaves rs empty,
    // which sends the guarded step to [Proformaed]; only an error of that second query reaches the
    // guard.
    try {
        rs = CurrentDatabase().OpenRecordset(QStringLiteral("SELECT [Group ID] FROM ") + sqlString,
                                             dbOpenSnapshot, parameters);
    } catch (const VbError &) {
    }
    guard(1, [&] {
        if (!rs)
            rs = CurrentDatabase().OpenRecordset(QStringLiteral("SELECT [Proformaed] FROM ") + sqlString,
                                                 dbOpenSnapshot, parameters);
        // Only the presence of a row matters; the column is there to make a valid SELECT.
        exists = !rs->Eof();
        rs->Close();
    });
    return exists;
}

// Searches the table in memory, which must be loaded already: an empty one knows no form and gives
// 0. The first group whose name matches regardless of case decides. Callers here take 0 as unknown
// group and stop before touching the form's table.
int CClientData::GetGroupID(int formNumber, const QString &groupName)
{
    if (const FormInfoTable::Form *form = m_formInfo.FindForm(formNumber)) {
        for (int g = 1; g < form->Groups.size(); ++g)
            if (form->Groups[g].GroupName.compare(groupName, Qt::CaseInsensitive) == 0)
                return static_cast<std::int16_t>(form->Groups[g].GroupID);
    }
    if (LibraryState::DebugMode())
        MsgBox(QStringLiteral("Could not find Form ") + QString::number(formNumber) + QLatin1Char('/') +
                   groupName + QStringLiteral(" in Form Info table"),
               vbCritical, QStringLiteral("ANALYST GOOF!!"));
    return 0;
}

QString CClientData::GetEnumText(const QString &stateCode, const QString &tableName, const QString &enumCode)
{
    GuardedSteps guard(QStringLiteral("GetEnumTableEntry"));
    QString text;
    guard(1, [&] {
        // The three codes are written into the statement as literals, and SqlQuoteText keeps an
        // apostrophe in a code from ending its literal.
        auto rs = CurrentDatabase().OpenRecordset(
            QStringLiteral("SELECT * FROM [Enum Tables]  WHERE [State Code] = ") + SqlQuoteText(stateCode) +
                QStringLiteral(" AND [Table Name] = ") + SqlQuoteText(tableName) +
                QStringLiteral(" AND [Enum Code] = ") + SqlQuoteText(enumCode),
            dbOpenForwardOnly);
        // A missing entry and one whose text is Null both give the empty text.
        if (!rs->Eof())
            text = FieldText(rs->value(QStringLiteral("Enum Text")));
        rs->Close();
    });
    return text;
}
