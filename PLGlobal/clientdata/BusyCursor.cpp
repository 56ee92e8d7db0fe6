/*
 * Counts nested busy periods while showing a single hourglass for all of them. BusyCursor changes
 * the count and passes the wanted pointer to ShowPointer, which touches the application's cursor
 * stack only when the hourglass appears or goes, so each pop matches an earlier push. All
 * functions share the one state held by Cursor().
 */
#include "PLGlobal/clientdata/BusyCursor.h"

#include "platform/ui/CursorStack.h"

namespace Utility {

namespace {

struct CursorState {
    int count = 0;
    int pointer = vbDefault;
    int saved = vbDefault;
    bool overrideShown = false;
};

CursorState &Cursor()
{
    static CursorState state;
    return state;
}

// The hourglass is one entry of the application's cursor stack, shown or not.
void ShowPointer(int pointer)
{
    CursorState &c = Cursor();
    c.pointer = pointer;
    const bool wantHourglass = pointer == vbHourglass;
    if (wantHourglass && !c.overrideShown) {
        CursorStack::push(Qt::WaitCursor);
        c.overrideShown = true;
    } else if (!wantHourglass && c.overrideShown) {
        CursorStack::pop();
        c.overrideShown = false;
    }
}

} // namespace

void BusyCursor(int mode)
{
    CursorState &c = Cursor();
    switch (mode) {
    case -1:
        c.count = 0;
        ShowPointer(vbDefault);
        break;
    case 0:
        // At count 2 this leaves 1 and the hourglass stays; a surplus call at 0 gives -1, which is
        // set back to 0.
        if (--c.count >= 1)
            break;
        c.count = 0;
        ShowPointer(vbDefault);
        break;
    case 1:
        ++c.count;
        ShowPointer(vbHourglass);
        break;
    case 2:
        ShowPointer(c.saved);
        break;
    case 3:
        // There is one slot, so a second save before the restore overwrites the first.
        c.saved = c.pointer;
        ShowPointer(vbDefault);
        break;
    default:
        break;
    }
}

int BusyCount() { return Cursor().count; }
int CurrentMousePointer() { return Cursor().pointer; }

} // namespace Utility
