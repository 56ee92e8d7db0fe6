#pragma once

// The accountant's batch run: every file named on the command line (or on
// the lines of a ".rsp" response file, up to the first blank one) is opened
// as a working copy, printed (print) or written as a recall file (process
// mode), and closed. No window; no box waits for a person, none is answered
// with a retry. A file that cannot be opened, printed or written is named on
// the error stream and skipped; the run then ends with status 1. Told to stop
// (SIGTERM, SIGINT, SIGHUP) it closes the file it holds and ends with 128 + the
// signal's number. Input files are only read. A run whose command line
// named file names it ignored (filesIgnored) ends with status 1 too.
namespace BatchRun {

int Run(bool print, bool filesIgnored = false);

} // namespace BatchRun
