/*
 * Checks the calls that pack and unpack byte strings in memory against the callback codec used by
 * implodeBytes. Each returned ByteString belongs to the caller and goes back through
 * FreeByteString, even when its length is 0.
 */
#include "compression/pelrik01.h"
#include "tests/compression/CodecHelpers.h"

#include <gtest/gtest.h>

using namespace codec_helpers;

namespace {

// Copies the bytes and then frees the string, so the argument must not be used again.
Bytes bytesOf(ByteString s) {
    Bytes b(s.data, s.data + s.length);
    FreeByteString(s);
    return b;
}

TEST(ByteStrings, RoundTripAtExactSize) {
    const std::pair<const char *, Bytes> inputs[] = {
        {"one byte", toBytes("x")},
        {"four bytes", toBytes("abcd")},
        {"repetitive", Bytes(70000, 0)},
        {"text", toBytes(sampleImageText(100000))},
    };
    for (const auto &[name, data] : inputs) {
        SCOPED_TRACE(name);
        ByteString packed = ImplodeString(data.data(), static_cast<int32_t>(data.size()));
        ASSERT_NE(packed.data, nullptr);
        // The terminator lies past the end and is not counted in length.
        EXPECT_EQ(packed.data[packed.length], '\0');
        Bytes stream(packed.data, packed.data + packed.length);
        // The same bytes as the codec gives in ASCII mode with a 4096 dictionary, the defaults of
        // implodeBytes.
        EXPECT_EQ(stream, implodeBytes(data));
        EXPECT_EQ(bytesOf(ExplodeString(packed.data, packed.length)), data);
        FreeByteString(packed);
    }
}

TEST(ByteStrings, EmptyAndUnreadableInputGiveEmptyStrings) {
    ByteString packed = ImplodeString("", 0);
    EXPECT_EQ(packed.length, 4);   // header and end mark
    ByteString back = ExplodeString(packed.data, packed.length);
    EXPECT_NE(back.data, nullptr);
    EXPECT_EQ(back.length, 0);
    FreeByteString(back);
    FreeByteString(packed);

    const std::pair<const char *, Bytes> junk[] = {
        {"four bytes", {1, 6, 0xFF, 0xFF}},
        {"not a stream", toBytes("plain text, not packed")},
        {"bad mode", {7, 6, 1, 2, 3, 4, 5}},
    };
    for (const auto &[name, data] : junk) {
        SCOPED_TRACE(name);
        ByteString s = ExplodeString(data.data(), static_cast<int32_t>(data.size()));
        EXPECT_NE(s.data, nullptr);
        EXPECT_EQ(s.length, 0);
        FreeByteString(s);
    }
    // A null pointer counts as empty input even with a length of 100.
    ByteString none = ExplodeString(nullptr, 100);
    EXPECT_EQ(none.length, 0);
    FreeByteString(none);
}

TEST(ByteStrings, DamagedStreamGivesWhatWasExpanded) {
    Bytes data = toBytes(sampleImageText(200000));
    Bytes stream = implodeBytes(data);
    stream.resize(stream.size() / 2);
    Bytes out = bytesOf(ExplodeString(stream.data(), static_cast<int32_t>(stream.size())));
    // Without a least size the comparison below would pass on empty output.
    ASSERT_GT(out.size(), data.size() / 3);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin()));
}

}   // namespace
