#include "Categories/shell/startup/StopRequest.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;
struct sigaction g_savedTerm {};
struct sigaction g_savedInt {};

extern "C" void NoteStop(int signal)
{
    g_stopSignal = signal;
}

} // namespace

StopRequest::StopRequest()
{
    g_stopSignal = 0;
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
