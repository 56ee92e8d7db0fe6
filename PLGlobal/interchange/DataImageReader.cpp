#include "PLGlobal/interchange/DataImageReader.h"

#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/clientdata/ExchangeTextReader.h"
#include "PLGlobal/interchange/FileValue.h"
#include "PLGlobal/interchange/ImageTables.h"
#include "PLGlobal/interchange/ImageValueCodec.h"
#include "PLGlobal/interchange/StatePaymentAmount.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlQuote.h"
#include "platform/dao/Workspace.h"
#include "platform/values/VbError.h"

namespace {

bool StartsWith(const QString &line, QLatin1String prefix)
{
    return line.startsWith(prefix, Qt::CaseInsensitive);
}

// A value of the image into its field: an amount exactly as written, a
// state's payment not below zero. A value the field refuses is told with the
// field and the value.
void SetValue(const QString &table, Recordset &rows, int field, const QString &value)
{
    try {
        const Variant converted = FileValue(value, rows.fieldInfo(field).type);
        StatePaymentAmount::Check(table, rows.fieldInfo(field).name, converted);
        rows.setValue(field, converted);
    } catch (const VbError &error) {
        throw VbError(error.number(), error.description() + QStringLiteral("\nField: \t\t") +
                                          rows.fieldInfo(field).name + QStringLiteral("\nValue: \t\t") + value);
    }
}

} // namespace

DataImageReader::DataImageReader(Database &database, Workspace &workspace, ExchangeTextReader &text)
    : m_database(database), m_workspace(workspace), m_text(text)
{
    m_text.EndLinesOnlyAtCrLf();
}

void DataImageReader::LoadTableFromImage(QString &line)
{
    StringUtilities::SplitAtDelimiter(line, QStringLiteral("/T "));
    const QString table = line.trimmed();
    line.clear(); // nothing in hand until the next line is read
    if (!table.isEmpty() && !ImageTables::IsClientDataTable(table)) {
        if (onSkippedTable)
            onSkippedTable(QStringLiteral("Skipped table ") + table + QStringLiteral(" (not client data)"));
        SkipRows(line);
        return;
    }
    try {
        LoadRows(table, line);
    } catch (const VbError &error) {
        m_failed = true;
        ReportProcedureError((about.isEmpty() ? QString() : about + QStringLiteral("\n\n")) +
                                 QStringLiteral("An error occurred attempting to process table ") + table +
                                 QLatin1Char('.'),
                             QStringLiteral("LoadTableFromImage"), error);
    }
}

void DataImageReader::LoadRows(const QString &table, QString &line)
{
    // The table must exist; its own spelling of the name goes into the SQL.
    const QString name = m_database.TableDefs(table).Name();
    Transaction transaction(m_workspace);
    try {
        if (!StartsWith(name, QLatin1String("Form ")))
            m_database.Execute(QStringLiteral("DELETE * FROM ") + SqlQuoteName(name));
        const std::shared_ptr<Recordset> rows = m_database.OpenRecordset(name, dbOpenTable);
        const int fieldCount = rows->FieldCount();
        while (!m_text.AtEnd()) {
            line = m_text.ReadLine();
            if (!StartsWith(line, QLatin1String("/R ")))
                break;
            const QStringList values = ImageValueCodec::SplitImageRow(QStringView(line).mid(3), fieldCount);
            rows->AddNew();
            try {
                for (int i = 0; i < values.size(); ++i)
                    if (!values.at(i).isEmpty())
                        SetValue(name, *rows, i, values.at(i));
                rows->Update();
            } catch (...) {
                rows->CancelUpdate();
                throw;
            }
        }
        rows->Close();
    } catch (...) {
        // Rows stored before the failure stay, as they would without a transaction.
        transaction.Commit();
        throw;
    }
    transaction.Commit();
}

void DataImageReader::SkipRows(QString &line)
{
    while (!m_text.AtEnd()) {
        line = m_text.ReadLine();
        if (!StartsWith(line, QLatin1String("/R ")))
            return;
    }
}

void DataImageReader::LoadTables(QString &line, const std::function<void()> &afterTable)
{
    while (!m_text.AtEnd()) {
        if (StartsWith(line, QLatin1String("/T"))) {
            LoadTableFromImage(line);
            if (afterTable)
                afterTable();
        } else {
            line = m_text.ReadLine();
        }
    }
}
