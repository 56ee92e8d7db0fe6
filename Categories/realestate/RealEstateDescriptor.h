#pragma once

#include "Categories/formkit/CategoryDescriptor.h"

namespace RealEstate {

// The Real Estate category: its forms' declarations, the category form first.
const FormKit::CategoryDescriptor &Descriptor();

} // namespace RealEstate
