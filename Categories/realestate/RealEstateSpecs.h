#pragma once

#include "Categories/formkit/FormSpec.h"

// The declarations of the Real Estate category form and its detail forms.
namespace RealEstate {

const FormKit::FormSpec &frmRealEstSpec();
const FormKit::FormSpec &frmIntTxPntSpec();
const FormKit::FormSpec &frmHmIntDetSpec();
const FormKit::FormSpec &frmPointsSpec();
const FormKit::FormSpec &frmSaPrinRsSpec();
const FormKit::FormSpec &frmRentUseSpec();

} // namespace RealEstate
