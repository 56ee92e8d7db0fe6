/*
 * Colours tabs, puts completion marks on them and works out completion percentages, all from the
 * category model in the shell state. The same functions serve the organizer tabs and a form's
 * panel tabs, told apart by comparing the tab folder with the main window's own. The background
 * colour doubles as state: it is how a tab still drawn active is recognised later.
 */
#include "Categories/protocol/TabPictures.h"

#include "Categories/protocol/Category.h"
#include "Categories/protocol/CategoryCatalog.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/protocol/ShellWindow.h"
#include "Categories/protocol/TabMarks.h"
#include "platform/ui/TabFolder.h"

#include <QApplication>
#include <QPalette>

#include <cmath>

namespace {

bool IsOrganizerTabs(const TabFolder *tab)
{
    // Without a main window no folder matches, so every folder is then treated as panel tabs.
    ShellWindow *window = Shell::MainWindow();
    return window && window->tabfolvane() == tab;
}

int CompletionOf(const TabFolder *tab, int index)
{
    const Category &categories = Shell::gCategories();
    // Panel -1 stands for the category itself rather than one of its panels.
    if (IsOrganizerTabs(tab))
        return index < categories.Count() ? categories.GetPanelCompletion(index, -1) : 0;
    ShellWindow *window = Shell::MainWindow();
    const int category = window ? window->CategoryIx() : -1;
    // Panels run from 0 to MaxPanelCount inclusive, so an index equal to it is still valid. With
    // no current category the completion is 0, which clears the mark.
    if (category < 0 || category >= categories.Count() || index > Category::MaxPanelCount)
        return 0;
    return categories.GetPanelCompletion(category, index);
}

// The colours SetTabPicture gives a tab drawn active.
QColor ActiveBackColor(const TabFolder *tab)
{
    // SetTabPicture paints with this colour and SetOnlyTabPictureActive compares against it, so
    // both must keep taking it from here.
    return IsOrganizerTabs(tab) ? QColor(Qt::white) : QApplication::palette().window().color();
}

} // namespace

void SetTabPicture(TabFolder *tab, int index, bool active)
{
    if (!tab)
        return;
    tab->SetTab(index);
    const QPalette palette = QApplication::palette();
    if (IsOrganizerTabs(tab)) {
        const QColor color = CategoryCatalog::Color(index);
        tab->SetTabBackColor(index, active ? ActiveBackColor(tab) : color);
        tab->SetTabForeColor(index, active ? color : QColor(Qt::white));
    } else {
        tab->SetTabBackColor(index, active ? ActiveBackColor(tab) : palette.dark().color());
        tab->SetTabForeColor(index, active ? QColor(Qt::black) : QColor(Qt::white));
    }
    // The mark's background takes the tab's, element 1 (blue) on an active
    // tab and element 0 (white) on an inactive one.
    switch (const int completion = CompletionOf(tab, index)) {
    // Zero removes a mark left from before, while a value outside 0 to 2 leaves the present
    // picture alone.
    case 0:
        tab->SetTabPicture(index, QImage());
        break;
    case 1:
    case 2:
        // The background is read back from the tab, so the colours above must be set before the
        // mark is made.
        tab->SetTabPicture(index, TabMarks::Mark(completion, active, tab->TabBackColor(index),
                                                 tab->devicePixelRatioF()));
        break;
    default:
        break;
    }
}

void SetTabPictureInactive(TabFolder *tab, int index) { SetTabPicture(tab, index, false); }

void SetOnlyTabPictureActive(TabFolder *tab, int index)
{
    if (!tab)
        return;
    // Only tabs that still have the active background are repainted; the others keep their colours
    // and marks.
    for (int other = 0; other < tab->TabCount(); ++other)
        if (other != index && tab->TabBackColor(other) == ActiveBackColor(tab))
            SetTabPictureInactive(tab, other);
    SetTabPicture(tab, index, true);
}

int CompletionPercentOf(const Category &categories, int index, int tabCount)
{
    int inUse = 0;
    int complete = 0;
    // The panels in use of a category; how many.
    auto count = [&](int category) {
        int panels = 0;
        for (int panel = 0; panel <= Category::MaxPanelCount; ++panel) {
            if (categories.GetPanelEnabled(category, panel)) {
                ++panels;
                if (categories.GetPanelCompletion(category, panel) == 2)
                    ++complete;
            }
        }
        inUse += panels;
        return panels;
    };
    if (index < 0) {
        // A category in use with no panel in use has nothing entered yet: it
        // counts as one panel that is not complete.
        for (int category = 0; category < qMin(tabCount, categories.Count()); ++category)
            if (categories.GetPanelEnabled(category, -1) && count(category) == 0)
                ++inUse;
    } else {
        count(index);
    }
    // This also keeps the division below from dividing by zero, since a complete panel is always
    // counted as in use too.
    if (complete == 0)
        return 0;
    // Under the default rounding mode 1 of 8 (12.5) gives 12 and 3 of 8 (37.5) gives 38.
    return int(std::nearbyint(double(complete) / inUse * 100.0));
}
