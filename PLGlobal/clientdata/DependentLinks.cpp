// Dependents in combo boxes, and links from a repeated item to an entity of
// another form in [Linked Data].

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/FormLinkEnums.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbFunctions.h"

#include <QComboBox>

namespace {

// LoadDataLinkCombo stores the form number on the combo under this name, and SetDataLink and
// DeleteDataLink read it back to find the combo's rows.
const char *const LinkedFormProperty = "LinkedForm";
// Ends inside the WHERE clause, so a caller narrows it by appending " AND " and a condition.
const QString DependentsSelection =
    QStringLiteral("SELECT [First Name],[Dependent Number] FROM [Form 101] WHERE [Group Name] = 'Dependents'");

// Which rows of a linked form a link combo lists, and how it names them.
struct LinkSource {
    // Goes into the SQL as it stands, so it has to begin with the quoted group name; further
    // conditions follow it.
    QString condition; // after "WHERE [Group Name] = "
    QString textField; // empty: the stem and the position
    QString stem;
    QString keyField;
};

// False for a form that has no case here, with source left as it was.
bool FindLinkSource(int linkedForm, LinkSource &source)
{
    const QString entity = QStringLiteral("Entity");
    switch (linkedForm) {
    case Dependent:
        // Joining '' to [Dep Code] turns a Null into empty text. Without it the comparison with
        // 'CC' would give Null, and dependents that have no code would drop out of the list.
        source = {QStringLiteral("'Dependents' AND ([Dep Code] & '') <> 'CC'"), QStringLiteral("First Name"), {},
                  QStringLiteral("Dependent Number")};
        return true;
    case MovingExp:
        source = {QStringLiteral("'General Information'"), {}, QStringLiteral("Move"), entity};
        return true;
    case EmployeeExp:
        source = {QStringLiteral("'General' AND [Attachment Code] = 5"), QStringLiteral("Occupation"), {}, entity};
        return true;
    case ScheduleC:
        source = {QStringLiteral("'General Information'"), QStringLiteral("Business Name"), {}, entity};
        return true;
    case ScheduleE:
        source = {QStringLiteral("'General' AND [Royalty Income] IS NULL"), QStringLiteral("Prop Location"), {}, entity};
        return true;
    case ScheduleF:
        source = {QStringLiteral("'General Information'"), QStringLiteral("Principal Product"), {}, entity};
        return true;
    case BusUseHome:
        source = {QStringLiteral("'General Information' AND NOT ISNULL([Form 2106 Entity])"), {}, QStringLiteral("Home"),
                  entity};
        return true;
    default:
        return false;
    }
}

// The name of the top-level window is part of the stored key, so the combo must already sit in its
// form, and renaming the form would cut it off from its saved links.
QString HostFormName(const QComboBox *combo) { return combo->window()->objectName(); }

// 0 when LoadDataLinkCombo has not marked the combo, since a missing property converts to 0.
int LinkedForm(const QComboBox *combo) { return combo->property(LinkedFormProperty).toInt(); }

// The three placeholders are filled by position: form number, host form name, repeater index. Each
// key list below keeps that order.
const QString LinkCondition =
    QStringLiteral(" WHERE [Form Number] = ? AND [VBForm] = ? AND [RptIx] = ?");

} // namespace

// The qualification is an SQL condition without a leading AND; an empty one lists every dependent.
void CClientData::LoadChildNames(QComboBox *objComboBox, const QString &qualification)
{
    GuardedSteps guard(QStringLiteral("LoadChildNames"));
    guard(1, [&] { objComboBox->clear(); });
    guard(2, [&] {
        QString sql = DependentsSelection;
        if (!qualification.isEmpty())
            sql += QStringLiteral(" AND ") + qualification;
        auto rs = CurrentDatabase().OpenRecordset(sql, dbOpenForwardOnly);
        for (; !rs->Eof(); rs->MoveNext())
            objComboBox->addItem(FieldText(rs->value(QStringLiteral("First Name"))),
                                 CLng(Nz(rs->value(QStringLiteral("Dependent Number")))));
        rs->Close();
    });
    // The blank entry comes last and carries -1 in place of a dependent number. It is still added
    // when the query failed and the user chose OK, but not after Cancel.
    guard(3, [&] { objComboBox->addItem(QString(), -1); });
}

// Empty when no dependent has the number; the first row counts if several do. No guard here, so an
// error goes to the caller.
QString CClientData::DepNameFromNumber(int depNumber)
{
    auto rs = CurrentDatabase().OpenRecordset(DependentsSelection + QStringLiteral(" AND [Dependent Number] = ?"),
                                              dbOpenForwardOnly, {Variant(depNumber)});
    const QString name = rs->Eof() ? QString() : FieldText(rs->value(QStringLiteral("First Name")));
    rs->Close();
    return name;
}

// Items are appended without clearing the combo, so a caller that refills one has to empty it
// first.
void CClientData::LoadDataLinkCombo(QComboBox *objCombo, int linkedForm)
{
    GuardedSteps guard(QStringLiteral("LoadDataLinkCombo"));
    LinkSource source;
    if (!FindLinkSource(linkedForm, source)) {
        if (LibraryState::DebugMode())
            MsgBox(QStringLiteral("I don't do '") + QString::number(linkedForm) +
                       QStringLiteral("'.  Please go get someone to fix me."),
                   vbOKOnly);
        return;
    }
    guard(1, [&] {
        // A table name cannot be a query parameter, so the number is written into the SQL;
        // FindLinkSource has already limited it to the forms it knows.
        auto rs = CurrentDatabase().OpenRecordset(QStringLiteral("SELECT * FROM [Form ") + QString::number(linkedForm) +
                                                      QStringLiteral("] WHERE [Group Name] = ") + source.condition,
                                                  dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            // The position comes from the items already in the combo: an empty one gets "Move 1",
            // then "Move 2".
            const QString text = source.textField.isEmpty()
                                     ? source.stem + QLatin1Char(' ') + QString::number(objCombo->count() + 1)
                                     : FieldText(rs->value(source.textField));
            objCombo->addItem(text, CLng(Nz(rs->value(source.keyField))));
        }
        rs->Close();
    });
    guard(2, [&] { objCombo->setProperty(LinkedFormProperty, linkedForm); });
}

// Saves the combo's choice as the link of one repeated item: no selection deletes the row,
// otherwise the row is updated or added. The combo must have been through LoadDataLinkCombo, which
// supplies the form number in the key.
void CClientData::SetDataLink(QComboBox *objCombo, const QString &location, int repeaterIndex)
{
    GuardedSteps guard(QStringLiteral("SetDataLink"));
    const QList<Variant> key{Variant(LinkedForm(objCombo)), Variant(HostFormName(objCombo)), Variant(repeaterIndex)};
    if (objCombo->currentIndex() == -1) {
        guard(1, [&] { CurrentDatabase().Execute(QStringLiteral("DELETE * FROM [Linked Data]") + LinkCondition, key); });
        return;
    }
    const int entity = objCombo->currentData().toInt();
    guard(2, [&] {
        auto rs = CurrentDatabase().OpenRecordset(QStringLiteral("SELECT * FROM [Linked Data]") + LinkCondition,
                                                  dbOpenDynaset, key);
        // A new row needs its whole key and the location. A row already there keeps its location
        // and changes only in [Entity].
        if (rs->Eof()) {
            rs->AddNew();
            rs->setValue(QStringLiteral("Form Number"), key[0]);
            rs->setValue(QStringLiteral("VBForm"), key[1]);
            rs->setValue(QStringLiteral("Location"), Variant(location));
            rs->setValue(QStringLiteral("RptIx"), key[2]);
        } else {
            rs->Edit();
        }
        rs->setValue(QStringLiteral("Entity"), Variant(entity));
        rs->Update();
        rs->Close();
    });
}

// Used when a repeated item goes away: its link is deleted and the links of later items move down
// to follow their new positions.
void CClientData::DeleteDataLink(QComboBox *objCombo, int repeaterIndex)
{
    if (objCombo->currentIndex() == -1)
        return;
    GuardedSteps guard(QStringLiteral("DeleteDataLink"));
    const QList<Variant> key{Variant(LinkedForm(objCombo)), Variant(HostFormName(objCombo)), Variant(repeaterIndex)};
    guard(1, [&] { CurrentDatabase().Execute(QStringLiteral("DELETE * FROM [Linked Data]") + LinkCondition, key); });
    // With links at 1, 2, 3 and 4 and item 2 removed, 3 becomes 2 and 4 becomes 3. The deletion
    // has to come first: after the shift, index 2 would also match the link that belonged to item
    // 3, and both would be lost.
    guard(2, [&] {
        CurrentDatabase().Execute(QStringLiteral("UPDATE [Linked Data] SET [RptIx] = [RptIx] - 1 "
                                                 "WHERE [Form Number] = ? AND [VBForm] = ? AND [RptIx] > ?"),
                                  key);
    });
}
