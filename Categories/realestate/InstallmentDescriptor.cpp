/*
 * Builds once, on the first call, a descriptor that points at the three installment form specs,
 * which live as long as the program.
 */
#include "Categories/realestate/InstallmentDescriptor.h"

#include "Categories/realestate/InstallmentSpecs.h"

namespace RealEstate {

const FormKit::CategoryDescriptor &InstallmentFormsDescriptor()
{
    static const FormKit::CategoryDescriptor descriptor{
        .forms = {
            &frmInstalmtSpec(),
            &frmPriorInsSpec(),
            &frmInstallSaleSpec(),
        },
    };
    return descriptor;
}

} // namespace RealEstate
