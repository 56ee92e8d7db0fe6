#pragma once

#include "Categories/formkit/CategoryDescriptor.h"

namespace Investments {

// The Investments category: its forms' declarations, the category form first.
const FormKit::CategoryDescriptor &Descriptor();

} // namespace Investments
