/*
 * Pins the 128-byte client header range by range: text fields padded with spaces to a fixed width,
 * runs of zero bytes between them, and an SSN held as a masked number. One test checks the bytes
 * ToBytes gives, one checks how SSN text folds into a number, and the last sends a header through
 * ToBytes and FromBytes and compares the fields.
 */
#include "PLGlobal/clientdata/ClientHeaderRecord.h"

#include "platform/values/VbError.h"

#include <gtest/gtest.h>

TEST(ClientHeaderRecord, LayoutPaddingAndZeroFields)
{
    ClientHeaderRecord r;
    r.FileDate = QStringLiteral("07/04/01");
    r.ClientId = QStringLiteral("C-17");
    r.LastName = QStringLiteral("A very long last name that goes on");
    r.FirstName = QStringLiteral("Ann");
    r.SetSsn(QStringLiteral("123-45-6789"));
    const QByteArray b = r.ToBytes();

    ASSERT_EQ(b.size(), 128);
    EXPECT_EQ(b.left(21), QByteArray(21, '\0'));
    EXPECT_EQ(b.mid(21, 11), QByteArray("07/04/01   "));
    EXPECT_EQ(b.mid(32, 9), QByteArray(9, '\0'));
    EXPECT_EQ(b.mid(41, 13), QByteArray("C-17         "));
    // The name is cut at the field's 29 bytes, with no terminator kept.
    EXPECT_EQ(b.mid(54, 29), QByteArray("A very long last name that go"));
    EXPECT_EQ(b.mid(83, 29), QByteArray("Ann") + QByteArray(26, ' '));
    // The number lies low byte first; going through quint8 keeps a byte of 0x80 or more from
    // spreading its sign over the higher bytes.
    const qint32 stored = qint32(quint8(b[112])) | qint32(quint8(b[113])) << 8 |
                          qint32(quint8(b[114])) << 16 | qint32(quint8(b[115])) << 24;
    EXPECT_EQ(stored, 123456789 ^ ClientHeaderRecord::SsnMask);
    EXPECT_EQ(b.mid(116), QByteArray(12, '\0'));

    ClientHeaderRecord image; // a data image header assigns no file date
    EXPECT_EQ(image.ToBytes().mid(21, 11), QByteArray(11, '\0'));
}

TEST(ClientHeaderRecord, SsnFolding)
{
    EXPECT_EQ(ClientHeaderRecord::FoldSsn("123-45-6789"), ClientHeaderRecord::FoldSsn("123456789"));
    EXPECT_EQ(ClientHeaderRecord::FoldSsn(""), 0);
    EXPECT_EQ(ClientHeaderRecord::FoldSsn("123-45-67890"), 123456789); // 12th character unread
    EXPECT_EQ(ClientHeaderRecord::FoldSsn("0012-345-678"), 1234567); // first 11 characters
    // Eleven nines exceed 2147483647, the most a qint32 holds.
    EXPECT_THROW(ClientHeaderRecord::FoldSsn("99999999999"), VbError);
}

TEST(ClientHeaderRecord, RoundTrip)
{
    ClientHeaderRecord r;
    r.FileDate = QStringLiteral("12/31/01");
    r.ClientId = QStringLiteral("ID1");
    r.LastName = QStringLiteral("Smith");
    r.FirstName = QStringLiteral("Jo");
    // Folding drops the leading zero, so SsnText must pad back to nine digits.
    r.SetSsn(QStringLiteral("012-34-5678"));
    const ClientHeaderRecord back = ClientHeaderRecord::FromBytes(r.ToBytes());
    EXPECT_EQ(back.FileDate.value_or(""), "12/31/01");
    EXPECT_EQ(back.ClientId, "ID1");
    EXPECT_EQ(back.LastName, "Smith");
    EXPECT_EQ(back.FirstName, "Jo");
    EXPECT_EQ(back.SsnText(), "012-34-5678");
    EXPECT_FALSE(ClientHeaderRecord::FromBytes(QByteArray()).FileDate.has_value());
}
