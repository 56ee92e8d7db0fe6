#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

class Database;

// The reference tables of the TXF import, read from the master template's
// [Txf Info], [TXF Assignments] and [Form Info] as every new client
// database carries them.
namespace Txf {

// One [Form Info] group that [Txf Info] sends records to.
struct FormInfoEntry {
    std::int32_t GroupID = 0;
    std::int16_t FormNumber = 0;
    QString GroupName;
    bool IsRepeater = false;
};

// A fixed value written into the row of every record of a reference.
struct Assignment {
    std::int16_t FieldIndex = 0;
    QString Value;
};

// One [Txf Info] row.
struct TXFReferenceEntry {
    std::int16_t RefNumber = 0;
    std::int16_t FormatType = 0;
    std::int32_t GroupID = 0;
    QString TaxClass;
    QString SubTaxClass;
    // Data column index of the record's n-th value, under n (1 to 6).
    QMap<int, int> FieldIndexes;
    // None when the reference has no [TXF Assignments] rows.
    std::optional<QList<Assignment>> Assignments;
    // Tax form, TAB, line, TAB and description, for the import report.
    QString Description;
    std::int16_t DescriptionFieldIndex = 0; // -1: none
};

// One tax class met in one TXF file, or one of its sub entries.
struct TaxClass {
    QString ClassName;
    std::int32_t CopyNumber = 0;
    std::int32_t Entity = 0; // on a class: the entities handed out so far
    QList<TaxClass> SubTaxClasses;
    QHash<QString, int> SubIndex; // sub class name and copy number to position
};

// The tax classes of one file by name, without regard to case.
class TaxClasses {
public:
    TaxClass *Find(const QString &name);
    TaxClass &Add(const QString &name);
    // The sub entry of a class with that sub class name and copy number.
    static const TaxClass *FindSub(const TaxClass &taxClass, const QString &subName, std::int32_t copyNumber);
    // Hands out the class's next entity to a new sub entry.
    static const TaxClass &AddSub(TaxClass &taxClass, const QString &subName, std::int32_t copyNumber);

private:
    QHash<QString, TaxClass> m_classes;
};

class TxfTables {
public:
    bool IsLoaded() const { return m_loaded; }
    // Reads the three tables unless they were read before. Outside debug
    // mode references without a group are left out. Errors pass to the caller.
    void Load(Database &db, bool debugMode);

    const TXFReferenceEntry *Reference(int refNumber) const;
    const FormInfoEntry *Group(std::int32_t groupId) const;

private:
    QHash<std::int32_t, FormInfoEntry> m_groups;
    QHash<int, TXFReferenceEntry> m_references;
    bool m_loaded = false;
};

} // namespace Txf
