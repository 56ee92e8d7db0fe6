#pragma once

#include "Categories/formkit/CategoryDescriptor.h"

namespace Retirement {

// The Retirement category: its forms' declarations, the category form first.
const FormKit::CategoryDescriptor &Descriptor();

} // namespace Retirement
