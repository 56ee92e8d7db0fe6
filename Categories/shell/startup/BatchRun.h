#pragma once

// The accountant's batch run: every file named on the command line (or on
// the lines of a ".rsp" response file, up to the first empty one) is opened
// as a working copy, printed (print) or written as a recall file (process
// mode), and closed. No window; no box waits for a person. A file that
// cannot be opened or processed is reported and skipped, and the run then
// ends with a non-zero status.
namespace BatchRun {

int Run(bool print);

} // namespace BatchRun
