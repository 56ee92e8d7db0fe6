#pragma once

class QWidget;

// The root object's members the main window calls. Members the library
// does not offer yet keep the window working with the least they can do.
namespace LibraryCalls {

// The active panel's completion (0 to 2) of a form; -1 when the library
// cannot tell, so that the stored value stays.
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
// Shows the calculator; False when it could not be started.
bool ShowCalculator();

} // namespace LibraryCalls
