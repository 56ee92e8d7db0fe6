#pragma once

#include <QString>

#include <functional>

class Database;
class ExchangeTextReader;
class Workspace;

// Loads the table sections of a data image text into an open database whose
// tables have the same fields in the same order: every "/R" row of a "/T"
// table becomes a new record, values assigned by position as text (the
// engine converts them; an amount is kept exactly as written or refused,
// FileValue), empty values left at the field's default.
class DataImageReader {
public:
    // workspace is the one the database was opened in: each table loads in
    // one transaction of it. From here text ends lines only at CR LF, so a
    // CR alone stays in its value.
    DataImageReader(Database &database, Workspace &workspace, ExchangeTextReader &text);

    // Told when a table of the image is skipped: the text to show as status.
    std::function<void(const QString &)> onSkippedTable;
    // What the image is, said before a table's error (empty: nothing).
    QString about;

    // line holds a table line on entry ("/T name"). Tables whose name does
    // not begin with "Form " are emptied first; other tables keep their rows.
    // Only client data tables are loaded; a table that is not (a reference
    // or system table) is passed over with its rows. On return line holds the
    // first line read that is not a row line (the last line read at the end
    // of the text). A table that fails is reported and left; its remaining
    // row lines stay unread.
    void LoadTableFromImage(QString &line);
    // True once a table failed: something of the image was not loaded.
    bool Failed() const { return m_failed; }

    // The reading loop from the line in hand to the end of the text: table
    // lines are loaded, other lines skipped. afterTable runs after each
    // table. A table line that is the last line of the text is not loaded.
    void LoadTables(QString &line, const std::function<void()> &afterTable = {});

private:
    void LoadRows(const QString &table, QString &line);
    void SkipRows(QString &line);

    Database &m_database;
    Workspace &m_workspace;
    ExchangeTextReader &m_text;
    bool m_failed = false;
};
