#pragma once

#include <QCoreApplication>
#include <QString>
#include <QWidget>

// A screenshot's name for the screen scale it was taken at: "name-200.png".
inline QString ShotName(const QString &folder, const QString &name, const QWidget *shown)
{
    return folder + QLatin1Char('/') + name + QStringLiteral("-%1.png").arg(qRound(shown->devicePixelRatioF() * 100));
}

// Runs what the program has queued (layout requests, focus changes, deferred
// calls and what they post in turn), then paints `window` at once, so a
// picture taken next shows the window as it stands.
inline void Settle(QWidget *window)
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    window->repaint();
}
