/*
 * Describes the Deductions category in one static object that holds the addresses of its form
 * specs, with the category form first because FormCatalogue::RegisterCategories takes the
 * category's name and tag from the front of the list.
 */
#include "Categories/deductions/DeductionsDescriptor.h"

#include "Categories/deductions/DeductionsSpecs.h"

namespace Deductions {

const FormKit::CategoryDescriptor &Descriptor()
{
    static const FormKit::CategoryDescriptor descriptor{
        .menuCaption = QStringLiteral("&Deductions"),
        .caption = QStringLiteral("Deductions"),
        .color = 0x008000,
        .helpContext = 330,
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
