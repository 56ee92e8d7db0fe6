#pragma once

// How many times a case that guards against a race is run again. A case
// that fails every time without its mend fails on its first run, so the
// suite runs each such case twice; the stress suite (scripts/stress-suite,
// which sets PELORY_TEST_TRIALS=all) runs it as often as the case asks, to
// find a fault that shows only now and then.

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>

inline int Trials(int many)
{
    static const bool all = qgetenv("PELORY_TEST_TRIALS") == "all";
    return all ? many : std::min(many, 2);
}
