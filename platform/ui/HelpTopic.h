#pragma once

#include <QList>
#include <QString>

// A topic of a help file asked for by number (F1 on a window with a help
// context). Every request is kept, so that tests can see it; when a page for
// the topic is installed, "<context>.html" in a folder named after the help
// file without its extension beside it, the desktop opens that page.
struct HelpRequest {
    QString helpFile;
    int context = 0;
};

void ShowHelpTopic(const QString &helpFile, int context);

// The requests so far, oldest first, and forgetting them.
QList<HelpRequest> helpRequests();
void clearHelpRequests();

// The page that shows a topic (it may not exist).
QString helpTopicPage(const QString &helpFile, int context);
