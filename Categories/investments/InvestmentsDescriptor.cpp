/*
 * Builds one descriptor for the Investments category on the first call and returns that same
 * object afterwards; it stores the addresses of the form specs, so each spec function must return
 * a lasting object by reference.
 */
#include "Categories/investments/InvestmentsDescriptor.h"

#include "Categories/investments/InvestmentsSpecs.h"

namespace Investments {

const FormKit::CategoryDescriptor &Descriptor()
{
    static const FormKit::CategoryDescriptor descriptor{
        .menuCaption = QStringLiteral("&Investments"),
        .caption = QStringLiteral("Investments"),
        .color = 0x800000,
        .helpContext = 350,
        .forms = {
            &frmInvestmtSpec(),
            &frmSerEEBndSpec(),
            &frmAddIntInfoSpec(),
            &frmFBAcctOvSpec(),
            &frmFBAcctIfSpec(),
            &frmFBAcctOwSpec(),
            &frmMinorInvIncSpec(),
            &frmIntDivSpec(),
        },
    };
    return descriptor;
}

} // namespace Investments
