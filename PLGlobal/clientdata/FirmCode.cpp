/*
 * Hashes the variant and the decimal firm code with SHA-256 and reduces the first eight bytes to a
 * decimal text; equal arguments give equal texts.
 */
#include "PLGlobal/clientdata/FirmCode.h"

#include <QCryptographicHash>
#include <QtEndian>

QString EncodeFirmCode(std::int32_t firmCode, bool firstVariant)
{
    const QByteArray input = QByteArrayLiteral("firm-code/") + (firstVariant ? "1/" : "2/") +
                             QByteArray::number(firmCode);
    const QByteArray digest = QCryptographicHash::hash(input, QCryptographicHash::Sha256);
    // A fixed byte order gives the same text on every processor.
    const quint64 bits = qFromBigEndian<quint64>(digest.constData());
    // 10,000,000 to 909,999,999: eight or nine digits.
    const quint64 number = 10000000u + bits % 900000000u;
    return QString::number(number);
}
