#pragma once

#include "platform/values/Currency.h"

#include <QString>

class Variant;

// A state's estimated payment as every reader and the recall writer take
// it: the payment box takes nothing below zero, and zero is a slot not paid.
namespace StatePaymentAmount {

enum class Kind { Paid, NotPaid, BelowZero };
Kind Of(const Currency &amount);

// Raises the engine's refusal of a value its field's rule prohibits (3317)
// for an amount below zero bound for a payment column of
// [State Estimated Payments] ("Amount - T", "- S" or "- J").
void Check(const QString &table, const QString &field, const Variant &value);

} // namespace StatePaymentAmount
