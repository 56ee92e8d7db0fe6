#pragma once

#include <QString>

class CategoryForm;

// The shell's part of a category form's events; a form calls each at the
// moment named, before (load) or after (the others) its own work.
namespace CategoryFormDuties {

// Load: forgets the validation control, shows the stored panel status and
// restores the stored control values.
void OnLoad(CategoryForm &form);
// Activate: the form becomes the most recently activated loaded form.
void OnActivate(CategoryForm &form);
// The end of UpdateData: panel status and stored control values written.
void OnUpdateData(CategoryForm &form);
// Unload: saves without refresh and leaves the loaded forms.
void OnUnload(CategoryForm &form);
// Every answer typed into the loaded category forms stored in the client
// database (TakeAnswers of each), the forms left as they are: the step
// before a save, a print-out, a recall file and the return; the panel on
// screen is rated first, as the completion timer would. An entry still
// open (a grid's edit) is the caller's to judge first (EntryGate::MayLeave).
void TakeEveryAnswer();
// The answers of the form the client leaves for another category, as the
// save's step takes them: the panel on screen rated first (a box ticked a
// moment ago counts), then the form saved with refresh.
void TakeLeavingAnswers(CategoryForm &form);
// The answer of a panel's question changed: the panel's tab becomes
// current, in use on Yes, and the model keeps the answer.
void OnAnswerChanged(CategoryForm &form, int panel, const QString &answer);

} // namespace CategoryFormDuties
