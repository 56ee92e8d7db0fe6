#pragma once

// The library's reference-counted busy cursor, one per process.
namespace Utility {

// The mouse pointer values the busy cursor moves between.
enum MousePointer { vbDefault = 0, vbHourglass = 11 };

// -1 resets the count and shows the arrow; 1 counts up and shows the
// hourglass; 0 counts down and shows the arrow when nothing is left;
// 3 saves the pointer and shows the arrow (around a message box); 2 brings
// the saved pointer back. Other modes do nothing.
void BusyCursor(int mode);
int BusyCount();
int CurrentMousePointer();

} // namespace Utility
