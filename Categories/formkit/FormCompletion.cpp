/*
 * Judges a declared form's blankness and completeness from what its controls hold now, stopping at
 * the first required one left empty.
 */
#include "Categories/formkit/FormCompletion.h"

#include "Categories/formkit/ControlTag.h"
#include "Categories/formkit/DeclaredForm.h"

namespace FormKit {

bool IsPanelBlank(const DeclaredForm &form, int panel) { return !form.PanelHoldsData(panel); }

bool IsComplete(const DeclaredForm &form)
{
    for (QWidget *control : form.Controls()) {
        const std::optional<ControlTag> tag = ControlTag::Parse(control->property("Tag").toString());
        // Visibility is asked relative to the form, so inputs count even while the form itself is
        // not shown.
        if (!tag || tag->kind != QLatin1Char('I') || !control->isVisibleTo(const_cast<DeclaredForm *>(&form)))
            continue;
        if (!DeclaredForm::HoldsData(control))
            return false;
    }
    return true;
}

} // namespace FormKit
