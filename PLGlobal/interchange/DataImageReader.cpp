#include "PLGlobal/interchange/DataImageReader.h"

#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/clientdata/ExchangeTextReader.h"
#include "PLGlobal/interchange/FileValue.h"
#include "PLGlobal/interchange/ImageTables.h"
#include "PLGlobal/interchange/ImageValueCodec.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetErrors.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlQuote.h"
#include "platform/dao/Workspace.h"
#include "platform/values/VbError.h"

namespace {

bool StartsWith(const QString &line, QLatin1String prefix)
{
    return line.startsWith(prefix, Qt::CaseInsensitive);
}

// The error told with the field and the value the image wrote for it.
VbError Named(const VbError &error, const QString &field, const QString &value)
{
    return VbError(error.number(),
                   error.description() + QStringLiteral("\nField: \t\t") + field + QStringLiteral("\nValue: \t\t") + value);
}

// A value of the image into its field: an amount exactly as written, a
// number as written. A value the field refuses is told with the field and
// the value.
void SetValue(Recordset &rows, int field, const QString &value)
{
    try {
        rows.setValue(field, FileValue(value, rows.fieldInfo(field).type));
    } catch (const VbError &error) {
        throw Named(error, rows.fieldInfo(field).name, value);
    }
}

// Stores the row; a value a column's own rule refuses (a state's payment
// below zero, 3317, which names the table and column) is told with its
// field and the value as the image wrote it.
void StoreRow(const QString &table, Recordset &rows, const QStringList &values)
{
    try {
        rows.Update();
    } catch (const VbError &error) {
        if (error.number() == JetError::ValidationRule)
            for (int i = 0; i < values.size(); ++i)
                if (error.description().contains(QLatin1Char('\'') + table + QLatin1Char('.') +
                                                 rows.fieldInfo(i).name + QLatin1Char('\'')))
                    throw Named(error, rows.fieldInfo(i).name, values.at(i));
        throw;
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
                        SetValue(*rows, i, values.at(i));
                StoreRow(name, *rows, values);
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
