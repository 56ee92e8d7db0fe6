#pragma once

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/EditedOnce.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

// A program folder of its own (database/ with the master template, temp/,
// the compression library beside it), the system temporary folder inside
// it, and a client data store working there. The master template copy gets
// a few tables and rows the tests use. Every message box must be scripted.
class ClientDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        appPath = folder.path();
        QDir().mkpath(TempFolder());
        qputenv("TMPDIR", QFile::encodeName(TempFolder()));
        QFile::link(TestProgramFolder::builtProgramFolder() + QStringLiteral("libpelrik01.so"),
                    appPath + QStringLiteral("libpelrik01.so"));
        AddTestTables();
        if (HasFatalFailure())
            return;
        LibraryState::SetGlobalParameters(appPath, QStringLiteral("Organizer"), false, teamMode);
        store = std::make_unique<CClientData>();
        store->Initialize();
    }

    void TearDown() override
    {
        store.reset();
        qunsetenv("TMPDIR");
    }

    // Form 951, a form of amounts with one group; box values of form 300; a
    // code list. Made once per test program, then copied.
    void AddTestTables()
    {
        ASSERT_TRUE(EditOnce(MasterTemplate(), QStringLiteral("ClientDataTest tables"), [this] {
            ClosedFileMark::SetFileMark(MasterTemplate(), false);
            DBEngine engine;
            auto db = engine.Workspaces(0).OpenDatabase(MasterTemplate(), true, false);
            db->CreateTable(QStringLiteral("Form 951"),
                            {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Entity", dbInteger},
                             {"Proformaed", dbBoolean}, {"TSJ", dbText}, {"Description", dbText},
                             {"Amount", dbCurrency}, {"Flag2", dbBoolean}, {"Sort ID", dbLong, true}});
            db->Execute("INSERT INTO [Form Info] ([Form Number],[Group Name],[Group ID],[Caption]) "
                        "VALUES (951,'Interest',10,'Interest')");
            db->Execute("INSERT INTO [Enum Tables] ([State Code],[Table Name],[Enum Code],[Enum Text]) "
                        "VALUES ('NY','County','1','Albany')");
            db->Close();
        }));
    }

    QString DatabasePath() const { return appPath + QStringLiteral("database/"); }
    QString MasterTemplate() const { return DatabasePath() + QStringLiteral("pelrik01.mst"); }
    QString TempFolder() const { return appPath + QStringLiteral("tmp"); }
    // Every file below the temporary folder, the process's working folder's included.
    QStringList TempFiles() const
    {
        QStringList files;
        QDirIterator it(TempFolder(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next().mid(TempFolder().size() + 1);
        return files;
    }

    void UseTeamMode()
    {
        teamMode = true;
        LibraryState::SetGlobalParameters(appPath, QStringLiteral("Organizer"), false, true);
    }

    // Runs statements on a closed client file (or the master template)
    // through an engine of its own, leaving the file marked as before.
    static void RunOnClosedFile(const QString &file, const QStringList &statements)
    {
        const bool marked = ClosedFileMark::IsMarked(file);
        ClosedFileMark::SetFileMark(file, false);
        {
            DBEngine engine;
            auto db = engine.Workspaces(0).OpenDatabase(file, true, false);
            for (const QString &sql : statements)
                db->Execute(sql);
            db->Close();
        }
        if (marked)
            ClosedFileMark::SetFileMark(file, true);
    }

    // The first column of the first row of a query on the open file.
    Variant QueryValue(const QString &sql) const
    {
        auto rs = store->GetDatabase()->OpenRecordset(sql, dbOpenSnapshot);
        return rs->Eof() ? Variant() : rs->value(0);
    }

    TestProgramFolder folder;
    QString appPath;
    bool teamMode = false;
    DialogScript script;
    std::unique_ptr<CClientData> store;
};
