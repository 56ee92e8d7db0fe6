#pragma once

#include <QObject>

#include <functional>

// The boxes of a start, when the system tells it to stop (SIGTERM, SIGINT,
// SIGHUP): the box that stands gives way, and it and every box after it
// write their text to the error stream, as an unattended run's boxes do.
namespace StoppableBoxes {

// No box waits for a person any more, and the open dialog gives way
// (closed as by Escape). True when one stood.
bool GiveWay();

// Calls onStop, once, when a stop is asked while owner lives (from an event
// loop: the main one or a box's).
void WatchForStop(QObject *owner, const std::function<void()> &onStop);

// Runs show, which shows a start's boxes, with a stop making them give
// way. 0 when no stop was asked; else the stop is said and the status is
// 128 + the signal.
int Show(const std::function<void()> &show);

} // namespace StoppableBoxes
