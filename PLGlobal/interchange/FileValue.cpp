#include "PLGlobal/interchange/FileValue.h"

#include "platform/dao/DaoEnums.h"
#include "platform/dao/JetErrors.h"
#include "platform/values/NumberText.h"
#include "platform/values/VbError.h"

Variant FileValue(const QString &text, int fieldType)
{
    if (fieldType != dbCurrency)
        return Variant(text);
    try {
        return Variant(ExactAmount(text));
    } catch (const VbError &error) {
        raiseJetError(error.number() == 6 ? JetError::NumericOverflow : JetError::TypeConversion);
    }
}
