#include "Categories/investments/InvestmentsDescriptor.h"

#include "Categories/investments/InvestmentsSpecs.h"

namespace Investments {

const FormKit::CategoryDescriptor &Descriptor()
{
    static const FormKit::CategoryDescriptor descriptor{
        .forms = {
            &frmInvestmtSpec(),
            &frmSerEEBndSpec(),
            &frmFBAcctOvSpec(),
            &frmFBAcctIfSpec(),
            &frmFBAcctOwSpec(),
            &frmMinorInvIncSpec(),
        },
    };
    return descriptor;
}

} // namespace Investments
