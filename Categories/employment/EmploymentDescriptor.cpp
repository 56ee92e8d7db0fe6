/*
 * Builds the single category record, with its menu text, color, help number and eight form
 * specifications, which callers share by reference.
 */
#include "Categories/employment/EmploymentDescriptor.h"

#include "Categories/employment/EmploymentSpecs.h"

namespace Employment {

const FormKit::CategoryDescriptor &Descriptor()
{
    // The forms are held as addresses, so the specs must outlive this record.
    static const FormKit::CategoryDescriptor descriptor{
        .menuCaption = QStringLiteral("&Employment"),
        .caption = QStringLiteral("Employment"),
        .color = 0x000080,
        .helpContext = 320,
        .forms = {
            &frmEmploymentSpec(),
            &frmRegW2Spec(),
            &frmELFW2Spec(),
            &frmPlStateSpec(),
            &frmHouseEmpSpec(),
            &frmKidsSpec(),
            &frmPersonsSpec(),
            &frmProviderSpec(),
        },
    };
    return descriptor;
}

} // namespace Employment
