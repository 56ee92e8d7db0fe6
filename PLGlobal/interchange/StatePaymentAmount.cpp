#include "PLGlobal/interchange/StatePaymentAmount.h"

#include "platform/dao/JetErrors.h"
#include "platform/values/Variant.h"

namespace StatePaymentAmount {

Kind Of(const Currency &amount)
{
    return amount > Currency() ? Kind::Paid : amount == Currency() ? Kind::NotPaid : Kind::BelowZero;
}

void Check(const QString &table, const QString &field, const Variant &value)
{
    if (table.compare(QLatin1String("State Estimated Payments"), Qt::CaseInsensitive) != 0 ||
        !field.startsWith(QLatin1String("Amount - "), Qt::CaseInsensitive) || value.isNull())
        return;
    if (Of(value.toCurrency()) == Kind::BelowZero)
        raiseJetError(JetError::ValidationRule, table + QLatin1Char('.') + field);
}

} // namespace StatePaymentAmount
