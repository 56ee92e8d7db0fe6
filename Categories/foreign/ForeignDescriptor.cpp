#include "Categories/foreign/ForeignDescriptor.h"

#include "Categories/foreign/ForeignSpecs.h"

namespace Foreign {

const FormKit::CategoryDescriptor &Descriptor()
{
    static const FormKit::CategoryDescriptor descriptor{
        .forms = {
            &frmForeignSpec(),
            &frmForgnW2Spec(),
            &frmForgnW2StateSpec(),
            &frmFWorkInfSpec(),
            &frmFHousInfSpec(),
            &frmNROthIncSpec(),
            &frmUSImmigSpec(),
        },
    };
    return descriptor;
}

} // namespace Foreign
