#pragma once

#include "platform/values/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// VB's conversion and numeric functions under United States settings.

// Leading number of a text: blanks, tabs and line feeds are skipped anywhere,
// the number ends at the first character that cannot continue it ("1 500" is
// 1500, "1,500" is 1); "&H" and "&O" prefixes read hexadecimal and octal.
double Val(const QString &text);
double Val(const Variant &value); // Null raises 94

QString CStr(const Variant &value);
// Numbers with a leading blank when not negative; Null stays Null.
Variant Str(const Variant &value);
qint32 CLng(const Variant &value);
qint16 CInt(const Variant &value);
double CDbl(const Variant &value);
Currency CCur(const Variant &value);
bool CBool(const Variant &value);
// A Date Variant.
Variant CDate(const Variant &value);

// "&": Null and Empty count as ""; Null & Null is Null.
Variant Concat(const Variant &a, const Variant &b);

// Floor and truncation, keeping the numeric type; Null stays Null; a String becomes a Double.
Variant Int(const Variant &value);
Variant Fix(const Variant &value);
// Rounded half to even at the given number of decimals (0 to 15).
Variant Round(const Variant &value, int decimals = 0);

// Texts and values that CDbl / CDate accept; Empty is numeric, Null is neither.
bool IsNumeric(const Variant &value);
bool IsDate(const Variant &value);
inline bool IsNull(const Variant &value) { return value.isNull(); }
inline bool IsEmpty(const Variant &value) { return value.isEmpty(); }

// Text of a value by a VB format pattern ("mm/dd/yy", "#,##0.00", "$#,##0", ...).
// Without a pattern: as CStr. Null gives "".
QString Format(const Variant &value, const QString &pattern = QString());

// Dates.
// Day number of a date; months and days out of range roll over as in VB.
Variant DateSerial(int year, int month, int day);
int Year(const Variant &date);
int Month(const Variant &date);
int Day(const Variant &date);
double DateToSerial(QDate date);
double DateTimeToSerial(const QDateTime &at);
QDateTime SerialToDateTime(double serial);
