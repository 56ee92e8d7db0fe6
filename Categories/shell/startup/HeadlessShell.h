#pragma once

#include <QObject>

class CClientData;

// The shell of a batch run: no window, but the client data store's events
// are served as the main window serves them.
class HeadlessShell : public QObject {
    Q_OBJECT

public:
    explicit HeadlessShell(CClientData &cd, QObject *parent = nullptr);

private:
    CClientData &m_cd;
};
