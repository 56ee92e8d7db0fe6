#pragma once

#include <QByteArray>
#include <QString>

// The Windows-1252 code page, both ways. Bytes 0x80-0x9F are the 1252
// characters there; the five it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// read as the C1 controls of the same number. A character 1252 cannot hold
// is written as "?".
QString DecodeWindows1252(const QByteArray &bytes);
QByteArray EncodeWindows1252(const QString &text);
