#pragma once

// Include in a test file that uses DialogScript: an unexpected box, a box
// shown without a script, or an unused answer then fails the running test
// with the box's text instead of aborting the test program.

#include "platform/ui/DialogScript.h"

#include <gtest/gtest.h>

inline const bool dialogScriptFailsTests = [] {
    DialogScript::setFailureHandler(
        [](const QString &message) { ADD_FAILURE() << message.toStdString(); });
    return true;
}();
