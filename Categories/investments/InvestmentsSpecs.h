#pragma once

#include "Categories/formkit/FormSpec.h"

// The declarations of the Investments category form and its detail forms.
namespace Investments {

const FormKit::FormSpec &frmInvestmtSpec();
// The detail of a row of the interest or dividend grid.
const FormKit::FormSpec &frmAddIntInfoSpec();
const FormKit::FormSpec &frmSerEEBndSpec();
const FormKit::FormSpec &frmFBAcctOvSpec();
const FormKit::FormSpec &frmFBAcctIfSpec();
const FormKit::FormSpec &frmFBAcctOwSpec();
const FormKit::FormSpec &frmMinorInvIncSpec();
const FormKit::FormSpec &frmIntDivSpec();

} // namespace Investments
