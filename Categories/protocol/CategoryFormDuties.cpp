/*
 * Carries out the steps that category forms share when they load, activate, save and unload. It
 * moves data between a form, its entry in Shell::gCategories and the client data, and keeps
 * Shell::gLoadedForms in order of use. Loading and saving work without client data, but the form
 * must be known to gCategories.
 */
#include "Categories/protocol/CategoryFormDuties.h"

#include "Categories/protocol/Category.h"
#include "Categories/protocol/CategoryForm.h"
#include "Categories/protocol/RegisteredForm.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/protocol/ShellWindow.h"
#include "platform/ui/TabFolder.h"

namespace CategoryFormDuties {

void OnLoad(CategoryForm &form)
{
    Shell::gCategories().LoadPanelStatus(form);
    if (CClientData *cd = Shell::gClientData())
        cd->LoadCmpYNStatus(form.Widget());
}

void OnActivate(CategoryForm &form)
{
    Category &categories = Shell::gCategories();
    // Moves a form already listed to age 1, so OldestForm finds the one left unused longest.
    Shell::gLoadedForms().AddForm(categories.Form(form.FormName()), form.FormName());
}

void OnUpdateData(CategoryForm &form)
{
    Shell::gCategories().SavePanelStatus(form);
    if (CClientData *cd = Shell::gClientData())
        cd->SaveCmpYNStatus(form.Widget());
}

void OnUnload(CategoryForm &form)
{
    // Saves while the form is still listed. The check that follows is needed because RemoveForm
    // throws for an unknown id.
    form.UpdateData(false);
    if (Shell::gLoadedForms().FormAvailable(form.FormName()))
        Shell::gLoadedForms().RemoveForm(form.FormName());
}

namespace {

// A box ticked a moment ago is rated before the status is stored.
void RatePanelOnScreen()
{
    if (ShellWindow *window = Shell::MainWindow())
        window->RatePanelOnScreen();
}

} // namespace

void TakeEveryAnswer()
{
    RatePanelOnScreen();
    // Registered categories whose form is not loaded are skipped.
    for (RegisteredForm *registered : Shell::gCategories().Forms())
        if (CategoryForm *form = registered ? registered->Loaded() : nullptr)
            form->TakeAnswers();
}

void TakeLeavingAnswers(CategoryForm &form)
{
    RatePanelOnScreen();
    form.UpdateData(true);
}

void OnAnswerChanged(CategoryForm &form, int panel, const QString &answer)
{
    Category &categories = Shell::gCategories();
    TabFolder *tab = form.tabCategory();
    tab->SetTab(panel);
    // "yes" gives state 0; "No" or an empty answer gives 1.
    tab->SetTabState(panel, answer.startsWith(QLatin1Char('Y'), Qt::CaseInsensitive) ? 0 : 1);
    for (int i = 0; i < categories.Count(); ++i) {
        if (categories.FormID(i).compare(form.FormName(), Qt::CaseInsensitive) == 0) {
            categories.SetPanelAnswer(i, panel, Variant(answer));
            break;
        }
    }
}

} // namespace CategoryFormDuties
