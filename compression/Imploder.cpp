#include "compression/CodeTables.h"
#include "compression/KitCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace compression {
namespace {

using namespace codes;

// A match token as bits: flag 1, length code and extra bits, distance code
// and low distance bits.
struct LengthCode {
    std::array<std::uint32_t, endOfStream + 1> value{};   // flag included
    std::array<std::uint8_t, endOfStream + 1> bits{};
};

constexpr LengthCode buildLengthCode() {
    LengthCode table;
    for (unsigned symbol = 0; symbol < 16; ++symbol) {
        unsigned extraCount = 1u << lengthExtra[symbol];
        for (unsigned extra = 0; extra < extraCount; ++extra) {
            unsigned len = lengthBase[symbol] + extra;
            table.value[len] = 1u | (length.code[symbol] << 1) | (extra << (1 + length.bits[symbol]));
            table.bits[len] = static_cast<std::uint8_t>(1 + length.bits[symbol] + lengthExtra[symbol]);
        }
    }
    return table;
}

constexpr LengthCode lengthCode = buildLengthCode();

constexpr int kHashBits = 15;
constexpr int kNil = -1;
constexpr int kBufferSize = 1 << 17;
constexpr int kLookahead = static_cast<int>(maxMatch) + 1;   // kept ahead of the position unless at the end
constexpr unsigned kOutputFlush = 16384;
constexpr int kMaxChain = 48;        // candidates looked at per position
constexpr int kGoodLength = 24;      // a match this long quarters the search at the next position
constexpr int kNiceLength = 96;      // a match this long ends the search
constexpr int kTakeAtOnce = 48;      // a match this long is taken without looking one byte ahead

// Greedy parsing with one byte of lookahead over hash chains of three-byte
// prefixes, plus the nearest two-byte match (distances up to 256). Matches
// are compared by the bits they save over literals, which the fixed codes
// make exact.
class Imploder {
public:
    Imploder(ReadCallback read, WriteCallback write, void *context, unsigned mode, unsigned dictionaryBits)
        : m_read(read), m_write(write), m_context(context), m_mode(mode), m_dictionaryBits(dictionaryBits),
          m_window(1 << (dictionaryBits + 6)), m_buffer(kBufferSize + 8), m_literalSum(kBufferSize + 1),
          m_head3(std::size_t{1} << kHashBits, kNil), m_head2(std::size_t{1} << 16, kNil),
          m_previous(static_cast<std::size_t>(m_window) * 2, kNil), m_output(kOutputFlush + 16) {
        for (unsigned b = 0; b < 256; ++b) {
            if (mode == Ascii) {
                m_literalValue[b] = static_cast<std::uint32_t>(literal.code[b]) << 1;
                m_literalBits[b] = static_cast<std::uint8_t>(1 + literal.bits[b]);
            } else {
                m_literalValue[b] = b << 1;
                m_literalBits[b] = 9;
            }
        }
    }

    void run() {
        m_output[0] = static_cast<unsigned char>(m_mode);
        m_output[1] = static_cast<unsigned char>(m_dictionaryBits);
        m_outputPos = 2;

        Match pending;
        bool hasPending = false;
        for (;;) {
            if (!m_inputEnded && m_end - m_pos < kLookahead)
                fill();
            if (m_pos >= m_end)
                break;
            Match found = findMatch(m_pos);
            if (hasPending) {
                if (found.gain > pending.gain) {
                    putLiteral(m_buffer[m_pos - 1]);
                    pending = found;
                    ++m_pos;
                    if (pending.length >= kTakeAtOnce) {
                        takeMatch(pending, m_pos - 1, m_pos);
                        hasPending = false;
                    }
                    continue;
                }
                takeMatch(pending, m_pos - 1, m_pos + 1);
                hasPending = false;
            } else if (found.gain > 0) {
                ++m_pos;
                if (found.length >= kTakeAtOnce)
                    takeMatch(found, m_pos - 1, m_pos);
                else {
                    pending = found;
                    hasPending = true;
                }
            } else {
                putLiteral(m_buffer[m_pos]);
                ++m_pos;
            }
        }
        if (hasPending)
            putMatch(pending.length, pending.distance);
        putMatch(endOfStream, 1);   // the distance is not written for the end mark
        while (m_bitCount > 0) {
            m_output[m_outputPos++] = static_cast<unsigned char>(m_bits);
            m_bits >>= 8;
            m_bitCount = m_bitCount > 8 ? m_bitCount - 8 : 0;
        }
        flushOutput();
    }

private:
    struct Match {
        int length = 0;
        int distance = 0;
        int gain = 0;   // bits saved over sending the bytes as literals
    };

    // Reads until the buffer is full or the input ends, first sliding the
    // buffer down to the window before the position when it is nearly full.
    void fill() {
        if (kBufferSize - m_end < kLookahead * 4)
            slide();
        while (m_end < kBufferSize) {
            unsigned n = m_read(reinterpret_cast<char *>(m_buffer.data() + m_end),
                                static_cast<unsigned>(kBufferSize - m_end), m_context);
            if (n == 0) {
                m_inputEnded = true;
                break;
            }
            n = std::min<unsigned>(n, static_cast<unsigned>(kBufferSize - m_end));
            for (unsigned i = 0; i < n; ++i, ++m_end)
                m_literalSum[m_end + 1] = static_cast<std::uint16_t>(m_literalSum[m_end] + m_literalBits[m_buffer[m_end]]);
        }
    }

    void slide() {
        int shift = m_pos - m_window;
        if (shift <= 0)
            return;
        std::memmove(m_buffer.data(), m_buffer.data() + shift, static_cast<std::size_t>(m_end - shift));
        std::memmove(m_literalSum.data(), m_literalSum.data() + shift,
                     static_cast<std::size_t>(m_end - shift + 1) * sizeof(std::uint16_t));
        m_end -= shift;
        m_pos -= shift;
        auto rebase = [shift](std::vector<int> &positions) {
            for (int &p : positions)
                p = p >= shift ? p - shift : kNil;
        };
        rebase(m_head3);
        rebase(m_head2);
        rebase(m_previous);
    }

    unsigned hash3(int pos) const {
        const unsigned char *p = m_buffer.data() + pos;
        std::uint32_t v = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    unsigned pair(int pos) const { return m_buffer[pos] | (unsigned{m_buffer[pos + 1]} << 8); }

    // Adds a position that is passed over inside a match.
    void insert(int pos) {
        int avail = m_end - pos;
        if (avail >= 3) {
            unsigned h = hash3(pos);
            m_previous[static_cast<unsigned>(pos) & (m_previous.size() - 1)] = m_head3[h];
            m_head3[h] = pos;
        }
        if (avail >= 2)
            m_head2[pair(pos)] = pos;
    }

    int matchLength(int candidate, int pos, int limit) const {
        const unsigned char *a = m_buffer.data() + candidate;
        const unsigned char *b = m_buffer.data() + pos;
        int len = 0;
        if constexpr (std::endian::native == std::endian::little) {
            while (len + 8 <= limit) {
                std::uint64_t x, y;
                std::memcpy(&x, a + len, 8);
                std::memcpy(&y, b + len, 8);
                if (x != y)
                    return len + std::countr_zero(x ^ y) / 8;
                len += 8;
            }
        }
        while (len < limit && a[len] == b[len])
            ++len;
        return len;
    }

    int matchBits(int length, int distance) const {
        unsigned low = length == 2 ? 2 : m_dictionaryBits;
        return lengthCode.bits[length] + codes::distance.bits[static_cast<unsigned>(distance - 1) >> low] + static_cast<int>(low);
    }

    int gain(int pos, int length, int distance) const {
        int literalBits = static_cast<std::uint16_t>(m_literalSum[pos + length] - m_literalSum[pos]);
        return literalBits - matchBits(length, distance);
    }

    // The best match at pos (gain 0 when none saves bits); inserts pos.
    Match findMatch(int pos) {
        Match best;
        int avail = m_end - pos;
        if (avail < 2)
            return best;
        int limit = std::min(avail, static_cast<int>(maxMatch));
        int lowest = std::max(pos - m_window, 0);
        if (avail >= 3) {
            unsigned h = hash3(pos);
            int candidate = m_head3[h];
            m_previous[static_cast<unsigned>(pos) & (m_previous.size() - 1)] = candidate;
            m_head3[h] = pos;
            int chain = m_lastLength >= kGoodLength ? kMaxChain / 4 : kMaxChain;
            int bestLength = 1;
            const unsigned char *here = m_buffer.data() + pos;
            while (candidate >= lowest && chain-- > 0) {
                const unsigned char *there = m_buffer.data() + candidate;
                if (there[bestLength] == here[bestLength] && there[0] == here[0]) {
                    int len = matchLength(candidate, pos, limit);
                    if (len > bestLength) {
                        int distance = pos - candidate;
                        if (len >= 3 || distance <= 256) {
                            int g = gain(pos, len, distance);
                            if (g > best.gain) {
                                best = {len, distance, g};
                                bestLength = len;
                                if (len >= kNiceLength || len >= limit)
                                    break;
                            }
                        }
                    }
                }
                candidate = m_previous[static_cast<unsigned>(candidate) & (m_previous.size() - 1)];
            }
        }
        unsigned key = pair(pos);
        int near = m_head2[key];
        m_head2[key] = pos;
        if (best.length < 3 && near >= 0 && pos - near <= 256) {
            int g = gain(pos, 2, pos - near);
            if (g > best.gain)
                best = {2, pos - near, g};
        }
        m_lastLength = best.length;
        return best;
    }

    // Sends the match that starts at start and moves past it, inserting the
    // positions it covers from the first one not inserted yet.
    void takeMatch(const Match &match, int start, int firstUninserted) {
        putMatch(match.length, match.distance);
        int stop = start + match.length;
        for (int p = firstUninserted; p < stop; ++p)
            insert(p);
        m_pos = stop;
    }

    void putBits(std::uint64_t value, unsigned count) {
        m_bits |= value << m_bitCount;
        m_bitCount += count;
        if (m_bitCount >= 32) {
            for (int i = 0; i < 4; ++i)
                m_output[m_outputPos++] = static_cast<unsigned char>(m_bits >> (8 * i));
            m_bits >>= 32;
            m_bitCount -= 32;
            if (m_outputPos >= kOutputFlush)
                flushOutput();
        }
    }

    void putLiteral(unsigned char byte) { putBits(m_literalValue[byte], m_literalBits[byte]); }

    void putMatch(int length, int distance) {
        std::uint64_t value = lengthCode.value[length];
        unsigned count = lengthCode.bits[length];
        if (length != static_cast<int>(endOfStream)) {
            unsigned low = length == 2 ? 2 : m_dictionaryBits;
            unsigned d = static_cast<unsigned>(distance - 1);
            unsigned high = d >> low;
            std::uint64_t distanceValue = codes::distance.code[high] | ((d & ((1u << low) - 1u)) << codes::distance.bits[high]);
            value |= distanceValue << count;
            count += codes::distance.bits[high] + low;
        }
        putBits(value, count);
    }

    void flushOutput() {
        if (m_outputPos > 0)
            m_write(reinterpret_cast<const char *>(m_output.data()), m_outputPos, m_context);
        m_outputPos = 0;
    }

    ReadCallback m_read;
    WriteCallback m_write;
    void *m_context;
    unsigned m_mode;
    unsigned m_dictionaryBits;
    int m_window;
    std::vector<unsigned char> m_buffer;
    std::vector<std::uint16_t> m_literalSum;   // bits of the literals before each position, modulo 2^16
    std::vector<int> m_head3;
    std::vector<int> m_head2;
    std::vector<int> m_previous;
    std::vector<unsigned char> m_output;
    std::array<std::uint32_t, 256> m_literalValue{};
    std::array<std::uint8_t, 256> m_literalBits{};
    int m_pos = 0;
    int m_end = 0;
    bool m_inputEnded = false;
    int m_lastLength = 0;
    std::uint64_t m_bits = 0;
    unsigned m_bitCount = 0;
    unsigned m_outputPos = 0;
};

}   // namespace

unsigned implode(ReadCallback read, WriteCallback write, void *context, unsigned mode, unsigned dictionarySize) {
    unsigned dictionaryBits;
    switch (dictionarySize) {
    case 1024: dictionaryBits = 4; break;
    case 2048: dictionaryBits = 5; break;
    case 4096: dictionaryBits = 6; break;
    default: return ImplodeBadDictionarySize;
    }
    if (mode != Binary && mode != Ascii)
        return ImplodeBadMode;
    Imploder(read, write, context, mode, dictionaryBits).run();
    return ImplodeOk;
}

}   // namespace compression
