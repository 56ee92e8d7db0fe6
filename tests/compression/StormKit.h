#pragma once

// The implode/explode entry points that libstorm exports without declaring
// them, called over byte vectors. Their work areas hold pointers, so they are
// larger than on a 32-bit build: 64 KiB serves both.
#include "tests/compression/CodecHelpers.h"

extern "C" {
unsigned int implode(unsigned int (*read)(char *buffer, unsigned int *size, void *param),
                     void (*write)(char *buffer, unsigned int *size, void *param),
                     char *work, void *param, unsigned int *type, unsigned int *dictionarySize);
unsigned int explode(unsigned int (*read)(char *buffer, unsigned int *size, void *param),
                     void (*write)(char *buffer, unsigned int *size, void *param),
                     char *work, void *param);
}

namespace storm_kit {

using codec_helpers::Bytes;

inline unsigned int readBlock(char *buffer, unsigned int *size, void *param) {
    return codec_helpers::readMemory(buffer, *size, param);
}

inline void writeBlock(char *buffer, unsigned int *size, void *param) {
    codec_helpers::writeMemory(buffer, *size, param);
}

inline Bytes implodeBytes(const Bytes &data, unsigned mode, unsigned dictionary, unsigned *result = nullptr) {
    std::vector<char> work(64 * 1024);
    codec_helpers::MemoryStreams s;
    s.input = data.data();
    s.length = data.size();
    unsigned rc = ::implode(readBlock, writeBlock, work.data(), &s, &mode, &dictionary);
    if (result)
        *result = rc;
    return s.output;
}

inline Bytes explodeBytes(const Bytes &stream, unsigned *result = nullptr) {
    std::vector<char> work(64 * 1024);
    codec_helpers::MemoryStreams s;
    s.input = stream.data();
    s.length = stream.size();
    unsigned rc = ::explode(readBlock, writeBlock, work.data(), &s);
    if (result)
        *result = rc;
    return s.output;
}

}   // namespace storm_kit
