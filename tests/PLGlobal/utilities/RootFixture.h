#pragma once

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/utilities/FormsCollection.h"
#include "PLGlobal/utilities/Utilities.h"
#include "tests/PLGlobal/utilities/StandInMainWindow.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/TestProgramFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

// The root object started as the main program starts it, with a stand-in
// main window and forms collection, in a program folder of its own. Every
// message box must be scripted.
class RootTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        qputenv("TMPDIR", QFile::encodeName(folder.tempPath()));
        QFile::link(TestProgramFolder::builtProgramFolder() + QStringLiteral("libpelrik01.so"),
                    folder.path() + QStringLiteral("libpelrik01.so"));
        utilities = std::make_unique<Utilities>();
        utilities->SetGlobalParameters(folder.path(), QStringLiteral("Organizer"), false, false);
        utilities->InitializeObjects(&mainWindow, &forms);
    }

    void TearDown() override
    {
        utilities.reset();
        qunsetenv("TMPDIR");
    }

    // A new client file, open.
    CClientData &OpenNewFile()
    {
        CClientData &store = *utilities->ClientData();
        store.FileNew();
        return store;
    }

    TestProgramFolder folder;
    DialogScript script;
    StandInMainWindow mainWindow;
    FormsCollection forms;
    std::unique_ptr<Utilities> utilities;
};
