#pragma once

#include "platform/values/Currency.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A number read from text, kept exact: (-1 if negative) * digits * 10^exponent.
struct DecimalText {
    bool negative = false;
    QByteArray digits; // ASCII digits, no leading zeros; empty means zero
    int exponent = 0;
    int decimals = 0; // digits after the point as written ("12.50" has two)
};

// The whole text as CDbl reads it under United States settings: blanks around,
// "$", a sign or parentheses, "," grouping, decimals, an exponent, "&H"/"&O".
bool ParseNumericText(const QString &text, DecimalText &number);
// The leading number of a text as Val reads it.
DecimalText ParseLeadingNumber(const QString &text);

// The number's magnitude as plain text, without its sign, an exponent or
// grouping, with at least minDecimals decimals ("1250.125").
QString PlainDecimalText(const DecimalText &number, int minDecimals = 0);
double DecimalToDouble(const DecimalText &number);
// A number as a file writes it, the one rule for every number a reader
// takes from a file: blanks around, a sign, decimal digits with at most one
// point ("-12.5", "+3", ".5", "7."); no grouping, radix ("&H32"), exponent
// ("5E1", ".2E1"), currency sign or brackets.
bool ParseFileNumber(const QString &text, DecimalText &number);
// A whole number as a file writes one (ParseFileNumber), its value without
// a fraction ("12", "-7", "12.0"; never rounded: "2.675", "12.50000" and
// ".5" are no whole numbers): raises VB error 13 (Type mismatch) for a
// text that is no whole number, 6 (Overflow) outside min to max.
qint64 FileWholeNumber(const QString &text, qint64 min, qint64 max);
// The same whole number, or none for a text that is no whole number as a
// file writes one or lies outside min to max (a setting's value).
std::optional<qint64> FileWholeNumberOrNone(const QString &text, qint64 min, qint64 max);
// An amount as a file writes it: a number as a file writes it
// (ParseFileNumber) with the amounts' own rules on top: a sign or brackets
// and a "$" before the digits, in either order, blanks between; a comma
// only between groups of three digits of the whole part, the first group
// not led by a zero ("1,234.56"; "1234,56", "1,2,3", "0,500", "&H10", "1e3"
// and "5$" are no amounts).
bool ParseAmountText(const QString &text, DecimalText &number);
// The kinds of number a client types into a box or a grid's cell.
enum class TypedKind {
    Amount, // an amount: a "$" may stand before its digits
    Number, // another number (a percentage): no "$"
    Whole,  // a whole number: no "$", no fraction
};
// What a client typed into a box or a grid's cell, read by the one rule
// of every kind of entry: an amount as a file writes it (ParseAmountText:
// decimal digits, a sign or brackets, which make it negative, a point,
// commas only between groups of three digits), "$" only in an amount, and
// a whole number's fraction refused. Nothing but blanks is blank. Any other
// text is refused, `refusal` saying why in words ("'1234,56' is not an
// amount as written: a comma stands only between groups of three digits
// (1,234.56)."); it is never read as another number.
struct TypedNumber {
    bool blank = false;
    DecimalText number;
    QString refusal;
    bool read() const { return !blank && refusal.isEmpty(); }
};
TypedNumber ReadTypedNumber(const QString &typed, TypedKind kind);
// An amount as a file writes it (ParseAmountText), converted exactly to an
// amount the client files keep: never rounded. Raises VB error 13 (Type
// mismatch) for a text that is no amount, and 6 (Overflow) for an amount
// with more than four decimals as written ("12.50000"), beyond the currency range, or that a stored
// amount would not give back (Currency::survivesDouble).
Currency ExactAmount(const QString &text);
Currency ExactAmount(const DecimalText &number);
// Rounded half to even at the fourth decimal; false when out of range.
bool DecimalToCurrency(const DecimalText &number, Currency &amount);
// A double in VB's general form: up to 15 significant digits, "1E+15", "1E-05".
QString DoubleToText(double value);
// The exact sum of two numbers.
DecimalText AddDecimal(const DecimalText &a, const DecimalText &b);
// The exact product of two numbers.
DecimalText MultiplyDecimal(const DecimalText &a, const DecimalText &b);
// How many digits the number needs written out, from its first digit that
// is not zero to its last one, or to the point when it is whole
// ("777777777777800" has 15, "0.0025" 2).
int SignificantDigits(const DecimalText &number);
enum class Rounding { HalfEven, HalfAwayFromZero };
// Rounds at the given number of decimals (negative: to tens, hundreds, ...).
DecimalText RoundDecimal(const DecimalText &number, int decimals, Rounding rounding = Rounding::HalfEven);
