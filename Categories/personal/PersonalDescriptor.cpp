#include "Categories/personal/PersonalDescriptor.h"

#include "Categories/personal/PersonalSpecs.h"

namespace Personal {

const FormKit::CategoryDescriptor &Descriptor()
{
    static const FormKit::CategoryDescriptor descriptor{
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
