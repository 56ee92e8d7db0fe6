#pragma once

#include <cstdint>

namespace compression {

inline constexpr unsigned kImageHeaderSize = 128;
inline constexpr unsigned kImplodeDictionary = 4096;   // every stream written uses ASCII mode and this size

// source imploded into destination behind the optional 128-byte header.
std::int32_t implodeImage(const char *source, const char *destination, const unsigned char *header);
// source, after the optional 128-byte header, expanded into destination.
std::int32_t explodeImage(const char *source, const char *destination, unsigned char *header);

}   // namespace compression
