#pragma once

#include "Categories/formkit/CategoryDescriptor.h"

namespace Employment {

// The Employment category: its forms' declarations, the category form first.
const FormKit::CategoryDescriptor &Descriptor();

} // namespace Employment
