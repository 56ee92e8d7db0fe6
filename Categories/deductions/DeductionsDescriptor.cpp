#include "Categories/deductions/DeductionsDescriptor.h"

#include "Categories/deductions/DeductionsSpecs.h"

namespace Deductions {

const FormKit::CategoryDescriptor &Descriptor()
{
    static const FormKit::CategoryDescriptor descriptor{
        .forms = {
            &frmDeductSpec(),
            &frmNCashOvrSpec(),
            &frmDeductNCSpec(),
            &frmDonatPrpSpec(),
            &frmCharMileSpec(),
            &frmCasItemsSpec(),
        },
    };
    return descriptor;
}

} // namespace Deductions
