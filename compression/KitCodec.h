#pragma once

// The implode/explode codec, driven through read and write callbacks.
//
// Stream: byte 0 is the literal mode (0 binary, 1 ASCII), byte 1 the
// dictionary size as bits of the low distance part (4, 5, 6 for 1024, 2048,
// 4096 bytes), then a bit stream of literals and matches ending with the
// match length 519.
namespace compression {

// Fills buffer with at most size bytes; returns the count, 0 at the end.
using ReadCallback = unsigned (*)(char *buffer, unsigned size, void *context);
// Consumes size bytes.
using WriteCallback = void (*)(const char *buffer, unsigned size, void *context);

enum LiteralMode : unsigned { Binary = 0, Ascii = 1 };

enum ImplodeResult : unsigned {
    ImplodeOk = 0,
    ImplodeBadDictionarySize = 1,   // not 1024, 2048 or 4096
    ImplodeBadMode = 2,             // not Binary or Ascii
};

enum ExplodeResult : unsigned {
    ExplodeOk = 0,
    ExplodeBadDictionarySize = 1,
    ExplodeBadMode = 2,
    ExplodeTooShort = 3,   // the first read delivered 4 bytes or fewer
    ExplodeDamaged = 4,    // cut short, or a distance before the start
};

unsigned implode(ReadCallback read, WriteCallback write, void *context,
                 unsigned mode, unsigned dictionarySize);

unsigned explode(ReadCallback read, WriteCallback write, void *context);

}   // namespace compression
