#pragma once

#include "Categories/formkit/CategoryDescriptor.h"

namespace Miscellaneous {

// The Miscellaneous category: its forms' declarations, the category form first.
const FormKit::CategoryDescriptor &Descriptor();

} // namespace Miscellaneous
