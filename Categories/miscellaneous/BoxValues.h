#pragma once

#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "platform/values/Variant.h"

#include <QWidget>

namespace Miscellaneous {

// The value of an amount or date box; Null for anything else.
inline Variant BoxValue(QWidget *box)
{
    if (auto *amount = qobject_cast<CurrencyBox *>(box))
        return amount->Value();
    if (auto *date = qobject_cast<DateBox *>(box))
        return date->Value();
    return Variant::null();
}

} // namespace Miscellaneous
