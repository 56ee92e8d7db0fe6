/*
 * Keeps one process-wide function pointer, null until set, and calls it on request.
 */
#include "PLGlobal/clientdata/StopCheck.h"

namespace {

bool (*gStopAsked)() = nullptr;

} // namespace

namespace StopCheck {

void Set(bool (*stopAsked)())
{
    gStopAsked = stopAsked;
}

bool Asked()
{
    return gStopAsked && gStopAsked();
}

} // namespace StopCheck
