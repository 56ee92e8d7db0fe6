/*
 * Gathers the category's settings and the addresses of its form specs into one descriptor, which
 * is built on the first call and shared by later ones.
 */
#include "Categories/miscellaneous/MiscellaneousDescriptor.h"

#include "Categories/miscellaneous/MiscellaneousSpecs.h"

namespace Miscellaneous {

const FormKit::CategoryDescriptor &Descriptor()
{
    // Only addresses are kept in the list, so each spec function must return an object that lives
    // as long as this one.
    static const FormKit::CategoryDescriptor descriptor{
        .menuCaption = QStringLiteral("&Miscellaneous"),
        .caption = QStringLiteral("Miscellaneous"),
        .color = 0x0000FF,
        .helpContext = 380,
        .inUse = true,
        .forms = {
            &frmMiscCatSpec(),
            &frmExtensionSpec(),
            &frmFedEstPaymentsSpec(),
            &frmGamblingSpec(),
            &frmUnemploySpec(),
            &frmEduCredSpec(),
            &frmAdoptionSpec(),
            &frmAdoptExpSpec(),
            &frmAdoptPerSpec(),
            &frmStateTaxInfoSpec(),
            &frmStateEstSpec(),
            &frmStateExtensionSpec(),
        },
    };
    return descriptor;
}

} // namespace Miscellaneous
