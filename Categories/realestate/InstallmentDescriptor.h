#pragma once

#include "Categories/formkit/CategoryDescriptor.h"

namespace RealEstate {

// The installment sale forms: their declarations.
const FormKit::CategoryDescriptor &InstallmentFormsDescriptor();

} // namespace RealEstate
