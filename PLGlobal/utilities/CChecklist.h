#pragma once

#include <QObject>
#include <QString>

// The checklist of documents the client is to send to the accountant: the
// 'Cheklist' rows of [Questions] of the categories in use, each answered
// with a status.
class CChecklist : public QObject {
    Q_OBJECT
public:
    explicit CChecklist(QObject *parent = nullptr) : QObject(parent) {}

    // Shows the checklist and returns when it is closed, or at once (after
    // a message, while a file is open) when nothing is to be listed.
    void Display();
    // Switches a display-code-3 item on or off; nothing in Brandel mode.
    void SetState(const QString &tag, bool state);
};
