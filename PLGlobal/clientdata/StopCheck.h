#pragma once

// What a run without a person (a batch run) asks between the steps of a
// long job, a print-out's pages and a recall file's sections alike, whether
// it was told to stop (a signal). None set: nothing but a person's Cancel
// stops a job.
namespace StopCheck {

void Set(bool (*stopAsked)());
bool Asked();

} // namespace StopCheck
