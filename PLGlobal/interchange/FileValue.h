#pragma once

#include "platform/values/Variant.h"

#include <QString>

// A value read from an exchange file (data image, recall file, TXF file) for
// a field of the given type: an amount for a currency field converted exactly
// (ExactAmount), any other value as its text, which the engine converts. An
// amount the field cannot keep as written raises the engine's errors before
// anything is stored: 3421 (type conversion) for a text that is no number,
// 3349 (numeric field overflow) for one it would have to round.
Variant FileValue(const QString &text, int fieldType);
