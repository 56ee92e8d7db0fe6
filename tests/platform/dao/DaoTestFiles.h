#pragma once

#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/values/VbError.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include "tests/support/QStringPrinter.h"


inline void PrintTo(const Variant &value, std::ostream *out)
{
    *out << "Variant(type " << int(value.type()) << ": ";
    try {
        *out << value.toString().toStdString();
    } catch (const VbError &) {
    }
    *out << ")";
}

// A temporary folder and an engine of the test's own; the folder is the
// system temporary folder while the test runs.
class DaoTest : public ::testing::Test {
protected:
    DaoTest() : m_savedTemp(qgetenv("TMPDIR")), m_hadTemp(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", m_dir.path().toLocal8Bit());
    }
    ~DaoTest() override
    {
        if (m_hadTemp)
            qputenv("TMPDIR", m_savedTemp);
        else
            qunsetenv("TMPDIR");
    }

    QString path(const QString &name = QStringLiteral("test.db")) const { return m_dir.filePath(name); }
    Workspace &workspace() { return m_engine.Workspaces(0); }

    // A new database with table [People]: Name, Age (Long), Paid (Currency),
    // Born (Date), Member (Yes/No), Notes (Memo).
    std::shared_ptr<Database> peopleDatabase(const QString &name = QStringLiteral("test.db"))
    {
        auto db = workspace().CreateDatabase(path(name));
        db->CreateTable(QStringLiteral("People"), {{QStringLiteral("Name"), dbText},
                                                   {QStringLiteral("Age"), dbLong},
                                                   {QStringLiteral("Paid"), dbCurrency},
                                                   {QStringLiteral("Born"), dbDate},
                                                   {QStringLiteral("Member"), dbBoolean},
                                                   {QStringLiteral("Notes"), dbMemo}});
        return db;
    }

    static void addPerson(Database &db, const QString &name, int age)
    {
        db.Execute(QStringLiteral("INSERT INTO [People] ([Name], [Age]) VALUES (?, ?)"), {Variant(name), Variant(age)});
    }

    QTemporaryDir m_dir;
    QByteArray m_savedTemp;
    bool m_hadTemp;
    DBEngine m_engine;
};

// The engine error number that the call raises, or 0.
inline int jetErrorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const VbError &error) {
        return error.number();
    }
    return 0;
}
