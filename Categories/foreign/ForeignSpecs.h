#pragma once

#include "Categories/formkit/FormSpec.h"

// The declarations of the Foreign category's forms.
namespace Foreign {

const FormKit::FormSpec &frmForeignSpec();
const FormKit::FormSpec &frmForgnW2Spec();
const FormKit::FormSpec &frmForgnW2StateSpec();
const FormKit::FormSpec &frmFWorkInfSpec();
const FormKit::FormSpec &frmFHousInfSpec();
const FormKit::FormSpec &frmNROthIncSpec();
const FormKit::FormSpec &frmUSImmigSpec();

} // namespace Foreign
