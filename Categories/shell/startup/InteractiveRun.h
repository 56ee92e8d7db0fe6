#pragma once

// The interactive run: one instance only, the shared objects, the optional
// offer to install taxpayer data, then the main window until it closes.
namespace InteractiveRun {

int Run();
// Unloads the main window when it is loaded (after a start-up error).
void UnloadMainWindow();

} // namespace InteractiveRun
