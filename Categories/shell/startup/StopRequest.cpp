#include "Categories/shell/startup/StopRequest.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iterator>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;
// The signals that ask a run to stop, and what each did before.
constexpr int StopSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction g_saved[std::size(StopSignals)] {};
int g_wake[2] = {-1, -1};

extern "C" void NoteStop(int signal)
{
    g_stopSignal = signal;
    if (g_wake[1] >= 0) {
        const int saved = errno;
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(g_wake[1], &byte, 1);
        errno = saved;
    }
}

} // namespace

StopRequest::StopRequest()
{
    g_stopSignal = 0;
    if (g_wake[0] < 0 && ::pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        g_wake[0] = g_wake[1] = -1;
    struct sigaction action {};
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(StopSignals); ++i) {
        sigaction(StopSignals[i], nullptr, &g_saved[i]);
        // A run started to outlive its terminal (nohup) keeps doing so.
        if (StopSignals[i] == SIGHUP && g_saved[i].sa_handler == SIG_IGN)
            continue;
        sigaction(StopSignals[i], &action, nullptr);
    }
}

StopRequest::~StopRequest()
{
    for (std::size_t i = 0; i < std::size(StopSignals); ++i)
        sigaction(StopSignals[i], &g_saved[i], nullptr);
}

int StopRequest::Signal()
{
    return g_stopSignal;
}

int StopRequest::WakeDescriptor()
{
    return g_wake[0];
}

void StopRequest::HoldForTest()
{
    const char *pipe = std::getenv("PELORY_TEST_HOLD");
    if (!pipe || !*pipe)
        return;
    // Opened without waiting for a writer; only a named pipe of this user
    // holds the run, and a stop always ends the wait.
    const int held = ::open(pipe, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (held < 0)
        return;
    struct stat status {};
    if (::fstat(held, &status) != 0 || !S_ISFIFO(status.st_mode) || status.st_uid != ::geteuid()) {
        ::close(held);
        return;
    }
    // The pipe's writer letting go (a write or its close) ends the hold.
    pollfd waits[2] = {{held, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
    while (!g_stopSignal) {
        const int ready = ::poll(waits, g_wake[0] >= 0 ? 2 : 1, -1);
        if ((ready < 0 && errno != EINTR) || (ready > 0 && waits[0].revents != 0))
            break;
    }
    ::close(held);
}
