#pragma once

#include "PLGlobal/clientdata/FormInfoTable.h"
#include "PLGlobal/interchange/RecallEntity.h"
#include "platform/dao/Recordset.h"
#include "platform/values/Currency.h"
#include "platform/values/VbError.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class Database;

// Writes the boxes of recall entities into a client database: into the
// form's own table through the form table's box lists, into the K-1 and
// state payment tables, and every other box into [Other Data] (paragraphs
// into [Paragraphs]). Records it adds are marked Proformaed. A value the
// engine refuses is repaired (<125> is -125) or dropped (#N/A); one bad box
// never stops the rest. A value its field cannot keep as written (an amount
// of five decimals, a text that is no amount) is not imported, nor what it
// belongs to: its row of the form table, its K-1, its state's payments; nor
// is a state payment not above zero, which the payment tables do not keep.
// Each such value is named in NotImported, as is each box line the reader
// could not read: nothing of its entity is imported.
class RecallEntityApplier {
public:
    // isMarried tells whether the client files jointly (read per entity).
    RecallEntityApplier(Database &database, const FormInfoTable &formInfo, std::function<bool()> isMarried);
    ~RecallEntityApplier();
    RecallEntityApplier(const RecallEntityApplier &) = delete;
    RecallEntityApplier &operator=(const RecallEntityApplier &) = delete;

    // Called once with the whole file's entities before they are applied:
    // an entity with a box line that could not be read (UnreadLines) is not
    // imported, nor any other section of its form and entity; each such
    // line is named. Without it, only the section holding the line is left out.
    void LeaveOutUnreadable(const QVector<RecallEntity> &entities);
    void ApplyRecallEntity(const RecallEntity &entity);

    // True once an entity of forms 180 to 184 was written to its alias form.
    bool IsFacsimile() const { return m_isFacsimile; }

    // One line for each value that was not imported: the form, entity and
    // box, the value as written, why, and what was left out with it.
    const QStringList &NotImported() const { return m_notImported; }

    // True when the last entity applied wrote (or tried to write) a record
    // of the group into the table [Form <form>].
    bool WroteGroup(int form, const QString &groupName) const;

    // The position (from 0) of item among the comma-separated items of list,
    // compared without case and untrimmed; -1 when it is not there.
    static int IndexInList(const QString &list, const QString &item);
    static int IndexInList(const QStringList &items, const QString &item);

private:
    struct K1Facts {
        QString formText; // "1065", "1120S", "1041" or "K-1"
        QString code;
    };
    struct StatePayment {
        Currency Amount;
        QString Date;
        // The boxes that gave the amount and the date last, the amount as written.
        QString box, written, dateBox;
    };
    struct StateFacts {
        QString name;
        QString code;
        QString tsjBox;
        std::optional<int> payBox;
        std::optional<int> dateBox;
        QString tsj; // T, S or J; as written when it is none of them
        // Slots 1 to 4; made at the first payment or date box.
        std::optional<std::array<StatePayment, 5>> payments;
        bool refused = false; // a payment's amount cannot be stored
    };

    // Runs one step of the entity with its value: a value in angle brackets
    // the engine refuses is retried as a negative number; other failures
    // skip the step (shown in team mode).
    void Guarded(QString &value, const QString &box, const std::function<void()> &step);
    void ReportError(const VbError &error, const QString &box, const QString &value);
    // The value converted for a field of the type, repaired as Guarded does;
    // none when it is dropped (#N/A, a blank for a field that is no text) or
    // refused (refusal set, the value left as written).
    std::optional<Variant> Converted(const QString &box, QString &value, int fieldType,
                                     std::optional<VbError> &refusal);
    // Names a value that was not imported, why, and what went with it.
    void NotImported(const QString &box, const QString &value, const QString &why, const QString &lostWithIt);
    void NotImported(const QString &box, const QString &value, const VbError &error, int fieldType,
                     const QString &lostWithIt);

    void NameRefusedRow(int i, const VbError &error, const QList<int> &rowOf, const QStringList &values);
    // The form row whose box list holds the box; 0 when none.
    int FormRow(const QString &box) const;
    int FieldPosition(int row, const QString &box) const;
    // The value of a box of the row for its field: a paragraph without its
    // leading line break, a date as mm/dd/yyyy, converted.
    std::optional<Variant> JudgeFormBox(int row, const QString &box, QString &value,
                                        std::optional<VbError> &refusal);
    void WriteFormBox(int row, const QString &box, const Variant &stored, QString &value);
    // Saves the record being written, if any.
    void SaveRecord();
    void WriteOtherData(const QString &box, QString value);

    std::optional<K1Facts> ReadK1Facts();
    void WriteK1Entity(const K1Facts &facts);

    std::optional<StateFacts> ReadStateFacts();
    // False when the box is left to [Other Data]; value may change.
    bool TakeStateBox(StateFacts &facts, const QString &box, QString &value);
    // Names what of the payments the state tables cannot take: a payer
    // other than T, S or J (the payments are then left out), and a payment
    // not above zero (its slot keeps no amount nor date).
    void NameUnpaid(StateFacts &facts);
    void WriteStatePayments(const StateFacts &facts);

    Database &m_database;
    const FormInfoTable &m_formInfo;
    std::function<bool()> m_isMarried;
    bool m_isFacsimile = false;
    QStringList m_notImported;

    // The entity being written.
    const RecallEntity *m_entity = nullptr;
    QVector<FormInfoEntry> m_rows;
    QVector<QStringList> m_rowBoxes; // each row's box list, split
    QHash<int, QVector<QStringList>> m_rowBoxesOfForm; // the lists split once per form
    QVector<std::optional<RecordBookmark>> m_records;
    std::shared_ptr<Recordset> m_table;
    int m_tableForm = 0; // the form whose table m_table is
    QList<int> m_writtenRows; // rows of m_rows the entity wrote records of
    int m_keyCount = 2;
    int m_editedRow = -1; // the row whose record is being written
    QString m_editedBox;
    // The form tables written so far, open without their earlier rows.
    QHash<int, std::shared_ptr<Recordset>> m_tables;
    QString m_fieldName; // the field a failing form box maps to
    // The sheet the entity's [Other Data] and [Paragraphs] rows take.
    std::int16_t m_otherDataSheet = 0;
    // Sections read so far per entity of the sheet-keeping form.
    QHash<QString, std::int16_t> m_sectionsOfEntity;
    // Form and entity of the sections left out for a line not read.
    QSet<QString> m_unreadEntities;
};
