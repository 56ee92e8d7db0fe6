/*
 * Measures number texts by searching for a "." and counting around it, and words the refusals for
 * entries with too many digits or places. The functions keep no state.
 */
#include "KivControls/NumberEntryText.h"

#include "platform/values/Variant.h"
#include "platform/values/VbFunctions.h"

#include <algorithm>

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

namespace {

// Counts only 0 to 9, so the closing bracket in the "5)" that digitsAfterPoint cuts from
// "(1,234.5)" adds nothing.
int digitsIn(QStringView text)
{
    return int(std::count_if(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }));
}

} // namespace

int digitsBeforePoint(const QString &entry)
{
    const qsizetype point = entry.indexOf(QLatin1Char('.'));
    return digitsIn(QStringView(entry).left(point < 0 ? entry.size() : point));
}

int digitsAfterPoint(const QString &entry)
{
    const qsizetype point = entry.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : digitsIn(QStringView(entry).mid(point + 1));
}

QString moreDigitsRefusal(int digits)
{
    // arg applies to the second literal alone, before the two are joined, so the first "%1"
    // survives for the caller: 3 digits give "'%1' has more digits than this field takes (3)."
    return QStringLiteral("'%1") + QStringLiteral("' has more digits than this field takes (%1).").arg(digits);
}

QString morePlacesRefusal(int places)
{
    return QStringLiteral("This field takes no more digits once %1 decimal places are typed.").arg(places);
}
