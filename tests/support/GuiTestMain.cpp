// The main of a GUI test program: a QApplication on the offscreen platform,
// or on an X display, with a window manager when one is asked for.

#include "tests/support/WindowManager.h"

#include "tests/support/EditorWarnings.h"
#include "platform/ui/EventBoundary.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Test discovery runs the program without the test environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    EventBoundary::Application app(argc, argv);
    const WindowManager manager;
    if (!manager.failure().isEmpty()) {
        qCritical("%s", qPrintable(manager.failure()));
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    EditorWarnings::FailTests();
    return RUN_ALL_TESTS();
}
