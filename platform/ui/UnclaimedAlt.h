#pragma once

class QKeyEvent;

// An Alt combination that reaches a box (no menu or button took it: Alt+F in
// a window without a File menu) types nothing, as in a Windows box; X11
// would type its letter. AltGr, given as Ctrl+Alt on some keyboards, types.
bool TypesNothing(const QKeyEvent &key);
