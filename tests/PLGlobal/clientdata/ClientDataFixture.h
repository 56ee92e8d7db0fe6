#pragma once

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/utilities/LibraryState.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "tests/support/DialogScriptGTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A program folder of its own (database/ with the master template, temp/),
// the system temporary folder and the settings folder inside it, and a
// client data store working there. Every message box must be scripted.
class ClientDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        appPath = root.path() + QStringLiteral("/program/");
        QDir().mkpath(appPath + QStringLiteral("database"));
        QDir().mkpath(appPath + QStringLiteral("temp"));
        QDir().mkpath(root.path() + QStringLiteral("/tmp"));
        QDir().mkpath(root.path() + QStringLiteral("/config"));
        qputenv("TMPDIR", QFile::encodeName(root.path() + QStringLiteral("/tmp")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.path() + QStringLiteral("/config")));
        const QString master = qEnvironmentVariable("PELORY_BIN_DIR") + QStringLiteral("/database/pelrik01.mst");
        ASSERT_TRUE(QFile::copy(master, MasterTemplate())) << master.toStdString();
        LibraryState::SetGlobalParameters(appPath, QStringLiteral("Organizer"), false, teamMode);
        store = std::make_unique<CClientData>();
        store->Initialize();
    }

    void TearDown() override
    {
        store.reset();
        qunsetenv("TMPDIR");
    }

    QString DatabasePath() const { return appPath + QStringLiteral("database/"); }
    QString MasterTemplate() const { return DatabasePath() + QStringLiteral("pelrik01.mst"); }
    QString TempFolder() const { return root.path() + QStringLiteral("/tmp"); }
    QStringList TempFiles() const { return QDir(TempFolder()).entryList(QDir::Files); }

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

    static QByteArray Bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir root;
    QString appPath;
    bool teamMode = false;
    DialogScript script;
    std::unique_ptr<CClientData> store;
};
