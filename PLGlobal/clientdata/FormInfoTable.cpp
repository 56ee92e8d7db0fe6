/*
 * Keeps [Form Info] in memory as forms with their groups and answers searches from there. Load
 * clears the table, reads the rows sorted by form number and hands them one by one to AddRow,
 * which opens a new form whenever the number changes. FindFormInfo finds the form through FindForm
 * and then picks groups by name and caption.
 */
#include "PLGlobal/clientdata/FormInfoTable.h"

#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "platform/dao/Database.h"
#include "platform/values/VbFunctions.h"

#include <cstdlib>

FormInfoTable::FormInfoTable()
{
    Invalidate();
}

void FormInfoTable::Invalidate()
{
    // The placeholder also lets AddRow call last() before the first row is in.
    m_forms = {Form{}};
    m_repeaterGroup = 0;
    m_loaded = false;
}

void FormInfoTable::AddRow(std::int16_t formNumber, std::int16_t aliasFormNumber,
                           const QString &groupName, std::int32_t groupId,
                           const QString &caption, const QString &boxNumbers, int repeaterLine)
{
    // Rows of one form must be adjacent: a number that came back later would open a second entry,
    // which FindForm does not reach. The alias is taken from the form's first row.
    if (m_forms.last().FormNumber != formNumber) {
        Form form;
        form.FormNumber = formNumber;
        form.AliasFormNumber = aliasFormNumber;
        m_forms.append(form);
    }
    FormInfoEntry entry;
    entry.GroupName = groupName;
    entry.BoxNumbers = boxNumbers;
    if (caption.isEmpty()) {
        if (repeaterLine == 101)
            m_repeaterGroup = groupId;
        entry.GroupID = m_repeaterGroup;
    } else {
        entry.GroupID = groupId;
        entry.Caption = caption;
    }
    m_forms.last().Groups.append(entry);
}

const FormInfoTable::Form *FormInfoTable::FindForm(int formNumber) const
{
    for (int i = 1; i < m_forms.size(); ++i)
        if (m_forms[i].FormNumber == formNumber)
            return &m_forms[i];
    return nullptr;
}

std::int16_t FormInfoTable::FindFormInfo(std::int16_t formNumber, std::int16_t &aliasFormNumber,
                                         QVector<FormInfoEntry> &groups,
                                         const QString &groupNames, bool showCanned) const
{
    // Reset before any test, so a failed search leaves just the placeholder; aliasFormNumber then
    // stays as it was.
    groups = {FormInfoEntry{}};
    if (formNumber == 0 || formNumber > 9999)
        return 0;
    // A negative number finds its positive form: -171 searches for 171.
    const Form *form = FindForm(std::abs(formNumber));
    if (!form)
        return 0;

    aliasFormNumber = form->AliasFormNumber;
    std::int16_t result = 0;
    bool matched = false;
    QString names = groupNames;
    // Runs at least once, so an empty groupNames gives one empty name, which selects each group.
    do {
        const QString name = StringUtilities::SplitAtDelimiter(names, QStringLiteral("\t"));
        for (int g = 1; g < form->Groups.size(); ++g) {
            const FormInfoEntry &entry = form->Groups[g];
            bool selected = name.isEmpty();
            if (!selected && entry.GroupName.compare(name, Qt::CaseInsensitive) == 0) {
                if (!matched) {
                    matched = true;
                    // Taken from the first name match even when its caption keeps the entry out of
                    // groups.
                    result = static_cast<std::int16_t>(entry.GroupID);
                }
                selected = showCanned ? !entry.Caption.startsWith(QLatin1Char('*'))
                                      : entry.Caption.isEmpty();
            }
            if (selected)
                groups.append(entry);
        }
    } while (!names.isEmpty());
    return result;
}

void FormInfoTable::Load(Database &db)
{
    if (m_loaded)
        return;
    Invalidate();
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT * FROM [Form Info] ORDER BY [Form Number],[Group Name],[Repeater Line #]"),
        dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        AddRow(CInt(rs->value(QStringLiteral("Form Number"))),
               static_cast<std::int16_t>(Val(Variant(FieldText(rs->value(QStringLiteral("Alias Form Number")))))),
               FieldText(rs->value(QStringLiteral("Group Name"))),
               CLng(Nz(rs->value(QStringLiteral("Group ID")))),
               FieldText(rs->value(QStringLiteral("Caption"))),
               FieldText(rs->value(QStringLiteral("Box #s"))),
               CLng(Nz(rs->value(QStringLiteral("Repeater Line #")))));
    }
    rs->Close();
    // Set only after the last row, so a read broken off by an error is started afresh by the next
    // Load.
    m_loaded = true;
}
