#pragma once

#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>

// Writes a fuzz input into the file the reader under test opens; False
// when the file cannot be written.
inline bool WriteFuzzInput(const QString &path, const std::uint8_t *data, std::size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    return true;
}
