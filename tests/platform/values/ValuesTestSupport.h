#pragma once

#include "platform/values/VbError.h"
#include "platform/values/Variant.h"

#include <functional>
#include <ostream>

// GoogleTest printing of a Variant: its type number and text.
inline void PrintTo(const Variant &value, std::ostream *out)
{
    *out << "Variant(type " << int(value.type());
    if (!value.isNull())
        *out << ", \"" << value.toString().toStdString() << '"';
    *out << ')';
}

// The VB error number an action raises, 0 when it raises none.
inline int errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const VbError &e) {
        return e.number();
    }
    return 0;
}
