#pragma once

#include <QString>

// Small text rules the amount and percentage boxes share.

// A text that reads as a number under the locale's rules; "" does not.
bool isNumberText(const QString &text);

// Characters before the decimal point of a plain number text ("-12.5" gives 3).
int integerPartLength(const QString &plainNumber);

// Decimals after the point of a plain number text ("12.5" gives 1).
int decimalPlaces(const QString &plainNumber);

// A digit refused for want of room, in words: more digits before the point
// than the box takes ("%1" for the entry as it would be), or more places.
QString moreDigitsRefusal(int digits);
QString morePlacesRefusal(int places);
