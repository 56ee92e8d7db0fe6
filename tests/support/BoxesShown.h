#pragma once

#include "platform/ui/DialogScript.h"

#include <QStringList>

#include <functional>

// The texts of the message boxes shown while `act` runs (a key pressed, a
// button clicked) and told once it has returned (TellLater), the first
// `answers` of them answered OK; a box beyond those fails the running test
// (DialogScriptGTest.h).
inline QStringList BoxesShownBy(DialogScript &script, int answers, const std::function<void()> &act)
{
    for (int i = 0; i < answers; ++i)
        script.answer(vbOK);
    const qsizetype before = script.shown().size();
    act();
    TellWaiting();
    QStringList texts;
    for (qsizetype i = before; i < script.shown().size(); ++i)
        texts << script.shown().at(i).text;
    return texts;
}
