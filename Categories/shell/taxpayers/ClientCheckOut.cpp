/*
 * Hands out one check-out object, whatever stands behind it. Current prefers the one given to
 * SetCurrent and otherwise returns a wrapper that looks up the library's entry point at each call.
 */
#include "Categories/shell/taxpayers/ClientCheckOut.h"

#include "Categories/shell/window/CheckOutLibrary.h"

#include <QLibrary>

namespace {

// Not owned: it must outlive its use here.
ClientCheckOut *g_current = nullptr;

// The entry point of the library the main window loaded.
class LoadedCheckOut : public ClientCheckOut {
public:
    int PlClientChkOut(const QByteArray &fileName, const QByteArray &clientId, bool qxEdition) override
    {
        using Entry = int (*)(const char *, const char *, short);
        QLibrary *library = CheckOutLibrary::Handle();
        auto entry = library ? reinterpret_cast<Entry>(library->resolve("PlClientChkOut")) : nullptr;
        // Without a library or entry point the answer is 0, not checked out.
        return entry ? entry(fileName.constData(), clientId.constData(), short(qxEdition ? -1 : 0)) : 0;
    }
};

} // namespace

ClientCheckOut *ClientCheckOut::Current()
{
    if (g_current)
        return g_current;
    static LoadedCheckOut loaded;
    return CheckOutLibrary::Handle() ? &loaded : nullptr;
}

void ClientCheckOut::SetCurrent(ClientCheckOut *library) { g_current = library; }
