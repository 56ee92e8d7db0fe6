#include "Categories/retirement/RetirementDescriptor.h"

#include "Categories/retirement/RetirementSpecs.h"

namespace Retirement {

const FormKit::CategoryDescriptor &Descriptor()
{
    static const FormKit::CategoryDescriptor descriptor{
        .forms = {
            &frmRetireSpec(),
            &frmElfIRASpec(),
            &frmElfPensnSpec(),
        },
    };
    return descriptor;
}

} // namespace Retirement
