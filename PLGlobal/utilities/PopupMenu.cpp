// The main window's menus as pop-up menus of the library's dialogs.

#include "PLGlobal/utilities/Utilities.h"

#include "PLGlobal/utilities/CGenericSS.h"
#include "PLGlobal/clientdata/IPLQMain.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/values/VbError.h"
#include "platform/values/VbErrors.h"

#include <QCursor>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

constexpr int MainToolsMenu = 4;
constexpr int GraphsItem = 3;

QMenuBar *MenuBar(QWidget *mainForm)
{
    if (auto *window = qobject_cast<QMainWindow *>(mainForm))
        return window->menuBar();
    return mainForm->findChild<QMenuBar *>();
}

// The menu that the menu bar shows at that position now; null when none.
QMenu *ShownMenu(QMenuBar *bar, int index)
{
    int position = 0;
    for (QAction *action : bar->actions()) {
        if (!action->isVisible() || !action->menu())
            continue;
        if (position++ == index)
            return action->menu();
    }
    return nullptr;
}

// A copy of the menu whose items do not run their commands when chosen:
// the choice comes back as the item's place in the menu's definition.
int TrackPopupMenu(QMenu *menu)
{
    QMenu popup;
    const QList<QAction *> items = menu->actions();
    for (QAction *item : items) {
        QAction *copy = popup.addAction(item->icon(), item->text());
        copy->setSeparator(item->isSeparator());
        copy->setEnabled(item->isEnabled());
        copy->setVisible(item->isVisible());
        copy->setCheckable(item->isCheckable());
        copy->setChecked(item->isChecked());
    }
    QAction *chosen = popup.exec(QCursor::pos());
    return chosen ? int(popup.actions().indexOf(chosen)) : -1;
}

} // namespace

void Utilities::PopupMenu(int subMenuIndex)
{
    QWidget *mainForm = LibraryState::MainForm();
    IPLQMain *main = LibraryState::MainWindow();
    if (!mainForm || !main)
        RaiseObjectNotSet();
    QMenuBar *bar = MenuBar(mainForm);
    QMenu *menu = bar ? ShownMenu(bar, subMenuIndex) : nullptr;
    if (!menu)
        return;
    const int item = TrackPopupMenu(menu);
    if (item < 0)
        return;
    if (m_genericSS && m_genericSS->IsDisplaying() && subMenuIndex == MainToolsMenu && item == GraphsItem)
        m_genericSS->ShowTwoYearGraph();
    else
        main->InvokeMenuItem(subMenuIndex, item);
}
