#pragma once

#include "Categories/deductions/DeductionsDataRules.h"
#include "Categories/formkit/FormSpec.h"

// The declarations of the Deductions category form and its detail forms.
namespace Deductions {

// The casualty or theft events of the category form's casualty panel.
inline constexpr char CasualtyEvents[] = "SELECT * FROM [Form 192] WHERE [Group Name] = 'Casualty'";

const FormKit::FormSpec &frmDeductSpec();
const FormKit::FormSpec &frmNCashOvrSpec();
const FormKit::FormSpec &frmDeductNCSpec();
const FormKit::FormSpec &frmDonatPrpSpec();
const FormKit::FormSpec &frmCharMileSpec();
const FormKit::FormSpec &frmCasItemsSpec();

} // namespace Deductions
