#include "PLGlobal/interchange/FileValue.h"

#include "platform/dao/DaoEnums.h"
#include "platform/dao/JetErrors.h"
#include "platform/dao/StoredValue.h"
#include "platform/values/NumberText.h"
#include "platform/values/VbError.h"

Variant FileValue(const QString &text, int fieldType)
{
    if (fieldType == 0)
        return Variant(text);
    // A blank is no number, date or amount: the field is left empty.
    if (!StoredValue::isTextType(fieldType) && text.trimmed().isEmpty())
        return Variant::null();
    if (fieldType != dbCurrency)
        return StoredValue::coerce(Variant(text), DataTypeEnum(fieldType));
    try {
        return Variant(ExactAmount(text));
    } catch (const VbError &error) {
        raiseJetError(error.number() == 6 ? JetError::NumericOverflow : JetError::TypeConversion);
    }
}
