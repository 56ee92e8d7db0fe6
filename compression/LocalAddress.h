#pragma once

#include "compression/pelrik01.h"

namespace compression {

// The first IPv4 address the host name resolves to, as dotted text; null
// when the name cannot be read or resolves to no IPv4 address.
ByteString localAddress();

}   // namespace compression
