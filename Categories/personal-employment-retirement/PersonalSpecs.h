#pragma once

#include "Categories/formkit/FormSpec.h"

// The declarations of the Personal category form and its detail forms.
namespace Personal {

const FormKit::FormSpec &frmPersonal();
const FormKit::FormSpec &frmDependentInfo();
const FormKit::FormSpec &frmDisabled();
const FormKit::FormSpec &frmDiffaddr();

} // namespace Personal
