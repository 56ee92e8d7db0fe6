#pragma once

namespace FormKit {

class DeclaredForm;

// Whether a panel of a declared form holds nothing, and whether the form's
// required inputs (Tag kind I, shown) all hold values.
bool IsPanelBlank(const DeclaredForm &form, int panel);
bool IsComplete(const DeclaredForm &form);

} // namespace FormKit
