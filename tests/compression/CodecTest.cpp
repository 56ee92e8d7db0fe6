/*
 * Checks implode and explode directly, through the byte vector helpers. Hand-worked streams fix
 * the format in both directions, round trips cover both modes with three dictionary sizes, and
 * damaged or malformed streams fix the result codes.
 */
#include "tests/compression/CodecHelpers.h"

#include <gtest/gtest.h>

#include <random>

using namespace codec_helpers;
using compression::Ascii;
using compression::Binary;

namespace {

// mt19937 gives the same sequence on every platform, so a seed stands for fixed data that a
// failure can be repeated with.
Bytes randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    Bytes data(size);
    for (auto &b : data)
        b = static_cast<unsigned char>(generator());
    return data;
}

struct Vector {
    const char *name;
    std::string input;
    unsigned mode;
    unsigned dictionary;
    Bytes stream;
};

// Worked out bit by bit: literals are a 0 flag and the byte (binary) or its
// code (ASCII: "a" is 11100); a match is a 1 flag, the length code (3: 11,
// 2: 101), the distance code (11 for the nearest 64 or 4) and the low
// distance bits; the end mark is 1, 0000000, 11111111.
const Vector vectors[] = {
    {"binary literals", "AB", Binary, 1024, {0x00, 0x04, 0x82, 0x08, 0x05, 0xFC, 0x03}},
    {"binary two-byte match", "ABAB", Binary, 1024, {0x00, 0x04, 0x82, 0x08, 0xED, 0x05, 0xFC, 0x03}},
    {"ascii literal and match", "aaaa", Ascii, 4096, {0x01, 0x06, 0xCE, 0x07, 0x02, 0xFE, 0x01}},
};

TEST(Codec, HandCheckedVectorsBothWays) {
    // Bits fill each byte from the low end. In "AB" the 0 flag and the low seven bits of 'A'
    // (0x41) make 0x82; its last bit, the next flag and the low six bits of 'B' make 0x08. In
    // "aaaa" one literal is followed by a match of length 3 at distance 1, which copies bytes it
    // has itself just written.
    for (const Vector &v : vectors) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(implodeBytes(toBytes(v.input), v.mode, v.dictionary), v.stream);
        // Preset to a value that is not expected, so a result that was never stored fails the
        // check.
        unsigned rc = 99;
        EXPECT_EQ(explodeBytes(v.stream, &rc), toBytes(v.input));
        EXPECT_EQ(rc, compression::ExplodeOk);
    }
}

TEST(Codec, RoundTripsEveryModeAndDictionary) {
    const std::pair<const char *, Bytes> inputs[] = {
        {"one byte", toBytes("x")},
        {"four bytes", toBytes("abcd")},
        {"repetitive", Bytes(150000, 'x')},
        {"random", randomBytes(70000, 7)},
        {"text past one buffer", toBytes(sampleImageText(160000))},
        {"every byte value", [] { Bytes b; for (int r = 0; r < 3; ++r) for (int i = 0; i < 256; ++i) b.push_back(static_cast<unsigned char>(i)); return b; }()},
    };
    for (unsigned mode : {Binary, Ascii}) {
        for (unsigned dictionary : {1024u, 2048u, 4096u}) {
            for (const auto &[name, data] : inputs) {
                SCOPED_TRACE(testing::Message() << name << " mode " << mode << " dictionary " << dictionary);
                unsigned rc = 99;
                Bytes stream = implodeBytes(data, mode, dictionary, &rc);
                ASSERT_EQ(rc, compression::ImplodeOk);
                EXPECT_EQ(stream[0], mode);
                // The second byte is the power of two less 6: 1024 is 2 to the 10th, which gives
                // 4.
                EXPECT_EQ(stream[1], dictionary == 1024 ? 4 : dictionary == 2048 ? 5 : 6);
                EXPECT_EQ(explodeBytes(stream, &rc), data);
                EXPECT_EQ(rc, compression::ExplodeOk);
            }
        }
    }
}

// Each call packs its input alone: what the calls before it packed (longer
// or shorter, with another dictionary) leaves no trace in its stream.
TEST(Codec, StreamDoesNotDependOnEarlierCalls) {
    const Bytes text = toBytes(sampleImageText(3000));
    const Bytes before = implodeBytes(text, Binary, 1024);
    const std::pair<const char *, Bytes> others[] = {
        {"longer than one buffer", toBytes(sampleImageText(200000))},
        {"shorter text", toBytes(sampleImageText(900))},
        {"random", randomBytes(5000, 3)},
    };
    for (const auto &[name, other] : others) {
        SCOPED_TRACE(name);
        // Another mode and a larger dictionary, so that leftovers of this call would show in the
        // next stream.
        implodeBytes(other, Ascii, 4096);
        const Bytes after = implodeBytes(text, Binary, 1024);
        EXPECT_EQ(after, before);
        EXPECT_EQ(explodeBytes(after), text);
    }
}

TEST(Codec, ExplodeReadsBlocksOfAnySize) {
    Bytes data = toBytes(sampleImageText(20000));
    Bytes stream = implodeBytes(data);
    unsigned rc = 99;
    // The read callback hands over at most 5 bytes a call; a short block must not be taken for the
    // end of input.
    EXPECT_EQ(explodeBytes(stream, &rc, 5), data);
    EXPECT_EQ(rc, compression::ExplodeOk);
}

TEST(Codec, MatchesAreFound) {
    // A coder that wrote only literals would still pass the round trips; these size limits show
    // that matches are used. The text limit is 60000 bytes for 200000.
    EXPECT_LT(implodeBytes(Bytes(100000, 'x')).size(), 1000u);
    std::string text = sampleImageText(200000);
    EXPECT_LT(implodeBytes(toBytes(text)).size(), text.size() * 3 / 10);
}

TEST(Codec, ImplodeRefusesBadParameters) {
    unsigned rc = 99;
    EXPECT_TRUE(implodeBytes(toBytes("abc"), Ascii, 8192, &rc).empty());
    EXPECT_EQ(rc, compression::ImplodeBadDictionarySize);
    EXPECT_TRUE(implodeBytes(toBytes("abc"), 2, 4096, &rc).empty());
    EXPECT_EQ(rc, compression::ImplodeBadMode);
    // With both parameters bad the dictionary size is reported.
    EXPECT_TRUE(implodeBytes(toBytes("abc"), 2, 1000, &rc).empty());
    EXPECT_EQ(rc, compression::ImplodeBadDictionarySize);
}

TEST(Codec, ExplodeResultCodes) {
    Bytes good = implodeBytes(toBytes("hello, hello, hello"));
    // Two bytes less take at least 9 of the 16 bits of the end mark.
    Bytes truncated(good.begin(), good.end() - 2);
    Bytes trailing = good;
    trailing.insert(trailing.end(), {1, 2, 3});
    const struct {
        const char *name;
        Bytes stream;
        unsigned result;
    } cases[] = {
        {"empty", {}, compression::ExplodeTooShort},
        {"four bytes", {1, 6, 0, 0}, compression::ExplodeTooShort},
        {"stream of empty input", implodeBytes({}), compression::ExplodeTooShort},
        {"dictionary byte 3", {1, 3, 0, 0, 0}, compression::ExplodeBadDictionarySize},
        {"dictionary byte 7", {0, 7, 0, 0, 0}, compression::ExplodeBadDictionarySize},
        {"mode byte 2", {2, 6, 0, 0, 0}, compression::ExplodeBadMode},
        {"both bad", {2, 9, 0, 0, 0}, compression::ExplodeBadDictionarySize},
        {"cut short", truncated, compression::ExplodeDamaged},
        {"no end mark", {0, 4, 0x82, 0x08, 0x05}, compression::ExplodeDamaged},
        // A match (length 3, distance 1) before any output.
        {"distance before the start", {1, 6, 0x1F, 0, 0, 0, 0}, compression::ExplodeDamaged},
        {"bytes after the end mark", trailing, compression::ExplodeOk},
    };
    // An empty input packs to 2 header bytes and the 16-bit end mark, 4 bytes in all, and explode
    // wants more than 4. In 0x1F the low bits read 1, 11, 11: match, length 3, nearest distance,
    // with nothing yet to copy from.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        unsigned rc = 99;
        explodeBytes(c.stream, &rc);
        EXPECT_EQ(rc, c.result);
    }
}

TEST(Codec, DamagedStreamDeliversWhatWasExpanded) {
    Bytes data = toBytes(sampleImageText(100000));
    Bytes stream = implodeBytes(data);
    stream.resize(stream.size() / 2);
    unsigned rc = 99;
    Bytes out = explodeBytes(stream, &rc);
    EXPECT_EQ(rc, compression::ExplodeDamaged);
    ASSERT_GT(out.size(), data.size() / 3);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin()));
}

}   // namespace
