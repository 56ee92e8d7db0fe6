/*
 * Judges from file extensions alone which client the data folder holds; no file is opened.
 */
#include "Categories/shell/window/ClientFolder.h"

#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/protocol/ShellState.h"

#include <QDir>
#include <QFileInfo>

namespace ClientFolder {

QString OnlyOneDB(const QString &dataFolder)
{
    const Shell::Modes &modes = Shell::gModes();
    QStringList kinds{QStringLiteral("pl1"), QStringLiteral("c1i")};
    if (modes.TeamMode)
        kinds << QStringLiteral("r1i");
    const QDir folder(dataFolder);
    QStringList found; // the file of each kind that has one
    for (const QString &kind : kinds) {
        // Two files of one kind already mean several clients.
        const QStringList files = folder.entryList({QStringLiteral("*.") + kind}, QDir::Files, QDir::Name);
        if (files.size() >= 2)
            return {};
        if (!files.isEmpty())
            found << files.first();
    }
    if (found.isEmpty())
        return QStringLiteral("none");
    // The order of kinds decides which file wins: smith.pl1 with smith.c1i gives smith.pl1, while
    // smith.pl1 with jones.c1i gives an empty result.
    const QString candidate = found.first();
    if (found.size() > 1 && ShellUtility::LowerBaseName(found.at(1)) != ShellUtility::LowerBaseName(candidate))
        return {};
    // In this mode a database counts only with a .sta file of the same base name beside it.
    if (modes.BrandelMode && candidate.endsWith(QLatin1String(".pl1"), Qt::CaseInsensitive) &&
        !QFileInfo::exists(folder.filePath(QFileInfo(candidate).completeBaseName() + QStringLiteral(".sta"))))
        return QStringLiteral("none");
    return folder.filePath(candidate);
}

bool HasClientDatabase(const QString &dataFolder)
{
    return !QDir(dataFolder).entryList({QStringLiteral("*.pl1")}, QDir::Files).isEmpty();
}

} // namespace ClientFolder
