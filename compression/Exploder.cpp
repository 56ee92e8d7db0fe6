/*
 * Expands streams of literals and length-distance matches, pulling input through one callback and
 * pushing output through another. run checks the two header bytes and picks the decode loop for
 * the literal coding; decode writes bytes to m_output, calling refill near the end of an input
 * block and flushAndSlide when the output is nearly full. Bit buffer and positions are locals
 * inside that loop, so they must be copied to and from the members around those calls.
 */
#include "compression/CodeTables.h"
#include "compression/KitCodec.h"
#include "compression/ThreadTables.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace compression {
namespace {

constexpr unsigned kInputSize = 16384;
constexpr unsigned kHistory = 4096;                 // the largest dictionary
constexpr unsigned kFlushAt = kHistory + 65536;     // output handed on in blocks of about 64 KiB
// A token starts below kFlushAt, so even the longest match, rounded up to whole 8-byte copies,
// ends inside this margin.
constexpr unsigned kOutputSize = kFlushAt + codes::maxMatch + 16;   // room for 8-byte copies past a match

// The exploder's buffers, kept per thread between calls. Nothing needs
// clearing: a match may only copy output of its own stream.
struct ExplodeBuffers {
    std::vector<unsigned char> input = std::vector<unsigned char>(kInputSize);
    std::vector<unsigned char> output = std::vector<unsigned char>(kOutputSize);
    bool busy = false;
};

// Expands one stream. The input is read in blocks; the output keeps the
// last 4096 bytes as the dictionary and is handed to the write callback in
// large blocks, and once more at the end, also when the stream is damaged.
class Exploder {
public:
    // Moving the vectors out leaves buffers empty until the destructor runs, so buffers must
    // outlive this object.
    Exploder(ExplodeBuffers &buffers, ReadCallback read, WriteCallback write, void *context)
        : m_read(read), m_write(write), m_context(context), m_buffers(buffers), m_input(std::move(buffers.input)),
          m_output(std::move(buffers.output)) {}

    ~Exploder() {
        m_buffers.input = std::move(m_input);
        m_buffers.output = std::move(m_output);
    }
    Exploder(const Exploder &) = delete;
    Exploder &operator=(const Exploder &) = delete;

    unsigned run() {
        m_inputEnd = m_read(reinterpret_cast<char *>(m_input.data()), kInputSize, m_context);
        if (m_inputEnd <= 4)
            return ExplodeTooShort;
        unsigned mode = m_input[0];
        m_dictionaryBits = m_input[1];
        // 4, 5 or 6 low distance bits mean 1024, 2048 or 4096 bytes. With 6, the farthest match
        // lies 63 * 64 + 63 + 1 = 4096 back, exactly kHistory.
        if (m_dictionaryBits < 4 || m_dictionaryBits > 6)
            return ExplodeBadDictionarySize;
        if (mode != Binary && mode != Ascii)
            return ExplodeBadMode;
        m_inputPos = 2;
        unsigned result = mode == Ascii ? decode<true>() : decode<false>();
        flush();
        return result;
    }

private:
    // Tops the bit buffer up to more than 56 bits, or to the end of input.
    // Bits above the count are zero or the stream's next bits.
    // The decode loop refills from whole words itself while 8 bytes are left.
    void refill() {
        for (;;) {
            while (m_bitCount <= 56 && m_inputPos < m_inputEnd) {
                m_bits |= std::uint64_t{m_input[m_inputPos++]} << m_bitCount;
                m_bitCount += 8;
            }
            if (m_bitCount > 56 || m_inputEnded)
                return;
            // Reached only with the block used up, so overwriting it loses nothing. After an empty
            // read, read is not called again.
            m_inputPos = 0;
            m_inputEnd = m_read(reinterpret_cast<char *>(m_input.data()), kInputSize, m_context);
            if (m_inputEnd == 0)
                m_inputEnded = true;
        }
    }

    void flush() {
        if (m_outputPos > m_flushedTo)
            m_write(reinterpret_cast<const char *>(m_output.data() + m_flushedTo), m_outputPos - m_flushedTo,
                    m_context);
        m_flushedTo = m_outputPos;
    }

    // Flushing comes first because the move drops all but the last 4096 bytes. Those were sent
    // already, so m_flushedTo is set behind them to keep them from going out twice.
    void flushAndSlide() {
        flush();
        std::memmove(m_output.data(), m_output.data() + m_outputPos - kHistory, kHistory);
        m_outputPos = kHistory;
        m_flushedTo = kHistory;
    }

    // The loop keeps the bit buffer and positions in locals: the output is
    // written through a byte pointer, which may alias any member.
    template <bool AsciiLiterals>
    unsigned decode() {
        const unsigned dictionaryBits = m_dictionaryBits;
        const unsigned dictionaryMask = (1u << dictionaryBits) - 1u;
        unsigned char *const out = m_output.data();
        const unsigned char *const in = m_input.data();
        std::uint64_t bits = m_bits;
        unsigned count = m_bitCount;
        unsigned inPos = m_inputPos;
        unsigned inEnd = m_inputEnd;
        unsigned pos = m_outputPos;
        std::uint64_t produced = m_produced;
        // Stores the locals back on the way out; the flush in run sends up to m_outputPos and
        // would miss the tail without it.
        auto finish = [&](unsigned result) {
            m_bits = bits;
            m_bitCount = count;
            m_inputPos = inPos;
            m_outputPos = pos;
            m_produced = produced;
            return result;
        };
        for (;;) {
            // A match takes at most 1 + 7 + 8 + 8 + 6 = 30 bits, so one check per token is enough.
            if (count < 32) {
                if (inEnd - inPos >= 8) {
                    std::uint64_t word;
                    std::memcpy(&word, in + inPos, 8);
                    // With count 20, (63 - 20) >> 3 = 5 bytes are taken and 20 | 56 = 60 bits
                    // counted. Four more bits land above the count; the next refill ORs the same
                    // values over them.
                    bits |= word << count;
                    inPos += (63 - count) >> 3;
                    count |= 56;
                } else {
                    m_bits = bits;
                    m_bitCount = count;
                    m_inputPos = inPos;
                    refill();
                    bits = m_bits;
                    count = m_bitCount;
                    inPos = m_inputPos;
                    inEnd = m_inputEnd;
                }
            }
            if ((bits & 1u) == 0) {
                unsigned value, used;
                if constexpr (AsciiLiterals) {
                    unsigned entry = codes::literal.lookup[(bits >> 1) & 0x1FFFu];
                    value = entry & 0xFFu;
                    used = 1 + (entry >> 8);
                } else {
                    value = (bits >> 1) & 0xFFu;
                    used = 9;
                }
                // Past the end of input the lookup still yields an entry from zero bits; comparing
                // with count is what detects a cut-off stream.
                if (used > count)
                    return finish(ExplodeDamaged);
                bits >>= used;
                count -= used;
                out[pos++] = static_cast<unsigned char>(value);
                ++produced;
            } else {
                unsigned entry = codes::length.lookup[(bits >> 1) & 0x7Fu];
                unsigned symbol = entry & 0xFFu;
                unsigned used = 1 + (entry >> 8);
                unsigned extra = codes::lengthExtra[symbol];
                unsigned length = codes::lengthBase[symbol] + static_cast<unsigned>((bits >> used) & ((1u << extra) - 1u));
                used += extra;
                if (used > count)
                    return finish(ExplodeDamaged);
                // The end mark carries no distance, so this test has to come before one is read.
                if (length == codes::endOfStream)
                    return finish(ExplodeOk);
                entry = codes::distance.lookup[(bits >> used) & 0xFFu];
                used += entry >> 8;
                unsigned lowBits = length == 2 ? 2 : dictionaryBits;
                unsigned lowMask = length == 2 ? 3u : dictionaryMask;
                // Symbol 5 with low bits 9 and 6 dictionary bits gives ((5 << 6) | 9) + 1 = 330.
                // Length 2 has two low bits and reaches back 256 at most.
                unsigned distance = (((entry & 0xFFu) << lowBits) | static_cast<unsigned>((bits >> used) & lowMask)) + 1;
                used += lowBits;
                // Until the first slide, a distance above produced would point before the start of
                // the buffer.
                if (used > count || distance > produced)
                    return finish(ExplodeDamaged);
                bits >>= used;
                count -= used;
                unsigned char *dst = out + pos;
                const unsigned char *src = dst - distance;
                // From 8 back, each 8-byte source is complete before it is copied. Length 10
                // writes 16 bytes, but pos moves by 10, so the other 6 never count as output.
                if (distance >= 8) {
                    for (unsigned i = 0; i < length; i += 8)
                        std::memcpy(dst + i, src + i, 8);
                } else if (distance == 1) {
                    std::memset(dst, *src, length);
                } else {
                    // Distances 2 to 7 overlap the target, and going byte by byte repeats the
                    // pattern: distance 3 after abc with length 5 gives abcab.
                    for (unsigned i = 0; i < length; ++i)
                        dst[i] = src[i];
                }
                pos += length;
                produced += length;
            }
            if (pos >= kFlushAt) {
                m_outputPos = pos;
                flushAndSlide();
                pos = m_outputPos;
            }
        }
    }

    ReadCallback m_read;
    WriteCallback m_write;
    void *m_context;
    ExplodeBuffers &m_buffers;
    std::vector<unsigned char> m_input;
    std::vector<unsigned char> m_output;
    unsigned m_inputPos = 0;
    unsigned m_inputEnd = 0;
    bool m_inputEnded = false;
    std::uint64_t m_bits = 0;
    unsigned m_bitCount = 0;
    unsigned m_dictionaryBits = 0;
    unsigned m_outputPos = 0;
    unsigned m_flushedTo = 0;
    std::uint64_t m_produced = 0;
};

}   // namespace

unsigned explode(ReadCallback read, WriteCallback write, void *context) {
    ThreadTables<ExplodeBuffers> buffers;
    // The temporary Exploder is destroyed at the end of this statement, before buffers, so the
    // vectors are back in place by then.
    return Exploder(buffers.get(), read, write, context).run();
}

}   // namespace compression
