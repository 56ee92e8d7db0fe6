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

int decimalPlaces(const QString &plainNumber)
{
    const int point = int(plainNumber.indexOf(QLatin1Char('.')));
    return point < 0 ? 0 : int(plainNumber.size()) - point - 1;
}

QString moreDigitsRefusal(int digits)
{
    return QStringLiteral("'%1") + QStringLiteral("' has more digits than this field takes (%1).").arg(digits);
}

QString morePlacesRefusal(int places)
{
    return QStringLiteral("This field takes no more digits once %1 decimal places are typed.").arg(places);
}
