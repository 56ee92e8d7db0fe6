#pragma once

// The codec over byte vectors, for tests, fuzz targets and benchmarks.
#include "compression/KitCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace codec_helpers {

using Bytes = std::vector<unsigned char>;

struct MemoryStreams {
    const unsigned char *input = nullptr;
    std::size_t length = 0;
    std::size_t position = 0;
    std::size_t maxRead = ~std::size_t{0};   // to test callbacks that deliver short blocks
    Bytes output;
};

inline unsigned readMemory(char *buffer, unsigned size, void *context) {
    auto *s = static_cast<MemoryStreams *>(context);
    std::size_t n = std::min({std::size_t{size}, s->length - s->position, s->maxRead});
    if (n > 0)
        std::memcpy(buffer, s->input + s->position, n);
    s->position += n;
    return static_cast<unsigned>(n);
}

inline void writeMemory(const char *buffer, unsigned size, void *context) {
    auto *s = static_cast<MemoryStreams *>(context);
    // Same element type on both sides: one block copy, not a byte loop.
    const auto *bytes = reinterpret_cast<const unsigned char *>(buffer);
    s->output.insert(s->output.end(), bytes, bytes + size);
}

inline Bytes toBytes(const std::string &text) { return Bytes(text.begin(), text.end()); }

inline Bytes implodeBytes(const Bytes &data, unsigned mode = compression::Ascii, unsigned dictionary = 4096,
                          unsigned *result = nullptr) {
    MemoryStreams s;
    s.input = data.data();
    s.length = data.size();
    unsigned rc = compression::implode(readMemory, writeMemory, &s, mode, dictionary);
    if (result)
        *result = rc;
    return s.output;
}

inline Bytes explodeBytes(const Bytes &stream, unsigned *result = nullptr,
                          std::size_t maxRead = ~std::size_t{0}) {
    MemoryStreams s;
    s.input = stream.data();
    s.length = stream.size();
    s.maxRead = maxRead;
    unsigned rc = compression::explode(readMemory, writeMemory, &s);
    if (result)
        *result = rc;
    return s.output;
}

// Text shaped like a data image: "/T" table lines, each followed by "/R"
// rows of TAB-separated values (names, amounts, dates, flags, codes and many
// empty fields), CR LF line ends. Same seed, same text.
inline std::string sampleImageText(std::size_t size, unsigned seed = 1) {
    static const char *const names[] = {"Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller",
                                        "Davis", "Rodriguez", "Martinez", "Wilson", "Anderson", "Taylor"};
    static const char *const words[] = {"Wages", "Interest", "Dividends", "Mortgage interest", "Charity",
                                        "Medical", "Property tax", "State refund", "Tuition", "Day care",
                                        "Rent", "Repairs", "First National Bank", "Acme Corporation"};
    std::uint32_t state = seed * 2654435761u + 12345u;
    auto next = [&state](std::uint32_t range) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    };
    std::string text;
    text.reserve(size + 1024);
    while (text.size() < size) {
        text += "/T Form " + std::to_string(100 + next(300)) + "\r\n";
        // Each table has its own column kinds: 0 empty, 1 name, 2 text,
        // 3 amount, 4 date, 5 flag, 6 TSJ code, 7 small number.
        std::uint32_t columns = 8 + next(30);
        std::string kinds;
        for (std::uint32_t c = 0; c < columns; ++c)
            kinds += static_cast<char>(next(3) != 0 ? 0 : 1 + next(7));
        std::uint32_t rows = 1 + next(12);
        for (std::uint32_t r = 0; r < rows; ++r) {
            text += "/R " + std::to_string(r + 1);
            for (char kind : kinds) {
                text += '\t';
                switch (kind) {
                case 1: text += names[next(13)]; break;
                case 2: text += words[next(14)]; break;
                case 3: text += next(2) == 0 ? "0" : std::to_string(next(400) * 25) + (next(3) ? ".00" : "." + std::to_string(10 + next(90))); break;
                case 4: text += std::to_string(1 + next(12)) + '/' + std::to_string(1 + next(28)) + "/2001"; break;
                case 5: text += next(3) ? "False" : "True"; break;
                case 6: text += next(2) ? "T" : (next(2) ? "S" : "J"); break;
                case 7: text += std::to_string(next(10)); break;
                default: break;
                }
            }
            text += "\r\n";
        }
    }
    text.resize(size);
    return text;
}

}   // namespace codec_helpers
