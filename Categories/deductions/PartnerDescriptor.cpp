/*
 * Builds the descriptor on the first call, with the partnership form ahead of the S corporation's;
 * later calls return the same object.
 */
#include "Categories/deductions/PartnerDescriptor.h"

#include "Categories/deductions/PartnerSpecs.h"

namespace Deductions {

const FormKit::CategoryDescriptor &PartnerFormsDescriptor()
{
    static const FormKit::CategoryDescriptor descriptor{
        .forms = {
            &frmPartnerSpec(),
            &frmPartnerSSpec(),
        },
    };
    return descriptor;
}

} // namespace Deductions
