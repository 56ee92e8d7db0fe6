#pragma once

#include "Categories/formkit/FormSpec.h"

// The declarations of the Personal category form and its detail forms.
namespace Personal {

const FormKit::FormSpec &frmPersonalSpec();
const FormKit::FormSpec &frmDependentInfoSpec();
const FormKit::FormSpec &frmDisabledSpec();
const FormKit::FormSpec &frmDiffaddrSpec();

} // namespace Personal
