/*
 * Builds the Personal descriptor on the first call and returns the same object afterwards. It
 * keeps pointers to the specs, so these must outlive it; the detail specs are function-local
 * statics.
 */
#include "Categories/personal/PersonalDescriptor.h"

#include "Categories/personal/PersonalSpecs.h"

namespace Personal {

const FormKit::CategoryDescriptor &Descriptor()
{
    static const FormKit::CategoryDescriptor descriptor{
        .menuCaption = QStringLiteral("&Personal"),
        .caption = QStringLiteral("Personal"),
        .color = 0xFF0000,
        .helpContext = 310,
        .inUse = true,
        .active = true,
        .forms = {
            &frmPersonalSpec(),
            &frmDependentInfoSpec(),
            &frmDisabledSpec(),
            &frmDiffaddrSpec(),
        },
    };
    return descriptor;
}

} // namespace Personal
