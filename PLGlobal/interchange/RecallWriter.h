#pragma once

#include "PLGlobal/clientdata/FormInfoTable.h"
#include "PLGlobal/interchange/CSheet.h"

#include <QString>
#include <QVector>

#include <cstdint>

class CClientData;
class Database;
class RecallOutput;

// The section writers of one recall file, over the store's open database.
// Each writes whole sections (entity header and box lines) to the output
// and moves the file's sheet counter on by one per section. A failure of
// the output itself (RecallOutput::Failed) always reaches the caller.
class RecallWriter {
public:
    RecallWriter(CClientData &store, Database &database, RecallOutput &output);

    void WriteRecallEntityHeader(int form, std::int32_t entity, int sheet, std::int32_t parentForm,
                                 std::int32_t parentEntity);

    // The sections of one entity of a form: its rows of tableName (none
    // when empty), its other data, its state facts and the processing boxes.
    // With a table and no parent, parentForm and parentEntity become the top
    // parent. Database errors are reported and passed over.
    void WriteFormEntity(const QString &tableName, int formNumber, QVector<FormInfoEntry> &formInfo,
                         std::int16_t &sheet, std::int32_t &entity, std::int32_t &parentForm,
                         std::int32_t &parentEntity);

    // The sections of every K-1.
    void WriteK1(std::int16_t &sheet);

    // Adds the [Other Data] boxes of a form entity to sheets; sheetIndex is
    // the last sheet used and moves on per group of rows of one sheet.
    void WriteRecallOtherData(SheetList &sheets, int formNumber, std::int32_t entity, std::int16_t &sheetIndex);

    // Adds the state tax facts and estimated payments of a state form.
    void WriteRecallStateInfo(SheetList &sheets, int formNumber);

    // The notes sections (form 240).
    void WriteRecallNotes();

    // The paragraph value kept in [Paragraphs] for a box; "" when none.
    QString GetParagraphText(int form, std::int32_t entity, int sheet, const QString &box);

private:
    void AddProcessingBoxes(SheetList &sheets, int formNumber);
    void WriteSheets(SheetList &sheets, int formNumber, std::int32_t entity, std::int16_t &sheet,
                     std::int32_t parentForm, std::int32_t parentEntity);

    CClientData &m_store;
    Database &m_database;
    RecallOutput &m_output;
    QString m_officeGroupId;
    QString m_clientId;
};

// Breaks a note's text into lines of at most 66 characters, each after four
// blanks, in place; returns the number of lines.
int WrapNoteText(QString &text);
