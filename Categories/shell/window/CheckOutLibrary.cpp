/*
 * Finds, opens and holds one shared library for the whole process. Load checks the configured
 * file's owner and permissions before opening it, then puts it in the static slot that Handle
 * reads and Unload empties.
 */
#include "Categories/shell/window/CheckOutLibrary.h"

#include "Categories/shell/modules/ShellUtility.h"

#include <QFileInfo>
#include <QLibrary>

#include <memory>

#include <unistd.h>

namespace {

std::unique_ptr<QLibrary> &Library()
{
    static std::unique_ptr<QLibrary> library;
    return library;
}

} // namespace

namespace CheckOutLibrary {

QString LibraryFile()
{
    const QString folder = ShellUtility::ReadRegistry(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\KivVEXUL"),
                                                      QStringLiteral("Dir"), Variant(QString()))
                               .toString();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/Plchk32.so");
}

bool IsTrusted(const QString &file)
{
    const QFileInfo info(file);
    if (!info.exists() || !info.isFile())
        return false;
    const uint owner = info.ownerId();
    return (owner == 0 || owner == uint(getuid())) && !(info.permissions() & QFileDevice::WriteOther);
}

bool Load()
{
    // The earlier library goes first, so a failed Load leaves none, and pointers obtained from
    // Handle before are no longer valid.
    Unload();
    const QString file = LibraryFile();
    if (file.isEmpty() || !IsTrusted(file))
        return false;
    auto library = std::make_unique<QLibrary>(file);
    if (!library->load())
        return false;
    Library() = std::move(library);
    return true;
}

void Unload()
{
    if (Library()) {
        // Destroying a QLibrary does not unload it, so this must come before the reset.
        Library()->unload();
        Library().reset();
    }
}

QLibrary *Handle() { return Library().get(); }

} // namespace CheckOutLibrary
