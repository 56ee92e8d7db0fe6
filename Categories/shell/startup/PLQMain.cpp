/*
 * Sets up and tears down the objects the rest of the program shares, and offers small disk,
 * memory, colour and database services. The objects live in function-local statics of the unnamed
 * namespace; Shell gets only plain pointers to them, so the statics decide their lifetime.
 * CreateGlobalObjects fills the root object and, outside batch runs, the forms collection;
 * RegisterCategoryForms adds the category registrations; ReleaseGlobalObjects undoes both. The
 * disk and memory checks read through probes that a caller can replace.
 */
#include "Categories/shell/startup/PLQMain.h"

#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/protocol/Category.h"
#include "Categories/protocol/CategoryCatalog.h"
#include "Categories/protocol/RegisteredForm.h"
#include "Categories/protocol/ShellState.h"
#include "PLGlobal/utilities/FormsCollection.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QPalette>
#include <QStorageInfo>

#include <cmath>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<Utilities> &RootObject()
{
    static std::unique_ptr<Utilities> utilities;
    return utilities;
}

// Owns the registrations, while the category list is handed plain pointers; they must stay here
// until ReleaseGlobalObjects has unloaded them.
std::vector<std::unique_ptr<RegisteredForm>> &Registrations()
{
    static std::vector<std::unique_ptr<RegisteredForm>> registrations;
    return registrations;
}

// The forms collection handed to the library in interactive runs.
std::unique_ptr<FormsCollection> &Forms()
{
    static std::unique_ptr<FormsCollection> forms;
    return forms;
}

std::function<qint64(const QString &)> &DiskSpaceProbe()
{
    static std::function<qint64(const QString &)> probe = [](const QString &path) {
        return QStorageInfo(path).bytesAvailable();
    };
    return probe;
}

// When no figure can be had the result is the largest qint64, so LowMemory answers false rather
// than warn for want of data.
qint64 AvailableMemoryKb()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return std::numeric_limits<qint64>::max();
    while (!meminfo.atEnd()) {
        const QByteArray line = meminfo.readLine();
        if (line.startsWith("MemAvailable:"))
            return line.mid(13).trimmed().split(' ').value(0).toLongLong();
    }
    return std::numeric_limits<qint64>::max();
}

std::function<qint64()> &MemoryProbe()
{
    static std::function<qint64()> probe = &AvailableMemoryKb;
    return probe;
}

// The system colours by their Windows index.
QColor PaletteColor(int index)
{
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 5: // window
        return palette.base().color();
    case 8: // window text
        return palette.text().color();
    case 13: // highlight
        return palette.highlight().color();
    case 14: // highlight text
        return palette.highlightedText().color();
    case 16: // button shadow
        return palette.dark().color();
    case 17: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return palette.buttonText().color();
    case 20: // button highlight
        return palette.light().color();
    default: // 15 button face and the rest
        return palette.button().color();
    }
}

} // namespace

namespace PLQMain {

void CreateGlobalObjects(bool batch, QWidget *mainWindow)
{
    Shell::Modes &modes = Shell::gModes();
    RootObject() = std::make_unique<Utilities>();
    Utilities &utilities = *RootObject();
    utilities.SetGlobalParameters(modes.AppPath, modes.AppTitle, modes.KivBrandel, modes.TeamMode);
    if (!batch)
        Forms() = std::make_unique<FormsCollection>();
    // The global parameters are set before this call and ClientData is fetched after it; keep that
    // order. Batch runs pass null for both the window and the collection.
    utilities.InitializeObjects(batch ? nullptr : mainWindow, batch ? nullptr : Forms().get());
    Shell::SetGlobalObjects(&utilities, utilities.ClientData());
    Shell::SetFormsCollection(Forms().get());
    if (!batch)
        utilities.InvokeFunction(QStringLiteral("SetAppHelpFile"), {Variant(modes.HelpFile)});
    utilities.SetHelpFileName(modes.HelpFile);
    if (CClientData *cd = utilities.ClientData())
        cd->FileMode = modes.FileMode;
}

void RegisterCategoryForms()
{
    Category &categories = Shell::gCategories();
    for (int category = 0; category < CategoryCatalog::CategoryCount; ++category) {
        // Skipping a category that is already present lets this run again without adding a second
        // registration for it.
        if (categories.FormAvailable(CategoryCatalog::FormId(category)))
            continue;
        std::unique_ptr<RegisteredForm> registration = CategoryCatalog::MakeRegistration(category);
        // A null registration still goes to AddForm with its form id; only a real one is kept. The
        // plain pointer is taken first because the move below empties the unique_ptr.
        categories.AddForm(registration.get(), CategoryCatalog::FormId(category));
        if (registration)
            Registrations().push_back(std::move(registration));
    }
}

void ReleaseGlobalObjects()
{
    // Every registration is unloaded before the first one is destroyed, with the category models
    // released in between.
    for (const std::unique_ptr<RegisteredForm> &registration : Registrations())
        registration->Unload();
    Shell::ReleaseCategoryModels();
    Registrations().clear();
    // Shell's pointers are cleared while the root object still exists, so that none is left
    // pointing at a destroyed object.
    Shell::SetGlobalObjects(nullptr, nullptr);
    if (RootObject()) {
        RootObject()->GetPanelCompletion(nullptr);
        RootObject()->Terminate();
        RootObject().reset();
    }
    Shell::SetFormsCollection(nullptr);
    // The collection goes after the root object, which was given a plain pointer to it in
    // InitializeObjects.
    Forms().reset();
}

bool CheckDiskSpace(double *freeKb, const QString &path)
{
    const QString measured = path.isEmpty() ? Shell::gModes().AppPath : path;
    qint64 free = DiskSpaceProbe()(measured);
    // A caller that passes freeKb gets the figure and no prompt, however little is free: 1572864
    // bytes gives 1536.
    if (freeKb) {
        *freeKb = double(free) / 1024.0;
        return true;
    }
    while (free < 2097152) {
        // Rounded down to two decimals, so that a shortfall does not show as the full 2 MB:
        // 2097151 bytes shows as 1.99.
        const double megabytes = std::floor(double(free) / 1048576.0 * 100.0) / 100.0;
        const QString prompt = QStringLiteral("Insufficient disk space remains to open files.\n"
                                              "Please free some disk space and try again.\n\nDisk ") +
                               QStorageInfo(measured).rootPath() + QStringLiteral(" free space = ") +
                               QString::number(megabytes) + QStringLiteral(" MB");
        if (Shell::ShowMessage(prompt, vbRetryCancel | vbCritical) == vbCancel)
            return false;
        free = DiskSpaceProbe()(measured);
    }
    return true;
}

void SetDiskSpaceProbe(std::function<qint64(const QString &)> probe)
{
    // An empty function is ignored and the present probe stays, unlike SetAvailableMemoryProbe,
    // where it brings back the default.
    if (probe)
        DiskSpaceProbe() = std::move(probe);
}

bool LowMemory() { return MemoryProbe()() < LowMemoryThresholdKb; }

void SetAvailableMemoryProbe(std::function<qint64()> probe)
{
    MemoryProbe() = probe ? std::move(probe) : std::function<qint64()>(&AvailableMemoryKb);
}

quint32 SysColor(qint32 color)
{
    if (color >= 0)
        return quint32(color);
    // The mask leaves an index from 0 to 31: 0x80000005 is negative as a qint32 and gives 5, the
    // window colour.
    const QColor system = PaletteColor(color & 0x1F);
    // Red goes in the lowest byte: red 255, green 128, blue 0 gives 0x000080FF.
    return quint32(system.red()) | quint32(system.green()) << 8 | quint32(system.blue()) << 16;
}

// The reverse of SysColor's packing; bits above the low 24 are ignored.
QColor ToQColor(quint32 rgb) { return QColor(int(rgb & 0xFF), int(rgb >> 8 & 0xFF), int(rgb >> 16 & 0xFF)); }

bool ObtainWorkspace()
{
    for (int attempt = 1; attempt <= 5; ++attempt) {
        try {
            DBEngine::Default().Workspaces(0);
            return true;
        } catch (const VbError &) {
        }
        // No wait follows the fifth failure, so a full failure costs four waits. Only VbError is
        // retried; another exception leaves the function at once.
        if (attempt < 5) {
            ShellUtility::Wait(2.0f);
            QCoreApplication::processEvents();
        }
    }
    return false;
}

} // namespace PLQMain
