/*
 * Works out the settings paths from the environment on each call; neither function creates the
 * folder it names.
 */
#include "platform/registry/ConfigFolder.h"

#include <QDir>

QString windowsDirectory()
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configHome.isEmpty())
        return QDir::cleanPath(configHome);
    return QDir::homePath() + QStringLiteral("/.config");
}

QString registryDirectory()
{
    return windowsDirectory() + QStringLiteral("/pelory");
}
