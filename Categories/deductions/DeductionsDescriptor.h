#pragma once

#include "Categories/formkit/CategoryDescriptor.h"

namespace Deductions {

// The Deductions category: its forms' declarations, the category form first.
const FormKit::CategoryDescriptor &Descriptor();

} // namespace Deductions
