#include "KivControls/NumberEntryText.h"

#include "platform/values/Variant.h"
#include "platform/values/VbFunctions.h"

bool isNumberText(const QString &text)
{
    return !text.isEmpty() && IsNumeric(Variant(text));
}

int integerPartLength(const QString &plainNumber)
{
    const int point = int(plainNumber.indexOf(QLatin1Char('.')));
    return point < 0 ? int(plainNumber.size()) : point;
}
