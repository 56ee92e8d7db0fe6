#pragma once

#include <functional>

class QWidget;

// The root object's members the main window calls; each does nothing while
// no root object exists.
namespace LibraryCalls {

// The active panel's completion (0 to 2) of a form; -1 without a form or
// root object.
int GetPanelCompletion(QWidget *form);
// Makes the library forget its cached completion controls.
void ForgetCompletionCache();
// Tells the library which form is the current category form.
void NotifyActiveCategoryForm(QWidget *form, int index);
// The form of the library that is active; null when none.
QWidget *LibraryActiveForm();
// Gives the focus to a control safely.
void SafeFocusChange(QWidget *control);
// The library's checklist; False when it is not available.
bool ShowChecklist();
// Shows the calculator (its program started again when it has ended);
// False when it could not be started. `notShown` runs when its window does
// not take the keyboard within a bounded while.
bool ShowCalculator(const std::function<void()> &notShown);
// The forms collection the library walks: a form loaded, a form unloaded.
void FormLoaded(QWidget *form);
void FormUnloaded(QWidget *form);
void CenterForm(QWidget *form);

} // namespace LibraryCalls
