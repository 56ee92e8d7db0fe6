#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The fixed prefix codes of the implode stream format.
//
// Each code is canonical (shorter codes first, symbols in order within one
// length), sent most significant bit first with every bit inverted. The bit
// stream is filled from the least significant bit, so the tables below hold
// each code already reversed and inverted: it can be written and looked up
// LSB first as it stands.
namespace compression {

// A compact list of code lengths: each byte holds (count - 1) in its high
// nibble and the length in its low nibble.
template <std::size_t Symbols, unsigned MaxBits>
struct PrefixCode {
    std::array<std::uint8_t, Symbols> bits{};
    std::array<std::uint16_t, Symbols> code{};   // LSB-first bit pattern
    // Decoding: indexed by the next MaxBits bits of the stream; symbol in
    // the low byte, code length in the high byte.
    std::array<std::uint16_t, std::size_t{1} << MaxBits> lookup{};
    bool complete = false;

    static constexpr unsigned maxBits = MaxBits;

    template <std::size_t N>
    constexpr explicit PrefixCode(const std::uint8_t (&compact)[N]) {
        std::size_t symbol = 0;
        for (std::uint8_t entry : compact) {
            unsigned count = (entry >> 4) + 1u;
            for (unsigned i = 0; i < count && symbol < Symbols; ++i)
                bits[symbol++] = entry & 15u;
        }
        std::array<unsigned, 16> countOf{};
        for (std::uint8_t b : bits)
            ++countOf[b];
        std::array<unsigned, 16> next{};
        unsigned canonical = 0;
        for (unsigned len = 1; len < 16; ++len) {
            canonical = (canonical + countOf[len - 1]) << 1;
            next[len] = canonical;
        }
        // The code space is used exactly: every bit pattern decodes.
        std::uint64_t used = 0;
        for (std::uint8_t b : bits)
            used += std::uint64_t{1} << (MaxBits - b);
        complete = symbol == Symbols && used == (std::uint64_t{1} << MaxBits);

        for (std::size_t s = 0; s < Symbols; ++s) {
            unsigned len = bits[s];
            unsigned c = ~next[len]++ & ((1u << len) - 1u);
            unsigned reversed = 0;
            for (unsigned i = 0; i < len; ++i)
                reversed |= ((c >> (len - 1 - i)) & 1u) << i;
            code[s] = static_cast<std::uint16_t>(reversed);
            for (unsigned index = reversed; index < lookup.size(); index += 1u << len)
                lookup[index] = static_cast<std::uint16_t>(s | (len << 8));
        }
    }
};

namespace codes {

inline constexpr std::uint8_t literalLengths[] = {
    11, 124, 8, 7, 28, 7, 188, 13, 76, 4, 10, 8, 12, 10, 12, 10, 8, 23, 8,
    9, 7, 6, 7, 8, 7, 6, 55, 8, 23, 24, 12, 11, 7, 9, 11, 12, 6, 7, 22, 5,
    7, 24, 6, 11, 9, 6, 7, 22, 7, 11, 38, 7, 9, 8, 25, 11, 8, 11, 9, 12,
    8, 12, 5, 38, 5, 38, 5, 11, 7, 5, 6, 21, 6, 10, 53, 8, 7, 24, 10, 27,
    44, 253, 253, 253, 252, 252, 252, 13, 12, 45, 12, 45, 12, 61, 12, 45,
    44, 173};
inline constexpr std::uint8_t lengthLengths[] = {2, 35, 36, 53, 38, 23};
inline constexpr std::uint8_t distanceLengths[] = {2, 20, 53, 230, 247, 151, 248};

// ASCII-mode literals (byte value = symbol).
inline constexpr PrefixCode<256, 13> literal{literalLengths};
// Match lengths: symbol -> base length and extra bits after the code.
inline constexpr PrefixCode<16, 7> length{lengthLengths};
// High six bits of (distance - 1).
inline constexpr PrefixCode<64, 8> distance{distanceLengths};

static_assert(literal.complete && length.complete && distance.complete);

inline constexpr std::uint16_t lengthBase[16] = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
inline constexpr std::uint8_t lengthExtra[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

inline constexpr unsigned minMatch = 2;
inline constexpr unsigned maxMatch = 518;
inline constexpr unsigned endOfStream = 519;   // the length that ends a stream

}   // namespace codes
}   // namespace compression
