#pragma once

// The main function of a test program that needs a QApplication: the
// offscreen platform unless one is set (test discovery runs the program
// without the test environment), and the settings folder (XDG_CONFIG_HOME,
// the home of INI files and registry hives) in a temporary folder that child
// processes inherit; a window manager when one is asked for (WindowManager).
//
//     int main(int argc, char **argv) { return runQtTests(argc, argv); }

#include "tests/support/EditorWarnings.h"
#include "platform/ui/EventBoundary.h"
#include "tests/support/WindowManager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

inline int runQtTests(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    EventBoundary::Application app(argc, argv);
    const WindowManager manager;
    if (!manager.failure().isEmpty()) {
        qCritical("%s", qPrintable(manager.failure()));
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    EditorWarnings::FailTests();
    return RUN_ALL_TESTS();
}
