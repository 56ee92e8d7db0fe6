#pragma once

#include "Categories/formkit/CategoryDescriptor.h"

namespace Foreign {

// The Foreign category: its forms' declarations, the category form first.
const FormKit::CategoryDescriptor &Descriptor();

} // namespace Foreign
