#pragma once

#include "PLGlobal/clientdata/TxfTables.h"
#include "platform/dao/Recordset.h"
#include "platform/values/Variant.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>

class Database;
class ExchangeTextReader;
class TxfReport;

namespace Txf {

class TxfStatePayments;

// Reads and drops lines up to and including the next line that begins with
// "^" (a record's end, "^ " too).
void SkipTXFRecord(ExchangeTextReader &file);

// Puts the records of one TXF file, one call per record, into the rows of
// the form tables that the reference tables name. Lives for one file: the
// tax-class numbering and the rows it has found and made are its own.
class TxfRecordApplier {
public:
    // report may be null (outside debug mode); marryClient is called when
    // a record stores an item for the spouse.
    TxfRecordApplier(Database &db, const TxfTables &tables, TxfReport *report, std::function<void()> marryClient);
    ~TxfRecordApplier();

    // Reads one record from the file's current line up to its "^" line or
    // the end of the file, and writes it. Errors of the record's text (a copy
    // number or amount that is no number, a value before the "C" line) pass
    // to the caller, the record read to its end and nothing of it written:
    // the next call reads the next record.
    void ApplyTXFRecord(ExchangeTextReader &file);

private:
    // Rows of one group sharing one text made of some of their columns, in
    // row order: the first is the one a search for that text finds.
    struct RowIndex {
        QList<int> columns;
        QHash<QString, std::set<RecordBookmark>> rows;
    };
    // The rows of one group, open for the whole file, with the lookups the
    // records need.
    struct GroupRows {
        std::shared_ptr<Recordset> rs;
        int firstDataColumn = 2;
        bool hasEntity = false;
        QHash<int, RowIndex> indexes;                  // by the first column a key is made of
        // Tables without an Entity column: the rows added for a tax class's entities.
        QHash<QString, RecordBookmark> addedForEntity;
        bool unreadable = false;
    };
    struct Record;
    // The row a record writes, in editing.
    struct Placement {
        std::optional<RecordBookmark> found; // by the record's description
        bool added = false;
        bool searched = false; // a description was looked for
        QHash<int, QString> oldKeys;
    };

    // The record's lines up to its end; false when it is dropped at its "C" line.
    bool ReadRecord(ExchangeTextReader &file, Record &record);
    GroupRows *Rows(const FormInfoEntry &group);
    bool Classify(Record &record, std::int32_t copyNumber);
    void Write(Record &record);
    // The column of the slot's value; -1 for an empty value (ValueColumn)
    // or a slot the reference does not place.
    int ValueColumn(const Record &record, int slot) const;
    int SlotColumn(const Record &record, int slot) const;
    static QString ColumnName(const Record &record, int column);
    static QString ClassEntity(const Record &record);
    // The value of the slot is a number (an amount line's, or a text that reads as one).
    static bool IsNumber(const Record &record, int slot);
    bool Convert(const Record &record, std::array<std::optional<Variant>, 7> &converted) const;
    static void NameByP(Record &record);
    std::optional<RecordBookmark> FindDescribed(const Record &record, QHash<int, QString> &oldKeys);
    Placement Place(Record &record);
    void TakeRow(Record &record, Placement &row);
    void AddRow(const Record &record, Placement &row);
    void EditRow(const Record &record, Placement &row, RecordBookmark bookmark);
    bool Store(const Record &record, const std::array<std::optional<Variant>, 7> &converted, const Placement &row);
    void Assign(const Record &record);
    void Save(const Record &record, const Placement &row);
    void WriteStatePayment(const Record &record);
    RowIndex &Index(GroupRows &rows, int column);
    void Reindex(GroupRows &rows, RecordBookmark bookmark, const QHash<int, QString> &oldKeys);
    QHash<int, QString> KeysOf(GroupRows &rows);
    static QString KeyOf(const RowIndex &index, Recordset &rs);
    void CouldNotAssign(const Record &record, const QString &field, const QString &value) const;

    Database &m_db;
    const TxfTables &m_tables;
    TxfReport *m_report;
    std::function<void()> m_marryClient;
    TaxClasses m_taxClasses;
    std::int16_t m_lastDetailRefNumber = 0;
    QHash<std::int32_t, GroupRows> m_groups;
    std::unique_ptr<TxfStatePayments> m_statePayments;
};

} // namespace Txf
