#pragma once

#include "Categories/formkit/FormSpec.h"

// The declarations of the Miscellaneous category form, its detail forms
// and the state payment forms.
namespace Miscellaneous {

const FormKit::FormSpec &frmMiscCatSpec();
const FormKit::FormSpec &frmExtensionSpec();
const FormKit::FormSpec &frmFedEstPaymentsSpec();
const FormKit::FormSpec &frmGamblingSpec();
const FormKit::FormSpec &frmUnemploySpec();
const FormKit::FormSpec &frmEduCredSpec();
const FormKit::FormSpec &frmAdoptionSpec();
const FormKit::FormSpec &frmAdoptExpSpec();
const FormKit::FormSpec &frmAdoptPerSpec();
const FormKit::FormSpec &frmStateTaxInfoSpec();
const FormKit::FormSpec &frmStateEstSpec();
const FormKit::FormSpec &frmStateExtensionSpec();

} // namespace Miscellaneous
