#pragma once

#include <QString>

// Small text rules the amount and percentage boxes share.

// A text that reads as a number under the locale's rules; "" does not.
bool isNumberText(const QString &text);

// Characters before the decimal point of a plain number text ("-12.5" gives 3).
int integerPartLength(const QString &plainNumber);

// Decimals after the point of a plain number text ("12.5" gives 1).
int decimalPlaces(const QString &plainNumber);

// The digits of an entry as typed before its point, and after it (a sign,
// brackets, "$" and commas take no digit's room: "(1,234.5)" has 4 and 1).
int digitsBeforePoint(const QString &entry);
int digitsAfterPoint(const QString &entry);

// A digit refused for want of room, in words: more digits before the point
// than the box takes ("%1" for the entry as it would be), or more places.
QString moreDigitsRefusal(int digits);
QString morePlacesRefusal(int places);
