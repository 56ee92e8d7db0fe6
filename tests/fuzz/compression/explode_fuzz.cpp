// Explode on arbitrary input: no crash, no hang, a known result code.
#include "tests/compression/CodecHelpers.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    unsigned rc = 99;
    codec_helpers::explodeBytes(codec_helpers::Bytes(data, data + size), &rc);
    if (rc > compression::ExplodeDamaged)
        std::abort();
    return 0;
}
