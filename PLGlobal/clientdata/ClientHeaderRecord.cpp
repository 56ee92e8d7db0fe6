/*
 * Converts a client header between its fields and a 128-byte record. ToBytes writes texts and the
 * masked number at fixed offsets into a zeroed buffer, and FromBytes reads the same offsets back.
 * The number stays masked in the field and in the record; SetSsn applies the mask and SsnText
 * removes it.
 */
#include "PLGlobal/clientdata/ClientHeaderRecord.h"

#include "platform/values/VbError.h"
#include "platform/values/Windows1252.h"

#include <QtEndian>

#include <limits>

namespace {

void PutText(QByteArray &record, int offset, int width, const QString &text)
{
    // Cutting and padding to the width makes the replacement as long as what it replaces, so later
    // offsets do not shift.
    QByteArray bytes = EncodeWindows1252(text.left(width));
    bytes.append(QByteArray(width - bytes.size(), ' '));
    record.replace(offset, width, bytes);
}

QString GetText(const QByteArray &record, int offset, int width)
{
    QByteArray bytes = record.mid(offset, width);
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return DecodeWindows1252(bytes).trimmed();
}

} // namespace

std::int32_t ClientHeaderRecord::FoldSsn(const QString &ssn)
{
    std::int64_t number = 0;
    for (QChar c : ssn.left(11)) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        // The sum is 64 bits wide and checked after each digit, so it passes the 32-bit limit
        // visibly instead of wrapping.
        number = number * 10 + (c.unicode() - '0');
        if (number > std::numeric_limits<std::int32_t>::max())
            throw VbError(6, QStringLiteral("Overflow"));
    }
    return static_cast<std::int32_t>(number);
}

void ClientHeaderRecord::SetSsn(const QString &ssn)
{
    SSN = FoldSsn(ssn) ^ SsnMask;
}

QString ClientHeaderRecord::SsnText() const
{
    // The unsigned cast keeps the remainder from being negative. An unmasked 12345678 is padded to
    // "012345678" and shown as "012-34-5678".
    const auto number = static_cast<std::uint32_t>(SSN ^ SsnMask) % 1000000000u;
    const QString digits = QStringLiteral("%1").arg(number, 9, 10, QLatin1Char('0'));
    return digits.left(3) + QLatin1Char('-') + digits.mid(3, 2) + QLatin1Char('-') + digits.mid(5);
}

QByteArray ClientHeaderRecord::ToBytes() const
{
    QByteArray record(Size, '\0');
    if (FileDate)
        PutText(record, FileDateOffset, FileDateWidth, *FileDate);
    PutText(record, ClientIdOffset, ClientIdWidth, ClientId);
    PutText(record, LastNameOffset, LastNameWidth, LastName);
    PutText(record, FirstNameOffset, FirstNameWidth, FirstName);
    qToLittleEndian<std::int32_t>(SSN, record.data() + SsnOffset);
    return record;
}

ClientHeaderRecord ClientHeaderRecord::FromBytes(const QByteArray &bytes)
{
    QByteArray record = bytes.left(Size);
    // Short input is filled up with zeros, so the four-byte read at SsnOffset stays inside the
    // buffer.
    record.append(QByteArray(Size - record.size(), '\0'));

    ClientHeaderRecord header;
    const QString date = GetText(record, FileDateOffset, FileDateWidth);
    if (!date.isEmpty())
        header.FileDate = date;
    header.ClientId = GetText(record, ClientIdOffset, ClientIdWidth);
    header.LastName = GetText(record, LastNameOffset, LastNameWidth);
    header.FirstName = GetText(record, FirstNameOffset, FirstNameWidth);
    header.SSN = qFromLittleEndian<std::int32_t>(record.constData() + SsnOffset);
    return header;
}
