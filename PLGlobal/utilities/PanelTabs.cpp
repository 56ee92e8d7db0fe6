#include "PLGlobal/utilities/PanelTabs.h"

#include "PLGlobal/clientdata/ListControls.h"
#include "PLGlobal/utilities/ControlState.h"

#include <QMetaObject>
#include <QTabBar>
#include <QTabWidget>

namespace PanelTabs {

QWidget *Find(const QWidget *form) { return ControlState::Find(form, QStringLiteral("tabCategory")); }

int ActiveTab(const QWidget *tabs)
{
    if (const auto *bar = qobject_cast<const QTabBar *>(tabs))
        return bar->currentIndex();
    if (const auto *widget = qobject_cast<const QTabWidget *>(tabs))
        return widget->currentIndex();
    const QVariant tab = tabs->property("ActiveTab");
    if (!tab.isValid())
        ListControls::RaiseNoSuchMember("ActiveTab");
    return tab.toInt();
}

QString TabCaption(const QWidget *tabs, int index)
{
    if (const auto *bar = qobject_cast<const QTabBar *>(tabs))
        return bar->tabText(index);
    if (const auto *widget = qobject_cast<const QTabWidget *>(tabs))
        return widget->tabText(index);
    QString caption;
    if (!QMetaObject::invokeMethod(const_cast<QWidget *>(tabs), "TabCaption", Q_RETURN_ARG(QString, caption),
                                   Q_ARG(int, index)))
        ListControls::RaiseNoSuchMember("TabCaption");
    return caption;
}

} // namespace PanelTabs
