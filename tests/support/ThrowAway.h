#pragma once

// Leaving a window by Cancel (or Esc, or its close button) as a client who
// means it: where the window asks before throwing away what was changed
// ("Discard the changes to ...?"), the answer is Yes. Any other box goes to
// the script in force.

#include "platform/ui/DialogScript.h"

#include <functional>

inline void ThrowingAway(const std::function<void()> &leave)
{
    DialogScript script;
    script.answerIfAsked(vbYes, QStringLiteral("Discard the changes to "));
    leave();
}
