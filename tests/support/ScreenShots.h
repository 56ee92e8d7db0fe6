#pragma once

#include <QString>
#include <QWidget>

// A screenshot's name for the screen scale it was taken at: "name-200.png".
inline QString ShotName(const QString &folder, const QString &name, const QWidget *shown)
{
    return folder + QLatin1Char('/') + name + QStringLiteral("-%1.png").arg(qRound(shown->devicePixelRatioF() * 100));
}
