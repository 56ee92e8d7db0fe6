#pragma once

#include "platform/dao/DaoEnums.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

// One table of the master template as its text source declares it.
struct TemplateTable {
    struct Column {
        QString name;
        DataTypeEnum type;
        bool autoNumber = false;
        QString rule = {}; // the validation rule every value must pass (">= 0"), if any
    };
    QString name;
    QList<Column> columns;     // in their contract order
    QList<QStringList> indexes; // the columns of each index, for lookups by them
    QStringList rowColumns;    // the columns the rows give, in the rows' order
    QList<QStringList> rows;   // cells as text; a null QString is Null
};

// A fault in a source, with its file and line.
class TemplateSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the table sources (format: README.md in this folder). Throws
// TemplateSourceError on a fault; a table declared twice is one.
QList<TemplateTable> readTemplateSources(const QStringList &files);
QList<TemplateTable> parseTemplateSource(const QString &text, const QString &fileName);

// The source text of tables (columns, then the rows with a header of the
// row columns), which parseTemplateSource reads back as they are.
QString formatTemplateSource(const QList<TemplateTable> &tables);

// Writes that text into a file, beside its place first and moved over it
// once complete. Throws TemplateSourceError when it cannot.
void writeTemplateSource(const QString &file, const QList<TemplateTable> &tables);
