#pragma once

#include "Categories/formkit/FormSpec.h"

// The declarations of the installment sale forms: the sales of the year and
// of prior years (opened from the Investments form's sales panel) and the
// installment sale or like-kind exchange of a depreciable asset (opened from
// the asset form).
namespace RealEstate {

const FormKit::FormSpec &frmInstalmtSpec();
const FormKit::FormSpec &frmPriorInsSpec();
const FormKit::FormSpec &frmInstallSaleSpec();

} // namespace RealEstate
