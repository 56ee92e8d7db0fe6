/*
 * Converts a sample date to a value and back to text, and a sample amount to Currency; a VbError
 * from either conversion counts as a failed check.
 */
#include "Categories/shell/startup/RegionalCheck.h"

#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

bool RegionalSettingsValid()
{
    try {
        if (Format(CDate(Variant(QStringLiteral("1/12/99"))), QStringLiteral("mm/dd/yy"))
                .compare(QStringLiteral("01/12/99"), Qt::CaseInsensitive) != 0)
            return false;
        return CCur(Variant(QStringLiteral("1,000,000"))) == Currency::fromLong(1000000);
    } catch (const VbError &) {
        return false;
    }
}
