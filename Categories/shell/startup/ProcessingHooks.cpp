/*
 * Runs the category rules that must act on the client data before an export and after an import.
 * Both hooks look up rules through RulesOf and pass over a category that is not registered, while
 * progress is reported all the same.
 */
#include "Categories/shell/startup/ProcessingHooks.h"

#include "Categories/protocol/Category.h"
#include "Categories/protocol/CategoryCatalog.h"
#include "Categories/protocol/CategoryRules.h"
#include "Categories/protocol/RegisteredForm.h"
#include "Categories/protocol/ShellState.h"

#include <QCoreApplication>

namespace {

// The rules of a registered category; null when it is not registered.
CategoryRules *RulesOf(int category)
{
    // Only the upper bound is checked, so category must not be negative.
    Category &categories = Shell::gCategories();
    if (category >= categories.Count())
        return nullptr;
    RegisteredForm *form = categories.Form(category);
    return form ? &form->Rules() : nullptr;
}

void Report(const ProcessingHooks::Progress &progress, int value)
{
    if (progress)
        progress(value);
}

} // namespace

namespace ProcessingHooks {

void PreExport(CClientData &cd, const Progress &progress)
{
    Category &categories = Shell::gCategories();
    for (int i = 0; i < categories.Count(); ++i) {
        if (CategoryRules *rules = RulesOf(i))
            rules->CleanUp(cd);
        Report(progress, i + 1);
        // Pending events are handled between categories, so other handlers can run while cd is
        // only partly cleaned up.
        QCoreApplication::processEvents();
    }
    // These two steps work on data that every registered category has already cleaned up.
    if (CategoryRules *rules = RulesOf(CategoryCatalog::Deductions))
        rules->Save3ColumnTSJ(cd);
    if (CategoryRules *rules = RulesOf(CategoryCatalog::Investments))
        rules->ReCreateB1(cd);
}

void PostImport(CClientData &cd, const Progress &progress)
{
    if (CategoryRules *rules = RulesOf(CategoryCatalog::Investments))
        rules->SplitB1(cd);
    Report(progress, 89);
    if (CategoryRules *rules = RulesOf(CategoryCatalog::Deductions))
        rules->Load3ColumnTSJ(cd);
    Report(progress, 90);
    // Runs last, once the Investments and Deductions data are in place; no progress follows the
    // 90.
    if (CategoryRules *rules = RulesOf(CategoryCatalog::Personal))
        rules->PreAnswerQuestions(cd);
}

} // namespace ProcessingHooks
