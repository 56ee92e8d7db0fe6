#pragma once

// A run told to stop (SIGTERM, SIGINT, SIGHUP, as a caller's time-out, a
// closed terminal or a session that logs out sends) finishes the step it is
// in, closes what it opened and ends. While a StopRequest lives the three
// signals only note the request; a SIGHUP ignored from the start (nohup)
// stays ignored.
class StopRequest {
public:
    StopRequest();
    ~StopRequest();
    StopRequest(const StopRequest &) = delete;
    StopRequest &operator=(const StopRequest &) = delete;

    // The signal that asked to stop, 0 while none did.
    static int Signal();
    // Becomes readable when a stop is asked, so that an event loop can
    // watch it; -1 when it could not be made.
    static int WakeDescriptor();

    // A test's hold on a run at a chosen point: where PELORY_TEST_HOLD names
    // a named pipe of the run's own user (not a link to one), the run waits
    // there until it is told to stop or a writer of the pipe lets go
    // (writes, or closes its end). Anything else, or no variable, does not
    // hold the run.
    static void HoldForTest();
};
