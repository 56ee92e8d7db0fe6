#include "Categories/shell/window/ClientFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// Client databases first, then the images that become one when opened.
const QStringList ClientPatterns{QStringLiteral("*.pl1"), QStringLiteral("*.d1i"), QStringLiteral("*.c1i"),
                                 QStringLiteral("*.r1i")};

} // namespace

namespace ClientFolder {

QString OnlyOneDB(const QString &dataFolder)
{
    const QDir folder(dataFolder);
    QSet<QString> clients;
    QString first;
    for (const QString &pattern : ClientPatterns) {
        for (const QFileInfo &file : folder.entryInfoList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
            const QString base = file.completeBaseName().toLower();
            if (clients.contains(base))
                continue;
            clients.insert(base);
            if (first.isEmpty())
                first = file.absoluteFilePath();
        }
    }
    if (clients.isEmpty())
        return QStringLiteral("none");
    return clients.size() == 1 ? first : QString();
}

bool HasClientDatabase(const QString &dataFolder)
{
    return !QDir(dataFolder).entryList({QStringLiteral("*.pl1")}, QDir::Files).isEmpty();
}

} // namespace ClientFolder
