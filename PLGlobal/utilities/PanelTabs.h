#pragma once

#include <QString>

class QWidget;

// The panel tabs of a category form: its control "tabCategory", one tab per
// panel: a TabFolder (or a QTabBar or QTabWidget). Another control raises
// VbError 438.
namespace PanelTabs {

// The form's tabCategory; null on a form without panel tabs.
QWidget *Find(const QWidget *form);
// The current panel; VbError 438 when the control has no such member.
int ActiveTab(const QWidget *tabs);
QString TabCaption(const QWidget *tabs, int index);

} // namespace PanelTabs
