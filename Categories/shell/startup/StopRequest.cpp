#include "Categories/shell/startup/StopRequest.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;
struct sigaction g_savedTerm {};
struct sigaction g_savedInt {};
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
    sigaction(SIGTERM, &action, &g_savedTerm);
    sigaction(SIGINT, &action, &g_savedInt);
}

StopRequest::~StopRequest()
{
    sigaction(SIGTERM, &g_savedTerm, nullptr);
    sigaction(SIGINT, &g_savedInt, nullptr);
}

int StopRequest::Signal()
{
    return g_stopSignal;
}

int StopRequest::WakeDescriptor()
{
    return g_wake[0];
}
