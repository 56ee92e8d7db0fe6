#pragma once

#include "platform/values/Currency.h"

// A state's estimated payment as the readers and the recall writer take
// it: zero is a slot not paid; below zero is no payment, which the payment
// columns' own rule refuses, whoever writes it (the template's validation
// rule, 3317).
namespace StatePaymentAmount {

enum class Kind { Paid, NotPaid, BelowZero };
Kind Of(const Currency &amount);

} // namespace StatePaymentAmount
