#pragma once

#include "platform/values/Variant.h"

// A column value as text, Null read as the empty text.
inline QString FieldText(const Variant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// A column value with Null read as 0.
inline Variant Nz(const Variant &value)
{
    return value.isNull() ? Variant(0) : value;
}
