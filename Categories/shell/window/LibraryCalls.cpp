#include "Categories/shell/window/LibraryCalls.h"

#include "Categories/shell/protocol/ShellState.h"
#include "PLGlobal/utilities/Calculator.h"
#include "platform/values/VbError.h"

#include <QWidget>

#include <memory>

namespace LibraryCalls {

int GetPanelCompletion(QWidget *) { return -1; }

void ForgetCompletionCache() {}

void NotifyActiveCategoryForm(QWidget *, int) {}

QWidget *LibraryActiveForm() { return nullptr; }

void SafeFocusChange(QWidget *control)
{
    if (control && control->isEnabled() && control->isVisible())
        control->setFocus();
}

bool ShowChecklist() { return false; }

bool ShowCalculator()
{
    static std::unique_ptr<Calculator> calculator;
    try {
        if (!calculator)
            calculator = std::make_unique<Calculator>();
        calculator->Show();
        return true;
    } catch (const VbError &) {
        calculator.reset();
        return false;
    }
}

} // namespace LibraryCalls
