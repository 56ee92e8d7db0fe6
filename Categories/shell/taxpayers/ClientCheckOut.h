#pragma once

#include <QByteArray>

// The accountant's check-out library: tells which client files are checked
// out in the accountant's system. Loaded by the main window in Brandel mode;
// tests put a fake in its place.
class ClientCheckOut {
public:
    virtual ~ClientCheckOut() = default;
    // The file's name without folder and the client identifier, each ending
    // in a NUL; 1 means checked out.
    virtual int PlClientChkOut(const QByteArray &fileName, const QByteArray &clientId, bool qxEdition) = 0;

    // The library in use: a fake set by SetCurrent, else the library the
    // main window loaded; null when there is none.
    static ClientCheckOut *Current();
    static void SetCurrent(ClientCheckOut *library);
};
