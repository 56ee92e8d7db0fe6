#pragma once

#include "Categories/formkit/CategoryDescriptor.h"

namespace Deductions {

// The partnership and S corporation K-1 forms: their declarations.
const FormKit::CategoryDescriptor &PartnerFormsDescriptor();

} // namespace Deductions
