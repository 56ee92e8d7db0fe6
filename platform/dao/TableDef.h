#pragma once

#include "platform/dao/DaoEnums.h"
#include "platform/dao/Field.h"

#include <QList>
#include <QString>

// A column of a table to create.
struct FieldSpec {
    QString name;
    DataTypeEnum type;
    bool autoNumber = false; // a Long the engine numbers when a row is added without one
    // The column's validation rule: a comparison with a number (">= 0"),
    // which every writer's value must pass (Null passes), else 3317.
    QString validationRule = {};
};

// A table's definition: its columns in order, with types and positions.
class TableDef {
public:
    TableDef(QString name, std::shared_ptr<const FieldInfoList> fields);

    QString Name() const { return m_name; }
    int FieldCount() const { return int(m_fields->size()); }
    QList<Field> Fields() const;
    Field Fields(int index) const;           // 3265 when out of range
    Field Fields(const QString &name) const; // 3265 when missing

private:
    QString m_name;
    std::shared_ptr<const FieldInfoList> m_fields;
};
