#pragma once

#include <QString>

class Database;

// Writes a client database as the text of a data image: per client data
// table with rows, a table line "/T name" and one row line "/R v1<TAB>v2..."
// per row, values in field order (see ImageTables and ImageValueCodec).
// The database is only read.
class DataImageWriter {
public:
    explicit DataImageWriter(Database &database) : m_database(database) {}

    // Writes the text into textFileName, emptying it first. Throws VbError
    // on any failure (a table that cannot be read, a file error such as a
    // full disk); the file is then left as far as it got.
    void WriteText(const QString &textFileName);

private:
    Database &m_database;
};
