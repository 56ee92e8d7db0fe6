#pragma once

#include "platform/values/Currency.h"

#include <QString>

// A graph request built by a form's ShowGraph and carried out by the
// library's graph window: set the titles and type, add the slices or bars,
// display. Each member passes its arguments to the root object by function
// name; without a root object nothing happens.
class CGraphs {
public:
    // 0 a pie of shares, 1 a two-year comparison.
    void SetGraphType(qint32 type);
    void SetTitle(const QString &title);
    void SetBottomTitle(const QString &title);
    void SetBottomNote(const QString &note);
    void Add(const QString &legend, Currency amount);
    void Display();
};

namespace Shell {
// The graph request of the main program.
CGraphs &gGraphs();
} // namespace Shell
