/*
 * Runs one named, argument-less function out of a shared library opened just for that call.
 */
#include "compression/LibraryRegistration.h"

#include "compression/pelrik01.h"

#include <dlfcn.h>

namespace compression {

std::int32_t callRegistrationEntry(const char *path, const char *entry) {
    // No path would load the calling program itself.
    if (!path || !*path)
        return PELRIK01_E_FAIL;
    // RTLD_NOW binds functions at load, so an unresolved one fails here and not midway through the
    // entry.
    void *library = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return PELRIK01_E_FAIL;
    std::int32_t result = PELRIK01_E_FAIL;
    if (void *symbol = ::dlsym(library, entry))
        result = reinterpret_cast<std::int32_t (*)()>(symbol)();
    ::dlclose(library);
    return result;
}

}   // namespace compression
