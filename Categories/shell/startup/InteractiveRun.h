#pragma once

// The interactive run: one instance only, the shared objects, the optional
// offer to install taxpayer data, then the main window until it closes.
namespace InteractiveRun {

int Run();
// The main window unloaded when it is loaded, then the library's objects
// released: at the run's end, and after a start-up error, before the
// program's statics go (they still use them).
void Release();

} // namespace InteractiveRun
