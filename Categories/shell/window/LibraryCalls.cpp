/*
 * Passes the window's requests on to the shared utilities and forms objects of the shell. Each
 * function fetches its object anew and tests it for null, so callers need no check of their own:
 * actions then do nothing, and queries return -1, null or false.
 */
#include "Categories/shell/window/LibraryCalls.h"

#include "Categories/protocol/ShellState.h"
#include "PLGlobal/utilities/CChecklist.h"
#include "PLGlobal/utilities/Calculator.h"
#include "PLGlobal/utilities/FormsCollection.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/values/VbError.h"

#include <QWidget>

namespace LibraryCalls {

int GetPanelCompletion(QWidget *form)
{
    Utilities *utilities = Shell::gUtilities();
    // -1 also stands for a null form, so callers must tell it from a real completion.
    return utilities && form ? utilities->GetPanelCompletion(form) : -1;
}

void ForgetCompletionCache()
{
    if (Utilities *utilities = Shell::gUtilities())
        utilities->GetPanelCompletion(nullptr);
}

void NotifyActiveCategoryForm(QWidget *form, int index)
{
    if (Utilities *utilities = Shell::gUtilities())
        utilities->NotifyActiveCategoryForm(form, index);
}

QWidget *LibraryActiveForm()
{
    Utilities *utilities = Shell::gUtilities();
    return utilities ? utilities->ActiveForm() : nullptr;
}

void SafeFocusChange(QWidget *control)
{
    if (Utilities *utilities = Shell::gUtilities())
        utilities->SafeFocusChange(control);
}

bool ShowChecklist()
{
    Utilities *utilities = Shell::gUtilities();
    // The checklist can be missing even when the utilities exist.
    if (!utilities || !utilities->Checklist())
        return false;
    utilities->Checklist()->Display();
    return true;
}

bool ShowCalculator(const std::function<void()> &notShown)
{
    Utilities *utilities = Shell::gUtilities();
    if (!utilities)
        return false;
    try {
        Calculator *calculator = utilities->Calculator();
        // Drops the handler of an earlier call, which would otherwise run as well; this removes
        // every connection to NotShown, whoever made it.
        QObject::disconnect(calculator, &Calculator::NotShown, nullptr, nullptr);
        // Connected before Show, so a signal sent while showing reaches the handler.
        QObject::connect(calculator, &Calculator::NotShown, calculator, notShown);
        calculator->Show();
        return true;
    } catch (const VbError &) {
        return false;
    }
}

void FormLoaded(QWidget *form)
{
    if (FormsCollection *forms = Shell::gFormsCollection())
        forms->Add(form);
}

void FormUnloaded(QWidget *form)
{
    if (FormsCollection *forms = Shell::gFormsCollection())
        forms->Remove(form);
}

void CenterForm(QWidget *form)
{
    if (Utilities *utilities = Shell::gUtilities())
        utilities->CenterForm(form);
}

} // namespace LibraryCalls
