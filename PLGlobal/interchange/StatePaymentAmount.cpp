/*
 * Sorts a payment by its sign, taking a default-made Currency as zero.
 */
#include "PLGlobal/interchange/StatePaymentAmount.h"

namespace StatePaymentAmount {

Kind Of(const Currency &amount)
{
    return amount > Currency() ? Kind::Paid : amount == Currency() ? Kind::NotPaid : Kind::BelowZero;
}

} // namespace StatePaymentAmount
