#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A condition read once: its parts joined by AND (outside brackets and
// quotes), each a comparison of a column with a value where it is one.
struct SqlCondition {
    struct Part {
        QString text;         // as written
        QString field, value; // "[field] = value" (the value as written); empty for another part
        std::vector<Part> anyOf; // its parts joined by OR, each read as a part (none: it joins none)
        // It names a value the opener hands its form ("{Entity}", "%1", "{[Sale Number]}").
        bool opener = false;

        // The quoted text it compares `column` with; empty when it is no such comparison.
        QString Text(const QString &column) const;
        // The field it compares with the opener's item ("[Entity] = {Entity}", "[Parent Entity] = %1",
        // "[Like Sale No] = {[Sale Number]}"), and the field of the opener's row named (empty: its entity).
        bool ComparesItem(QString *openerField) const;
    };
    QList<Part> parts;

    static SqlCondition Parse(const QString &text);
    // The field of the first part comparing one with the opener's item (Part::ComparesItem); empty when none does.
    QString ItemField(QString *openerField = nullptr) const;
    // The parts that name no opener's value, joined by AND.
    QString WithoutOpenerValues() const;
};

// A record source as the forms declare it, and as the print-out's criteria
// select rows: "SELECT <columns> FROM [<table>]" (with "AS <alias>" in
// a subquery that compares its rows with the outer one's), an optional
// "INNER JOIN [<table>] ON <column> = <column>", "WHERE <where>" and
// "ORDER BY <order>"; or a table's name alone. Read and written here only.
struct RecordSource {
    // A column of the join: its table and field, and its text as written
    // ("[K-1 Data].Entity").
    struct Column {
        QString table, field, text;
    };
    struct Join {
        QString table;
        Column left, right;
    };

    QString columns; // empty: the source is a table's name
    QString table, alias;
    std::optional<Join> join;
    QString where, orderBy;

    static RecordSource Parse(const QString &text);
    // A source of the rows of `table` where `where` holds (none: all).
    static RecordSource Rows(const QString &columns, const QString &table, const QString &where = QString())
    {
        return {.columns = columns, .table = table, .alias = {}, .join = {}, .where = where, .orderBy = {}};
    }

    QString Text() const;
    // "EXISTS (...)": a condition that the source has a row.
    QString Exists() const { return QStringLiteral("EXISTS (%1)").arg(Text()); }
    // A condition that `table` has a row where `where` holds.
    static QString AnyRow(const QString &table, const QString &where) { return Rows(QStringLiteral("*"), table, where).Exists(); }
    // "[field] IN (...)": a condition that the source has a row of that value.
    QString Holds(const QString &field) const { return QStringLiteral("[%1] IN (%2)").arg(field, Text()); }
    // "<column> = (...)": a condition that a column equals the source's one value.
    QString IsValueOf(const QString &column) const { return QStringLiteral("%1 = (%2)").arg(column, Text()); }
};

// A declared record source read once: its parts, and its condition's.
struct DeclaredSource {
    RecordSource source;
    SqlCondition where;

    static DeclaredSource Read(const QString &text);
    // Whether the print-out can read it as it stands: its condition names no value an opener hands its form.
    bool Readable() const;
};
