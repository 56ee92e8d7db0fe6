// Builds the master template database from its text sources:
//   pelrik01_template_build <output file> <source files...>
// The file is made beside the output and moved over it once complete.
#include "Categories/Database/TemplateSource.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/SqlQuote.h"
#include "platform/dao/Workspace.h"
#include "platform/values/VbError.h"

#include <QFile>

#include <cstdio>

namespace {

// Tables are created in source order, each with its indexes first and its rows after, under one
// transaction committed once the last table is filled. An exception on the way skips Commit.
void build(const QString &output, const QList<TemplateTable> &tables)
{
    DBEngine engine;
    Workspace &workspace = engine.Workspaces(0);
    auto db = workspace.CreateDatabase(output);
    Transaction transaction(workspace);
    for (const TemplateTable &table : tables) {
        QList<FieldSpec> fields;
        for (const TemplateTable::Column &column : table.columns)
            fields.append({column.name, column.type, column.autoNumber, column.rule});
        db->CreateTable(table.name, fields);
        for (int i = 0; i < table.indexes.size(); ++i) {
            QStringList columns;
            for (const QString &column : table.indexes[i])
                columns << SqlQuoteName(column);
            // The index name is the table name and a count from 1, so the second index of a table
            // T is named "T 2". The three-argument arg fills all places in one pass, so a percent
            // sign in a name is not taken for a place marker.
            db->Execute(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                            .arg(SqlQuoteName(QStringLiteral("%1 %2").arg(table.name).arg(i + 1)),
                                 SqlQuoteName(table.name), columns.join(QLatin1Char(','))));
        }
        if (table.rows.isEmpty())
            continue;
        auto rs = db->OpenRecordset(table.name, dbOpenTable);
        for (const QStringList &row : table.rows) {
            rs->AddNew();
            for (int i = 0; i < row.size(); ++i) {
                try {
                    // isNull, not isEmpty, decides here: a null string stores Null, while an empty
                    // but non-null one is stored as empty text.
                    rs->setValue(table.rowColumns[i], row[i].isNull() ? Variant::null() : Variant(row[i]));
                } catch (const VbError &error) {
                    // The error keeps its number and gains the table, column and cell text,
                    // without which a bad value could not be found among the rows.
                    throw VbError(error.number(), QStringLiteral("[%1].[%2] = \"%3\": %4")
                                                      .arg(table.name, table.rowColumns[i], row[i], error.description()));
                }
            }
            rs->Update();
        }
    }
    transaction.Commit();
    db->Close();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output> <sources...>\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    QStringList sources;
    for (int i = 2; i < argc; ++i)
        sources << QString::fromLocal8Bit(argv[i]);
    const QString building = output + QStringLiteral(".building");
    try {
        // All sources are parsed before any file is touched, so a faulty source leaves the
        // existing output as it was.
        const QList<TemplateTable> tables = readTemplateSources(sources);
        // Clears what an interrupted run may have left under the working name.
        QFile::remove(building);
        build(building, tables);
        // QFile::rename refuses to replace an existing file, so the old output has to go first.
        QFile::remove(output);
        if (!QFile::rename(building, output))
            throw TemplateSourceError("cannot move the built template into place");
    } catch (const std::exception &error) {
        QFile::remove(building);
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
