#pragma once

#include "Categories/formkit/CategoryDescriptor.h"

namespace Assets {

// The business, farm, vehicle, home office and asset forms: their declarations.
const FormKit::CategoryDescriptor &Descriptor();

} // namespace Assets
