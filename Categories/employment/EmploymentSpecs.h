#pragma once

#include "Categories/formkit/FormSpec.h"

// The declarations of the Employment category form and its detail forms.
namespace Employment {

// Amounts that take no negative value.
inline const FormKit::AmountLimits NotNegative{0, std::nullopt};

const FormKit::FormSpec &frmEmploymentSpec();
// W-2 details: the regular form, the electronic-filing form and its state part.
const FormKit::FormSpec &frmRegW2Spec();
const FormKit::FormSpec &frmELFW2Spec();
const FormKit::FormSpec &frmPlStateSpec();
// Household employees and child care.
const FormKit::FormSpec &frmHouseEmpSpec();
const FormKit::FormSpec &frmKidsSpec();
const FormKit::FormSpec &frmPersonsSpec();
const FormKit::FormSpec &frmProviderSpec();

// The name a per-item question's refusal gives its detail form ("Please go
// to the " & name & " detail form ..."); empty when the question has no
// detail button or a rule of its own.
QString DetailRefusalName(const QString &button);

} // namespace Employment
