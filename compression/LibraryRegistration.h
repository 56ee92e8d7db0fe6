#pragma once

#include <cstdint>

namespace compression {

// Loads the library at path, calls its entry (a function without arguments
// returning a COM result) and unloads it; E_FAIL when the library cannot be
// loaded or has no such entry.
std::int32_t callRegistrationEntry(const char *path, const char *entry);

}   // namespace compression
