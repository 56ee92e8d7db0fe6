#pragma once

#include "platform/values/Variant.h"

#include <QString>

#include <memory>
#include <vector>

class Recordset;

// What a field is: its name as the collection knows it, the table and column
// it comes from (empty for a computed column), its type and position.
struct FieldInfo {
    QString name;
    QString sourceTable;
    QString sourceField;
    int type = 0;          // DataTypeEnum
    int ordinalPosition = 0;
    int tableIndex = -1;   // which table of the recordset stores it; -1: not updatable
};

using FieldInfoList = std::vector<FieldInfo>;

// A field of a recordset (with a value) or of a table definition (without).
class Field {
public:
    Field(std::shared_ptr<Recordset> recordset, int index);
    Field(std::shared_ptr<const FieldInfoList> definitions, int index);

    QString Name() const { return info().name; }
    int Type() const { return info().type; }
    int OrdinalPosition() const { return info().ordinalPosition; }
    QString SourceTable() const { return info().sourceTable; }
    QString SourceField() const { return info().sourceField; }

    // Null for an empty value; 3021 without a current record.
    Variant Value() const;
    // Needs Edit or AddNew (3020); converts to the field's type (3421).
    void setValue(const Variant &value) const;

private:
    const FieldInfo &info() const;

    std::shared_ptr<Recordset> m_recordset;
    std::shared_ptr<const FieldInfoList> m_definitions;
    int m_index;
};

// Finds a field by name without regard to case; "[Name]" names the same field.
// -1 when there is none.
int findFieldIndex(const FieldInfoList &fields, const QString &name);
