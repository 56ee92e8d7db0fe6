#include "PLGlobal/interchange/FileValue.h"

#include "platform/dao/DaoEnums.h"
#include "platform/dao/JetErrors.h"
#include "platform/dao/StoredValue.h"
#include "platform/values/NumberText.h"
#include "platform/values/VbError.h"

namespace {

bool IsWholeType(DataTypeEnum type) { return type == dbByte || type == dbInteger || type == dbLong; }

// A number as a file writes it, as a Double for the engine to fit to the
// field (ranges checked); 3421 for any other text and for a fraction in a
// field of whole numbers, which is never rounded ("2.675" is not 3).
Variant FileNumber(const QString &text, DataTypeEnum type)
{
    DecimalText number;
    if (!ParseFileNumber(text, number))
        raiseJetError(JetError::TypeConversion);
    if (IsWholeType(type) && number.exponent < 0)
        raiseJetError(JetError::TypeConversion);
    double value = 0;
    try {
        value = DecimalToDouble(number);
    } catch (const VbError &) {
        raiseJetError(JetError::NumericOverflow);
    }
    return StoredValue::coerce(Variant(value), type);
}

// "True" or "False" as the image writes them, or a number as a file
// writes it (0 is False).
Variant FileBoolean(const QString &text)
{
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return Variant(true);
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return Variant(false);
    DecimalText number;
    if (!ParseFileNumber(text, number))
        raiseJetError(JetError::TypeConversion);
    return Variant(!number.digits.isEmpty());
}

// An amount exactly as written (ExactAmount), else the engine's refusal.
Variant FileAmount(const QString &text)
{
    try {
        return Variant(ExactAmount(text));
    } catch (const VbError &error) {
        raiseJetError(error.number() == 6 ? JetError::NumericOverflow : JetError::TypeConversion);
    }
}

} // namespace

Variant FileValue(const QString &text, int fieldType)
{
    if (fieldType == 0)
        return Variant(text);
    // A blank is no number, date or amount: the field is left empty.
    if (!StoredValue::isTextType(fieldType) && text.trimmed().isEmpty())
        return Variant::null();
    switch (fieldType) {
    case dbCurrency:
        return FileAmount(text);
    case dbBoolean:
        return FileBoolean(text);
    case dbByte:
    case dbInteger:
    case dbLong:
    case dbSingle:
    case dbDouble:
        return FileNumber(text, DataTypeEnum(fieldType));
    default:
        return StoredValue::coerce(Variant(text), DataTypeEnum(fieldType));
    }
}
