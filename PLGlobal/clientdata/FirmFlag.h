#pragma once

#include "platform/values/Variant.h"

// A firm option of [Firm Info]: on when its text is "X" (any case), or when a
// Yes/No or number column holds a true value. Every reader of the firm
// options goes through here, so they agree whatever the column's type.
inline bool FirmFlag(const Variant &value)
{
    if (value.type() == Variant::Type::String)
        return value.toString().compare(QLatin1String("X"), Qt::CaseInsensitive) == 0;
    return value.isNumber() && value.toBool();
}
