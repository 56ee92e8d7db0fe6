#pragma once

#include "Categories/formkit/FormSpec.h"

// The declarations of the Retirement category form and its detail forms.
namespace Retirement {

// The record sources of the two distribution lists, which their detail
// forms share.
inline constexpr char IRADistributions[] =
    "SELECT * FROM [Form 353] WHERE [Group Name] = 'Pension & Annuity Income'  AND [X If IRA Distribution] = 'X'";
inline constexpr char PensionDistributions[] =
    "SELECT * FROM [Form 353] WHERE [Group Name] = 'Pension & Annuity Income'  AND [X If IRA Distribution] & '' = ''";

const FormKit::FormSpec &frmRetireSpec();
const FormKit::FormSpec &frmElfIRASpec();
const FormKit::FormSpec &frmElfPensnSpec();

} // namespace Retirement
