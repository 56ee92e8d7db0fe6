#include "compression/CodeTables.h"
#include "compression/KitCodec.h"
#include "compression/ThreadTables.h"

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
constexpr int kMaxChain = 16;         // chained candidates looked at per position
constexpr int kGoodLength = 7;       // after a match this long the next search looks at fewer candidates
constexpr int kNiceLength = 16;       // a match this long is taken as it is, without parsing inside it
constexpr int kBlock = 4096;          // positions parsed together
constexpr std::uint32_t kUnreached = ~std::uint32_t{0};

// How the cheapest parse reaches a position: its bits and the last token.
struct Step {
    std::uint32_t bits = kUnreached;
    std::uint16_t length = 0;   // 1 for a literal
    std::uint16_t distance = 0;
};

struct PathToken {
    int at;
    int length;
    int distance;
};

// Twice the largest window; a call uses twice its own.
constexpr std::size_t kPreviousSize = std::size_t{2} << (6 + 6);

// The imploder's buffers and position tables, kept per thread between calls.
// A call starts from tables as fresh ones: the entries the last call set are
// put back, by going over its input again when it stayed in the buffer,
// else all of them.
struct ImplodeTables {
    std::vector<unsigned char> buffer = std::vector<unsigned char>(kBufferSize + 8);
    std::vector<int> head2 = std::vector<int>(std::size_t{1} << 16, kNil);      // by the two bytes themselves
    std::vector<int> head3 = std::vector<int>(std::size_t{1} << kHashBits, kNil);   // by a hash of three bytes
    std::vector<int> head4 = std::vector<int>(std::size_t{1} << kHashBits, kNil);   // four bytes, chained
    std::vector<int> previous = std::vector<int>(kPreviousSize, kNil);
    std::vector<unsigned char> output = std::vector<unsigned char>(kOutputFlush + 16);
    std::vector<Step> steps = std::vector<Step>(kBlock + 1);
    std::vector<PathToken> path = std::vector<PathToken>(kBlock);
    bool busy = false;
    bool allSet = false;   // the last call slid its buffer or did not finish
    int usedEnd = 0;       // else: the buffer positions it entered

    void reset() {
        if (allSet) {
            std::fill(head2.begin(), head2.end(), kNil);
            std::fill(head3.begin(), head3.end(), kNil);
            std::fill(head4.begin(), head4.end(), kNil);
            std::fill(previous.begin(), previous.end(), kNil);
        } else {
            for (int pos = 0; pos + 1 < usedEnd; ++pos) {
                const unsigned key2 = buffer[pos] | (unsigned{buffer[pos + 1]} << 8);
                head2[key2] = kNil;
                if (pos + 2 >= usedEnd)
                    continue;
                std::uint32_t bytes = key2 | (unsigned{buffer[pos + 2]} << 16);
                head3[hash(bytes)] = kNil;
                if (pos + 3 >= usedEnd)
                    continue;
                bytes |= std::uint32_t{buffer[pos + 3]} << 24;
                head4[hash(bytes)] = kNil;
            }
            std::fill_n(previous.begin(), std::min<std::size_t>(static_cast<std::size_t>(usedEnd), previous.size()), kNil);
        }
        allSet = true;   // until the call finishes
        usedEnd = 0;
    }

    static unsigned hash(std::uint32_t bytes) { return (bytes * 2654435761u) >> (32 - kHashBits); }
};

// As the codes are fixed, the bits of every literal and match are known
// exactly, so each block of positions is parsed into the cheapest sequence of
// literals and matches: a shortest path over the positions, where each
// position offers its literal and, for every length, its nearest match. A
// long match is taken as found, without parsing inside it.
class Imploder {
public:
    Imploder(ImplodeTables &tables, ReadCallback read, WriteCallback write, void *context, unsigned mode,
             unsigned dictionaryBits)
        : m_read(read), m_write(write), m_context(context), m_mode(mode), m_dictionaryBits(dictionaryBits),
          m_window(1 << (dictionaryBits + 6)), m_tables(tables), m_buffer(std::move(tables.buffer)),
          m_head2(std::move(tables.head2)), m_head3(std::move(tables.head3)), m_head4(std::move(tables.head4)),
          m_previous(std::move(tables.previous)), m_output(std::move(tables.output)), m_steps(std::move(tables.steps)),
          m_path(std::move(tables.path)), m_previousMask(static_cast<unsigned>(m_window) * 2 - 1) {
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

        for (;;) {
            if (!m_inputEnded && m_end - m_pos < kBlock + kLookahead)
                fill();
            if (m_pos >= m_end)
                break;
            parseBlock();
        }
        putMatch(endOfStream, 1);   // the distance is not written for the end mark
        while (m_bitCount > 0) {
            m_output[m_outputPos++] = static_cast<unsigned char>(m_bits);
            m_bits >>= 8;
            m_bitCount = m_bitCount > 8 ? m_bitCount - 8 : 0;
        }
        flushOutput();
        m_finished = true;
    }

    // The tables go back for the next call.
    ~Imploder() {
        m_tables.buffer = std::move(m_buffer);
        m_tables.head2 = std::move(m_head2);
        m_tables.head3 = std::move(m_head3);
        m_tables.head4 = std::move(m_head4);
        m_tables.previous = std::move(m_previous);
        m_tables.output = std::move(m_output);
        m_tables.steps = std::move(m_steps);
        m_tables.path = std::move(m_path);
        if (m_finished && !m_slid) {
            m_tables.allSet = false;
            m_tables.usedEnd = m_end;
        }
    }
    Imploder(const Imploder &) = delete;
    Imploder &operator=(const Imploder &) = delete;

private:
    struct Match {
        int length = 0;
        int distance = 0;
    };

    // Reads until the buffer is full or the input ends, first sliding the
    // buffer down to the window before the position when it is nearly full.
    void fill() {
        if (kBufferSize - m_end < kBlock + kLookahead)
            slide();
        while (m_end < kBufferSize) {
            unsigned n = m_read(reinterpret_cast<char *>(m_buffer.data() + m_end),
                                static_cast<unsigned>(kBufferSize - m_end), m_context);
            if (n == 0) {
                m_inputEnded = true;
                break;
            }
            m_end += static_cast<int>(std::min<unsigned>(n, static_cast<unsigned>(kBufferSize - m_end)));
        }
    }

    void slide() {
        int shift = m_pos - m_window;
        if (shift <= 0)
            return;
        m_slid = true;
        std::memmove(m_buffer.data(), m_buffer.data() + shift, static_cast<std::size_t>(m_end - shift));
        m_end -= shift;
        m_pos -= shift;
        auto rebase = [shift](std::vector<int> &positions) {
            for (int &p : positions)
                p = p >= shift ? p - shift : kNil;
        };
        rebase(m_head2);
        rebase(m_head3);
        rebase(m_head4);
        std::for_each(m_previous.begin(), m_previous.begin() + m_previousMask + 1,
                      [shift](int &p) { p = p >= shift ? p - shift : kNil; });
    }

    std::uint32_t load32(int pos) const {
        const unsigned char *p = m_buffer.data() + pos;
        return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
    }

    static unsigned hash(std::uint32_t bytes) { return ImplodeTables::hash(bytes); }

    // Enters pos into the tables; the previous entries it replaces are the
    // nearest earlier positions with the same two and three bytes and the
    // head of the chain of four-byte prefixes.
    struct Nearest {
        int two = kNil;
        int three = kNil;
        int four = kNil;
    };

    Nearest insert(int pos) {
        Nearest n;
        int avail = m_end - pos;
        if (avail < 2)
            return n;
        unsigned key2 = m_buffer[pos] | (unsigned{m_buffer[pos + 1]} << 8);
        n.two = m_head2[key2];
        m_head2[key2] = pos;
        if (avail < 3)
            return n;
        std::uint32_t bytes = avail >= 4 ? load32(pos) : (key2 | (unsigned{m_buffer[pos + 2]} << 16));
        unsigned key3 = hash(bytes & 0xFFFFFFu);
        n.three = m_head3[key3];
        m_head3[key3] = pos;
        if (avail < 4)
            return n;
        unsigned key4 = hash(bytes);
        n.four = m_head4[key4];
        m_previous[static_cast<unsigned>(pos) & m_previousMask] = n.four;
        m_head4[key4] = pos;
        return n;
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

    // The matches at pos by increasing length, each the nearest of its
    // length, none longer than limit; inserts pos. Two- and three-byte
    // matches come from the nearest earlier equal prefix, longer ones from
    // the chain of four-byte prefixes.
    int findMatches(int pos, int limit) {
        Nearest nearest = insert(pos);
        int count = 0;
        int lowest = std::max(pos - m_window, 0);
        if (limit >= 2 && nearest.two >= 0 && pos - nearest.two <= 256)
            m_found[count++] = {2, pos - nearest.two};
        if (limit < 3)
            return count;
        const unsigned char *here = m_buffer.data() + pos;
        int bestLength = 3;   // a chained candidate matches four bytes at least
        if (nearest.three >= lowest) {
            const unsigned char *there = m_buffer.data() + nearest.three;
            if (there[0] == here[0] && there[1] == here[1] && there[2] == here[2]) {
                int len = matchLength(nearest.three, pos, limit);
                m_found[count++] = {len, pos - nearest.three};
                bestLength = std::max(bestLength, len);
            }
        }
        // Inside a long match the nearest candidates nearly always win.
        int chain = m_lastLongest >= kGoodLength ? kMaxChain / 8 : kMaxChain;
        int candidate = nearest.four;
        while (candidate >= lowest && chain-- > 0 && bestLength < limit) {
            // Only a candidate that also matches the four bytes ending one
            // past the best length can be longer.
            if (load32(candidate + bestLength - 3) == load32(pos + bestLength - 3)) {
                int len = matchLength(candidate, pos, limit);
                if (len > bestLength) {
                    m_found[count++] = {len, pos - candidate};
                    bestLength = len;
                }
            }
            candidate = m_previous[static_cast<unsigned>(candidate) & m_previousMask];
        }
        m_lastLongest = bestLength;
        return count;
    }

    void relax(int target, std::uint32_t bits, int length, int distance) {
        Step &step = m_steps[static_cast<std::size_t>(target)];
        if (bits < step.bits)
            step = {bits, static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(distance)};
    }

    // Parses the positions from m_pos up to a block's end, or up to a long
    // match, which is then taken.
    void parseBlock() {
        const int start = m_pos;
        const int stop = std::min(m_end, start + kBlock);
        m_steps[0] = Step{0, 0, 0};
        int initialized = 0;   // steps beyond this one are not set yet
        auto reach = [&](int upTo) {
            for (; initialized < upTo; )
                m_steps[static_cast<std::size_t>(++initialized)] = Step{};
        };
        Match taken;
        int end = stop;
        for (int pos = start; pos < stop; ++pos) {
            const int at = pos - start;
            const std::uint32_t bits = m_steps[static_cast<std::size_t>(at)].bits;
            reach(at + 1);
            relax(at + 1, bits + m_literalBits[m_buffer[pos]], 1, 0);
            int count = findMatches(pos, std::min(stop - pos, static_cast<int>(maxMatch)));
            if (count == 0)
                continue;
            if (m_found[count - 1].length >= kNiceLength) {
                taken = m_found[count - 1];
                end = pos;
                break;
            }
            reach(at + m_found[count - 1].length);
            int length = 2;
            int i = 0;
            if (m_found[0].length == 2) {
                relax(at + 2, bits + static_cast<std::uint32_t>(matchBits(2, m_found[0].distance)), 2, m_found[0].distance);
                length = 3;
                i = 1;
            }
            for (; i < count; ++i) {
                const Match &m = m_found[i];
                const std::uint32_t distanceBits = bits + static_cast<std::uint32_t>(
                    codes::distance.bits[static_cast<unsigned>(m.distance - 1) >> m_dictionaryBits] + m_dictionaryBits);
                for (length = std::max(length, 3); length <= m.length; ++length)
                    relax(at + length, distanceBits + lengthCode.bits[length], length, m.distance);
            }
        }
        // Walk back from the end, then send the tokens in order.
        int tokens = 0;
        for (int at = end - start; at > 0;) {
            const Step &step = m_steps[static_cast<std::size_t>(at)];
            at -= step.length;
            m_path[tokens++] = {at, step.length, step.distance};
        }
        while (tokens > 0) {
            const PathToken &t = m_path[--tokens];
            if (t.length == 1)
                putLiteral(m_buffer[start + t.at]);
            else
                putMatch(t.length, t.distance);
        }
        m_pos = end;
        if (taken.length > 0) {
            putMatch(taken.length, taken.distance);
            for (int p = end + 1; p < end + taken.length; ++p)
                insert(p);
            m_pos = end + taken.length;
        }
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
    ImplodeTables &m_tables;
    std::vector<unsigned char> m_buffer;
    std::vector<int> m_head2;
    std::vector<int> m_head3;
    std::vector<int> m_head4;
    std::vector<int> m_previous;   // the chains of m_head4, by position within twice the window
    std::vector<unsigned char> m_output;
    bool m_slid = false;
    bool m_finished = false;
    std::array<std::uint32_t, 256> m_literalValue{};
    std::array<std::uint8_t, 256> m_literalBits{};
    int m_pos = 0;
    int m_end = 0;
    bool m_inputEnded = false;
    int m_lastLongest = 0;   // the longest match at the position searched last
    std::vector<Step> m_steps;
    std::vector<PathToken> m_path;
    unsigned m_previousMask;
    std::array<Match, kMaxChain + 3> m_found{};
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
    ThreadTables<ImplodeTables> tables;
    tables.get().reset();
    Imploder(tables.get(), read, write, context, mode, dictionaryBits).run();
    return ImplodeOk;
}

}   // namespace compression
