/*
 * Records each help request in one list shared by the whole process, then opens the topic's page
 * if that file exists. The list grows until it is cleared.
 */
#include "platform/ui/HelpTopic.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

QList<HelpRequest> &requests()
{
    static QList<HelpRequest> list;
    return list;
}

}

QString helpTopicPage(const QString &helpFile, int context)
{
    const QFileInfo file(helpFile);
    // "help/app.v2.hlp" with context 12 gives "help/app.v2/12.html": only the last extension is
    // cut.
    return file.dir().filePath(file.completeBaseName() + QLatin1Char('/')
                               + QString::number(context) + QStringLiteral(".html"));
}

void ShowHelpTopic(const QString &helpFile, int context)
{
    requests().append({helpFile, context});
    const QString page = helpTopicPage(helpFile, context);
    // An empty name would leave "/12.html", tied to no help file; the request stays recorded
    // either way.
    if (!helpFile.isEmpty() && QFileInfo(page).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

QList<HelpRequest> helpRequests()
{
    return requests();
}

void clearHelpRequests()
{
    requests().clear();
}
