#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

// The main program's start-up module: the entry point, the shared objects of
// the library, the registration of the category forms, and services every
// form calls.
namespace PLQMain {

// The entry point; the process's exit status.
int Main(int argc, char **argv);

// Creates the root object and fetches the shared objects; batch runs create
// only the client data store. mainWindow is the callback object (null in
// batch runs).
void CreateGlobalObjects(bool batch, QWidget *mainWindow = nullptr);
// The nine categories in their fixed order; registering loads no form.
void RegisterCategoryForms();
// Releases everything CreateGlobalObjects made, the root object last.
void ReleaseGlobalObjects();

// Free space of the program folder's disk: with freeKb the kilobytes free
// and True; otherwise True once at least 2 MB are free, after the user may
// retry; False on Cancel.
bool CheckDiskSpace(double *freeKb = nullptr, const QString &path = QString());
// Replaces the measurement of free bytes (tests).
void SetDiskSpaceProbe(std::function<qint64(const QString &)> probe);

// True when the available physical memory is below the threshold (24000 KB).
bool LowMemory();
// Replaces the measurement of available memory in KB (tests).
void SetAvailableMemoryProbe(std::function<qint64()> probe);
constexpr qint64 LowMemoryThresholdKb = 24000;

// A negative value names a system colour by its low five bits; any other is
// a red-green-blue value (0x00BBGGRR) returned unchanged.
quint32 SysColor(qint32 color);
QColor ToQColor(quint32 rgb);

// The one database workspace, up to five tries two seconds apart; False
// after the fifth failure.
bool ObtainWorkspace();

} // namespace PLQMain
