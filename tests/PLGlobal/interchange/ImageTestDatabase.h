/*
 * Builds a small client database through the data engine, fills it with sample rows and reads
 * tables back as lists of values. Create makes the tables and the few rows a new client starts
 * with; FillClient, called on such a database, adds a whole client and sends its persons through
 * AddPerson. Both write inside a transaction on the engine's default workspace, the one the
 * database is created in. Rows then turns a table into plain lists that two databases can be
 * compared by, and PrintTo makes the values readable when such a comparison fails.
 */
#pragma once

// Small client databases for the image tests: the tables an image carries
// (with every column type), a reference table and a system table.

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/values/Variant.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Found by GoogleTest through argument-dependent lookup, so it has to stay outside the namespace
// below, beside Variant. The type number comes first because two values with the same text can
// still differ in type.
inline void PrintTo(const Variant &value, std::ostream *out)
{
    *out << "Variant(" << int(value.type()) << ": ";
    // A value that has no text makes toString throw; the error is swallowed so that printing a
    // failed check still gives the type and the closing bracket.
    try {
        *out << value.toString().toStdString();
    } catch (const VbError &) {
    }
    *out << ")";
}

namespace ImageTestDatabase {

inline Workspace &DefaultWorkspace() { return DBEngine::Default().Workspaces(0); }

// The layout of a client database as the tests use it.
inline std::shared_ptr<Database> Create(const QString &path)
{
    auto db = DefaultWorkspace().CreateDatabase(path);
    Transaction transaction(DefaultWorkspace());
    db->CreateTable("General", {{"Client ID", dbText}, {"Office Group ID", dbText}});
    db->CreateTable("Firm Info", {{"Name 1", dbText}, {"Code", dbText}});
    db->CreateTable("Client Addr Info", {{"Address", dbText}, {"City", dbText}});
    db->CreateTable("Questions", {{"Category", dbText}, {"Answer", dbText}});
    db->CreateTable("Form 101", {{"Group ID", dbLong},      {"Group Name", dbText}, {"First Name", dbText},
                                 {"Last Name", dbText},     {"SSN", dbText},        {"Birth Date", dbDate},
                                 {"Deceased", dbBoolean},   {"Wages", dbCurrency},  {"Rate", dbDouble},
                                 {"Age", dbInteger},        {"Notes", dbMemo}});
    db->CreateTable("Notes", {{"Category #", dbLong}, {"Note", dbMemo}});
    db->CreateTable("Options", {{"PL Version", dbText}, {"File Date Time", dbText}});
    db->CreateTable("Form Info", {{"Form Number", dbLong}, {"Group Name", dbText}});
    db->CreateTable("MSysStoredQueries", {{"Name", dbText}, {"SQL", dbMemo}});
    // These two rows are in tables that are not client data: one in a reference table, one in a
    // system table.
    db->Execute("INSERT INTO [Form Info] ([Form Number], [Group Name]) VALUES (101, 'Taxpayer')");
    db->Execute("INSERT INTO [MSysStoredQueries] ([Name], [SQL]) VALUES ('q', 'SELECT 1')");
    // A new client has this one answer; FillClient deletes it before it adds its own.
    db->Execute("INSERT INTO [Questions] ([Category], [Answer]) VALUES ('Template', 'N')");
    transaction.Commit();
    return db;
}

// Values are bound by position, so the list needs exactly eleven, in the order of the columns
// named here. Bound text needs no doubled apostrophes, unlike the literal 'O''Neil & Sons' in
// FillClient.
inline void AddPerson(Database &db, const QList<Variant> &values)
{
    db.Execute("INSERT INTO [Form 101] ([Group ID], [Group Name], [First Name], [Last Name], [SSN], "
               "[Birth Date], [Deceased], [Wages], [Rate], [Age], [Notes]) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               values);
}

// A client: taxpayer, spouse and two dependents with every column type,
// texts with apostrophes, TABs and every kind of line break, and Nulls.
inline void FillClient(Database &db)
{
    Transaction transaction(DefaultWorkspace());
    db.Execute("INSERT INTO [General] ([Client ID], [Office Group ID]) VALUES ('C-17', 'North')");
    db.Execute("INSERT INTO [Firm Info] ([Name 1], [Code]) VALUES ('O''Neil & Sons', '12345')");
    // City is not named, so the row also covers a column that was never given a value.
    db.Execute("INSERT INTO [Client Addr Info] ([Address]) VALUES ('12 Elm St.')");
    db.Execute("DELETE * FROM [Questions]");
    db.Execute("INSERT INTO [Questions] ([Category], [Answer]) VALUES ('Personal', 'Y')");
    AddPerson(db, {1, "Taxpayer", "Pat", "O'Brien", "123-45-6789", CDate(Variant("4/1/1950")), false,
                   CCur(Variant("85000.25")), 0.0625, 51, "Line one\r\nline two\twith tab"});
    AddPerson(db, {2, "Spouse", "Lee", "O'Brien", "987-65-4321", CDate(Variant("12/31/1952 6:30:15 PM")),
                   true, CCur(Variant("-0.5")), 1e-7, Variant::null(), "lone\rcr and lone\nlf"});
    // Both dependents have group 3, so the Group ID alone does not tell rows apart.
    AddPerson(db, {3, "Dependents", "Kim", "O'Brien", Variant::null(), CDate(Variant("2/29/2000")),
                   false, Variant::null(), Variant::null(), 1, Variant::null()});
    // The wages are the largest whole amount a Currency holds; its limit is 922337203685477.5807.
    AddPerson(db, {3, "Dependents", "Al \"Jr\"", Variant::null(), Variant::null(), Variant::null(),
                   false, CCur(Variant("922337203685477")), 123456789.125, -3, QString::fromUtf8("\u00e9t\u00e9 \u20ac")});
    db.Execute("INSERT INTO [Options] ([PL Version], [File Date Time]) VALUES ('1.001', '07/04/01')");
    transaction.Commit();
}

// Every row of a table in stored order.
inline QList<QList<Variant>> Rows(Database &db, const QString &table)
{
    // Values stand in field order, Nulls included, and an empty table gives an empty list. Nothing
    // sorts the rows, so a comparison also checks the order in which they were stored.
    QList<QList<Variant>> rows;
    auto rs = db.OpenRecordset(table, dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        QList<Variant> row;
        for (int i = 0; i < rs->FieldCount(); ++i)
            row << rs->value(i);
        rows << row;
    }
    return rows;
}

} // namespace ImageTestDatabase
