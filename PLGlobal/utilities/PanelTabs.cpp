/*
 * Reads the current panel and the captions from a form's tab control, whichever of three classes
 * it is. Both readers try TabFolder, then QTabBar, then QTabWidget, and raise when no cast fits,
 * which includes a null pointer. The raise must not return, as no value follows it. Callers
 * therefore test the result of Find first.
 */
#include "PLGlobal/utilities/PanelTabs.h"

#include "PLGlobal/clientdata/ListControls.h"
#include "PLGlobal/utilities/ControlState.h"
#include "platform/ui/TabFolder.h"

#include <QTabBar>
#include <QTabWidget>

namespace PanelTabs {

QWidget *Find(const QWidget *form) { return ControlState::Find(form, QStringLiteral("tabCategory")); }

int ActiveTab(const QWidget *tabs)
{
    if (const auto *folder = qobject_cast<const TabFolder *>(tabs))
        return folder->ActiveTab();
    if (const auto *bar = qobject_cast<const QTabBar *>(tabs))
        return bar->currentIndex();
    if (const auto *widget = qobject_cast<const QTabWidget *>(tabs))
        return widget->currentIndex();
    ListControls::RaiseNoSuchMember("ActiveTab");
}

QString TabCaption(const QWidget *tabs, int index)
{
    if (const auto *folder = qobject_cast<const TabFolder *>(tabs))
        return folder->TabCaption(index);
    if (const auto *bar = qobject_cast<const QTabBar *>(tabs))
        return bar->tabText(index);
    if (const auto *widget = qobject_cast<const QTabWidget *>(tabs))
        return widget->tabText(index);
    ListControls::RaiseNoSuchMember("TabCaption");
}

} // namespace PanelTabs
