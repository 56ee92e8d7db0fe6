#pragma once

#include <QString>

// Small text rules the amount and percentage boxes share.

// A text that reads as a number under the locale's rules; "" does not.
bool isNumberText(const QString &text);

// Characters before the decimal point of a plain number text ("-12.5" gives 3).
int integerPartLength(const QString &plainNumber);
