/*
 * Gives a table's fields out as Field objects, each built from the one shared field list and a
 * position in it; an unknown position or name raises ItemNotFound.
 */
#include "platform/dao/TableDef.h"

#include "platform/dao/JetErrors.h"

TableDef::TableDef(QString name, std::shared_ptr<const FieldInfoList> fields)
    : m_name(std::move(name)), m_fields(std::move(fields))
{
}

QList<Field> TableDef::Fields() const
{
    QList<Field> list;
    for (int i = 0; i < FieldCount(); ++i)
        list << Field(m_fields, i);
    return list;
}

Field TableDef::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        raiseJetError(JetError::ItemNotFound);
    return Field(m_fields, index);
}

Field TableDef::Fields(const QString &name) const
{
    // A negative result means no field matched, so it must not reach Field.
    const int index = findFieldIndex(*m_fields, name);
    if (index < 0)
        raiseJetError(JetError::ItemNotFound);
    return Field(m_fields, index);
}
