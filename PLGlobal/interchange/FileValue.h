#pragma once

#include "platform/values/Variant.h"

#include <QString>

// A value read from an exchange file (data image, recall file, TXF file)
// converted once for a field of the given type: an amount for a currency
// field exactly (ExactAmount); a number for a number field as a file writes
// it (ParseFileNumber: no radix, exponent or grouping), fitted to the field
// as the engine fits a number; a Boolean as "True" or "False" or such a
// number; a date or text as the engine converts it (type 0, no field: the
// text as it is); a blank text for a field that is no text is Null. A value
// the field cannot keep as
// written raises the engine's errors before anything is stored: 3421 (type
// conversion) for a text that is no value of the type (no amount; a
// fraction for a field of whole numbers, "2.675" for a count or a
// payment's number), 3349 (numeric field overflow) for an amount it would
// have to round or a number out of the type's range.
Variant FileValue(const QString &text, int fieldType);
