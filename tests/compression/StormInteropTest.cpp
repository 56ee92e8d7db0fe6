// Streams written by our implode are read by libstorm and the other way round.
#include "tests/compression/StormKit.h"

#include <StormLib.h>
#include <gtest/gtest.h>

#include <random>

using namespace codec_helpers;

namespace {

// The inputs range from well compressible to incompressible, plus one of only 19 bytes. The fixed
// seed gives the same random bytes on every run, so a failure can be repeated.
std::vector<std::pair<const char *, Bytes>> inputs() {
    std::mt19937 generator(3);
    Bytes random(30000);
    for (auto &b : random)
        b = static_cast<unsigned char>(generator());
    return {
        {"text", toBytes(sampleImageText(160000))},
        {"repetitive", Bytes(50000, ' ')},
        {"random", random},
        {"short", toBytes("Form 1040\t1234.56\r\n")},
    };
}

TEST(StormInterop, KitCallsReadEachOthersStreams) {
    for (unsigned mode : {compression::Binary, compression::Ascii}) {
        for (unsigned dictionary : {1024u, 2048u, 4096u}) {
            for (const auto &[name, data] : inputs()) {
                SCOPED_TRACE(testing::Message() << name << " mode " << mode << " dictionary " << dictionary);
                // 99 is not an expected result, so a call that never sets rc is noticed.
                unsigned rc = 99;
                // Explode is given neither mode nor dictionary size and has to learn both from the
                // stream.
                EXPECT_EQ(storm_kit::explodeBytes(implodeBytes(data, mode, dictionary), &rc), data);
                EXPECT_EQ(rc, 0u);
                Bytes theirs = storm_kit::implodeBytes(data, mode, dictionary, &rc);
                // Without a good stream from libstorm the next check would mean nothing, so the
                // test stops here.
                ASSERT_EQ(rc, 0u);
                EXPECT_EQ(explodeBytes(theirs, &rc), data);
                EXPECT_EQ(rc, compression::ExplodeOk);
            }
        }
    }
}

TEST(StormInterop, CompressionCallsReadEachOthersStreams) {
    for (const auto &[name, data] : inputs()) {
        SCOPED_TRACE(name);
        // SCompImplode takes its input through a pointer to non-const, so it gets a copy.
        Bytes input = data;
        // Ours through SCompExplode.
        Bytes ours = implodeBytes(data);
        // Random bytes hardly shrink, and their stream can be longer than the data, so the buffer
        // fits the larger of the two.
        Bytes expanded(std::max(data.size(), ours.size()) + 1);
        // The size is the buffer's capacity going in and the number of bytes written coming out.
        int expandedSize = static_cast<int>(expanded.size());
        ASSERT_TRUE(SCompExplode(expanded.data(), &expandedSize, ours.data(), static_cast<int>(ours.size())));
        EXPECT_EQ(Bytes(expanded.begin(), expanded.begin() + expandedSize), data);
        // SCompImplode's through ours.
        Bytes theirs(data.size() * 2 + 64);
        int theirsSize = static_cast<int>(theirs.size());
        ASSERT_TRUE(SCompImplode(theirs.data(), &theirsSize, input.data(), static_cast<int>(input.size())));
        // Cut to the written length, so that the unused rest of the buffer is not read as stream.
        theirs.resize(static_cast<std::size_t>(theirsSize));
        unsigned rc = 99;
        EXPECT_EQ(explodeBytes(theirs, &rc), data);
        EXPECT_EQ(rc, compression::ExplodeOk);
    }
}

}   // namespace
