/*
 * Describes one column by its position, using whichever source the constructor was given: a
 * recordset, which also reads and writes the value, or a bare definition list, which only
 * describes and answers a value access with 3219. Name lookup is a separate linear search over
 * such a list.
 */
#include "platform/dao/Field.h"

#include "platform/dao/JetErrors.h"
#include "platform/dao/Recordset.h"

Field::Field(std::shared_ptr<Recordset> recordset, int index) : m_recordset(std::move(recordset)), m_index(index) {}

Field::Field(std::shared_ptr<const FieldInfoList> definitions, int index)
    : m_definitions(std::move(definitions)), m_index(index)
{
}

const FieldInfo &Field::info() const
{
    return m_recordset ? m_recordset->fieldInfo(m_index) : (*m_definitions)[m_index];
}

Variant Field::Value() const
{
    if (!m_recordset)
        raiseJetError(JetError::InvalidOperation);
    return m_recordset->value(m_index);
}

void Field::setValue(const Variant &value) const
{
    if (!m_recordset)
        raiseJetError(JetError::InvalidOperation);
    m_recordset->setValue(m_index, value);
}

int findFieldIndex(const FieldInfoList &fields, const QString &name)
{
    QStringView key(name);
    if (key.startsWith(QLatin1Char('[')) && key.endsWith(QLatin1Char(']'))) {
        key = key.mid(1, key.size() - 2);
        // [Table].[Field] names the field "Table.Field" of a join.
        const qsizetype dot = key.indexOf(QLatin1String("].["));
        // The outer brackets are already gone, so "[T].[F]" is now "T].[F" with dot at 1; the
        // field starts at dot + 3 and the name looked up is "T.F".
        if (dot >= 0) {
            const QString joined = key.left(dot).toString() + QLatin1Char('.') + key.mid(dot + 3).toString();
            return findFieldIndex(fields, joined);
        }
    }
    for (int i = 0; i < int(fields.size()); ++i) // callers mostly write the name as it is
        if (key == fields[i].name)
            return i;
    // Runs after the exact pass has failed, so of two names differing in case alone the exact one
    // wins.
    for (int i = 0; i < int(fields.size()); ++i)
        if (key.compare(fields[i].name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
