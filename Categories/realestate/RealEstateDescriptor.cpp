/*
 * Builds the category's descriptor on the first call and returns that same object from then on;
 * its form list stores addresses, so the specs it points to have to outlive it.
 */
#include "Categories/realestate/RealEstateDescriptor.h"

#include "Categories/realestate/RealEstateSpecs.h"

namespace RealEstate {

const FormKit::CategoryDescriptor &Descriptor()
{
    static const FormKit::CategoryDescriptor descriptor{
        .menuCaption = QStringLiteral("&Real Estate"),
        .caption = QStringLiteral("Real Estate"),
        .color = 0x008080,
        .helpContext = 340,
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
