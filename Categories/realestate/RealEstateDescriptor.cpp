#include "Categories/realestate/RealEstateDescriptor.h"

#include "Categories/realestate/RealEstateSpecs.h"

namespace RealEstate {

const FormKit::CategoryDescriptor &Descriptor()
{
    static const FormKit::CategoryDescriptor descriptor{
        .forms = {
            &frmRealEstSpec(),
            &frmIntTxPntSpec(),
            &frmHmIntDetSpec(),
            &frmPointsSpec(),
            &frmSaPrinRsSpec(),
            &frmRentUseSpec(),
        },
    };
    return descriptor;
}

} // namespace RealEstate
