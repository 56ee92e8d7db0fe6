// Writes keys into an INI file from a process of its own, for the test of
// writers in two processes: profile_writer_helper <file> <prefix> <count>.
// Writes <prefix>1 .. <prefix><count> into section [Keys]; exits 1 when a
// write fails.
#include "platform/registry/PrivateProfile.h"

#include <QString>

int main(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const int count = QString::fromLocal8Bit(argv[3]).toInt();
    for (int i = 1; i <= count; ++i)
        if (!WritePrivateProfileString(QStringLiteral("Keys"), prefix + QString::number(i), QStringLiteral("x"), file))
            return 1;
    return 0;
}
