// Any input imploded in either mode, with any dictionary size, explodes back
// unchanged.
#include "tests/compression/CodecHelpers.h"

#include <cstdint>
#include <cstdlib>

using namespace codec_helpers;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Bytes input(data, data + size);
    const unsigned dictionaries[] = {1024, 2048, 4096};
    unsigned dictionary = dictionaries[size % 3];
    for (unsigned mode : {compression::Binary, compression::Ascii}) {
        unsigned rc = 99;
        Bytes back = explodeBytes(implodeBytes(input, mode, dictionary), &rc);
        // An empty input packs to a 4-byte stream, which reads back as too short.
        bool expected = rc == compression::ExplodeOk || (size == 0 && rc == compression::ExplodeTooShort);
        if (!expected || back != input)
            std::abort();
    }
    return 0;
}
