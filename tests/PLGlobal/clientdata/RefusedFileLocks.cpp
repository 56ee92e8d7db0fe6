#include "tests/PLGlobal/clientdata/RefusedFileLocks.h"

#include <atomic>
#include <cerrno>

#include <dlfcn.h>

namespace {

std::atomic<bool> g_refused{false};

} // namespace

RefusedFileLocks::RefusedFileLocks()
{
    g_refused = true;
}

RefusedFileLocks::~RefusedFileLocks()
{
    g_refused = false;
}

// Takes the place of the C library's flock for the libraries of this test
// program; passes calls on unless refused.
extern "C" int flock(int fd, int operation)
{
    static const auto next = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
    if (g_refused) {
        errno = ENOLCK;
        return -1;
    }
    return next(fd, operation);
}
