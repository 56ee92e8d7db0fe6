#pragma once

#include "KivControls/PicCommand.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/utilities/Utilities.h"
#include "Categories/protocol/ShellState.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"

// A client file with the library's objects a declared form reaches (the
// global objects, the library's client data) and a detail button to open
// forms from, for the engine's tests of forms declared by the test itself.
class DetailFormFixture : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        if (HasFatalFailure())
            return;
        Shell::SetGlobalObjects(&utilities, store.get());
        LibraryState::SetClientData(store.get());
    }

    void TearDown() override
    {
        LibraryState::SetClientData(nullptr);
        Shell::SetGlobalObjects(nullptr, nullptr);
        StoreTest::TearDown();
    }

    Utilities utilities;
    PicCommand button;
};
