#pragma once

#include <QString>
#include <QStringList>

// Jet's SQL dialect, as callers write it, turned into SQLite's, in one place:
// "DELETE * FROM", "&" (Null as empty), True/False/Yes/No, #m/d/yyyy# dates,
// double-quoted text, DISTINCTROW, [bracketed names], "/" as a real division,
// Mod, and the Jet functions (Left, Mid, Val, IsNull, CVDate, Format, IIf, ...)
// as the jet_ functions of JetFunctions. "Like" keeps its text: the
// connection's like() implements Jet's wildcards. A comparison with a
// computed operand compares without case, as text columns do.
namespace JetSql {

struct Statement {
    QString sql;             // SQLite text
    bool select = false;     // a SELECT statement
    bool plainSelect = false; // one SELECT over tables: no DISTINCT, GROUP BY, compound or subquery in FROM
    QStringList tables;      // tables named by the top-level FROM clause, in order (an append's first)
    int selectListAt = -1;   // offset in sql where the select list begins

    // An append without a field list ("INSERT INTO [T] SELECT ..."): Jet
    // fills the target's fields by the selected names, not by position.
    QString appendTable;      // the target table; empty for any other statement
    QStringList appendFields; // the selected names; "*" or "table.*" for a star
    int appendListAt = -1;    // offset in sql where the field list goes
};

// A whole statement. A single-table SELECT without ORDER BY gets "ORDER BY rowid",
// so rows come in stored order.
Statement translate(const QString &jet);

// A condition or expression (FindFirst criteria), without statement analysis.
QString translateExpression(const QString &jet);

} // namespace JetSql
