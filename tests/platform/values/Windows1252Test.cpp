/*
 * Checks the Windows-1252 codec in both directions, byte by byte, as a full round trip, and for
 * characters the code page lacks.
 */
#include "platform/values/Windows1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, DecodesTheHighControlRange)
{
    // The bytes 81, 8D, 8F, 90 and 9D have no character in the code page and map to the control
    // code of the same number, which lets every byte survive a round trip.
    const struct {
        unsigned char byte;
        char16_t unicode;
    } cases[] = {
        {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x85, 0x2026}, {0x8D, 0x008D}, {0x8E, 0x017D},
        {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018}, {0x92, 0x2019}, {0x96, 0x2013}, {0x97, 0x2014},
        {0x99, 0x2122}, {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0x41, 0x0041},
    };
    for (const auto &c : cases) {
        const QByteArray byte(1, char(c.byte));
        EXPECT_EQ(DecodeWindows1252(byte), QString(QChar(c.unicode))) << int(c.byte);
        EXPECT_EQ(EncodeWindows1252(QString(QChar(c.unicode))), byte) << int(c.byte);
    }
}

TEST(Windows1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(all)), all);
}

TEST(Windows1252, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(EncodeWindows1252(QString::fromUtf8("a\u4e2db\u0080")), QByteArray("a?b?"));
    // The emoji is two UTF-16 units in a QString but must give one question mark, not two.
    EXPECT_EQ(EncodeWindows1252(QString::fromUtf8("x\U0001F600y")), QByteArray("x?y"));
}

} // namespace
