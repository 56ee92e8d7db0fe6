#pragma once

// The main of a benchmark program that needs a QApplication (fonts,
// widgets): the offscreen platform unless one is set.
//
//     int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }

#include <QApplication>

#include <benchmark/benchmark.h>

inline int runQtBenchmarks(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
