#pragma once

#include "Categories/formkit/CategoryDescriptor.h"

namespace Personal {

// The Personal category: its forms' declarations, the category form first.
const FormKit::CategoryDescriptor &Descriptor();

} // namespace Personal
