/*
 * Turns the database into image text in one pass: the table names are collected, ImageTables picks
 * and orders them, and each table's rows are streamed through the value codec into the text
 * writer.
 */
#include "PLGlobal/interchange/DataImageWriter.h"

#include "PLGlobal/interchange/ExchangeTextWriter.h"
#include "PLGlobal/interchange/ImageTables.h"
#include "PLGlobal/interchange/ImageValueCodec.h"
#include "platform/dao/Database.h"

using namespace ImageValueCodec;

void DataImageWriter::WriteText(const QString &textFileName)
{
    QStringList names;
    for (const TableDef &table : m_database.TableDefs())
        names << table.Name();

    ExchangeTextWriter text;
    text.Open(textFileName);
    QString line;
    for (const ImageTables::ImageTable &table : ImageTables::ImageTableOrder(names)) {
        const std::shared_ptr<Recordset> rows = m_database.OpenRecordset(table.name, dbOpenForwardOnly);
        // A table without rows gets no table line, so loading the image leaves that table as it
        // was instead of emptying it.
        if (!rows->Eof())
            text.WriteLine(QStringLiteral("/T ") + table.lineName);
        const int fieldCount = rows->FieldCount();
        for (; !rows->Eof(); rows->MoveNext()) {
            line = QStringLiteral("/R ");
            for (int i = 0; i < fieldCount; ++i) {
                if (i > 0)
                    line += QLatin1Char('\t');
                QString value = ImageValueText(rows->value(i));
                // Encoding comes before joining, because a TAB inside a value would otherwise read
                // as a field separator. Values A, Null and B give "/R A<TAB><TAB>B".
                EncodeImageValue(value);
                line += value;
            }
            text.WriteLine(line);
        }
        rows->Close();
    }
    // The explicit close is needed: the writer's destructor discards buffered text and reports no
    // error.
    text.Close();
}
