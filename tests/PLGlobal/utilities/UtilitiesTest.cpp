/*
 * Starts Utilities without a window in a temporary application folder, then checks the store it
 * creates and the backup functions reached through InvokeFunction. SetGlobalParameters comes
 * before InitializeObjects, since the store takes its database path from the folder given there.
 */
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Database.h"
#include "tests/support/DialogScriptGTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class UtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        appPath = root.path() + "/";
        QDir().mkpath(appPath + "database");
        QDir().mkpath(appPath + "temp");
        qputenv("TMPDIR", QFile::encodeName(root.path()));
        // The store's database file comes from the folder named by PELORY_BIN_DIR. If the copy
        // fails, the fatal assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("PELORY_BIN_DIR") + "/database/pelrik01.mst",
                                appPath + "database/pelrik01.mst"));
    }
    QTemporaryDir root;
    QString appPath;
    DialogScript script;
};

TEST_F(UtilitiesTest, WindowlessStartCreatesOnlyTheStore)
{
    Utilities utilities;
    utilities.SetGlobalParameters(appPath, "Organizer", true, false);
    EXPECT_EQ(LibraryState::AppTitle(), "Organizer");
    utilities.InitializeObjects(nullptr, nullptr);
    ASSERT_NE(utilities.ClientData(), nullptr);
    // The root and LibraryState hold the same store, and Terminate has to clear both pointers.
    EXPECT_EQ(LibraryState::ClientData(), utilities.ClientData());
    EXPECT_FALSE(utilities.ClientData()->KivBrandel); // not passed on in batch modes
    EXPECT_EQ(utilities.ClientData()->DatabasePath(), appPath + "database/");
    utilities.Terminate();
    EXPECT_EQ(utilities.ClientData(), nullptr);
    EXPECT_EQ(LibraryState::ClientData(), nullptr);
}

TEST_F(UtilitiesTest, BackupDatabaseFunctions)
{
    Utilities utilities;
    utilities.SetGlobalParameters(appPath, "Organizer", false, false);
    utilities.InitializeObjects(nullptr, nullptr);
    CClientData &store = *utilities.ClientData();
    store.FileNew();
    const QString file = store.FileName();
    // "saved" is in the file when it closes, and "changed" is set only after reopening. Reading
    // "saved" through the returned database therefore proves that it is the backup and not the
    // working data.
    store.SetMiscEntry("State", Variant("saved"));
    store.FileClose(true);
    ASSERT_TRUE(store.FileOpen(file));
    store.SetMiscEntry("State", Variant("changed"));

    InvokeResult opened = utilities.InvokeFunction("openBACKUPdatabase");
    ASSERT_TRUE(opened.DatabaseObject);
    auto rs = opened.DatabaseObject->OpenRecordset("SELECT [Value] FROM [Miscellaneous]", dbOpenSnapshot);
    EXPECT_EQ(rs->value(0), Variant("saved"));
    rs->Close();
    opened.DatabaseObject->Close();
    EXPECT_TRUE(utilities.InvokeFunction("SecureBackupDatabase").Value.isEmpty());
    // The working file carries the closed-file mark while the store is still open; FileClose comes
    // only at the end.
    EXPECT_TRUE(ClosedFileMark::IsMarked(store.WorkingFileName()));
    EXPECT_TRUE(utilities.InvokeFunction("NoSuchFunction").Value.isEmpty());
    store.FileClose(false);
}
