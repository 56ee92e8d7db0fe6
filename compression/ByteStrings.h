#pragma once

#include "compression/pelrik01.h"

#include <cstddef>
#include <cstdint>

namespace compression {

// A byte string of length bytes (copied from data when given), NUL-terminated;
// null when it cannot be allocated or does not fit a 32-bit length.
ByteString makeByteString(const char *data, std::size_t length);

// The string exports: the codec runs twice, first counting the output, then
// filling a byte string of exactly that size.
ByteString implodeString(const void *data, std::int32_t length);
ByteString explodeString(const void *data, std::int32_t length);

}   // namespace compression
