// The main of a GUI test program: a QApplication on the offscreen platform.

#include "tests/support/EditorWarnings.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Test discovery runs the program without the test environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    EditorWarnings::FailTests();
    return RUN_ALL_TESTS();
}
