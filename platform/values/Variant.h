#pragma once

#include "platform/values/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// A VB Variant: Empty, Null, Boolean, Long, Double, Currency, Date or String.
// Conversions follow VB's rules under United States settings and raise
// VbError 13 (Type mismatch), 6 (Overflow) or 94 (Invalid use of Null).
// A Date is held as VB holds it: a double counting days since 12/30/1899,
// the fraction being the time of day.
class Variant {
public:
    // Numbered as VB's VarType numbers them.
    enum class Type { Empty = 0, Null = 1, Long = 3, Double = 5, Currency = 6, Date = 7, String = 8, Boolean = 11 };

    Variant() = default; // Empty
    static Variant null();
    Variant(bool value);
    Variant(int value);
    Variant(long value);      // outside the Long range: a Double
    Variant(long long value); // outside the Long range: a Double
    Variant(double value);
    Variant(Currency value);
    Variant(const QString &value);
    Variant(const char *value);
    Variant(QDate date);          // an invalid date is Null
    Variant(const QDateTime &at); // an invalid date-time is Null
    static Variant fromDateSerial(double serial);

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isEmpty() const { return m_type == Type::Empty; }
    // Long, Double, Currency or Boolean.
    bool isNumber() const;

    // CStr: Empty is "", Null raises 94.
    QString toString() const;
    // CLng: rounded half to even, 32-bit range.
    qint32 toLong() const;
    // CDbl
    double toDouble() const;
    // CBool: numbers are True when not zero; "True"/"False" in any case.
    bool toBool() const;
    // CCur
    Currency toCurrency() const;
    // CDate as a serial (days since 12/30/1899), as a date-time and as a date.
    double toDateSerial() const;
    QDateTime toDate() const;
    QDate toQDate() const;

    // Same type and same value (Strings compared exactly); for tests and lookups.
    friend bool operator==(const Variant &a, const Variant &b);

private:
    Type m_type = Type::Empty;
    qint64 m_int = 0;  // Long, Boolean (-1/0), Currency raw
    double m_dbl = 0;  // Double, Date serial
    QString m_str;
};

// VB arithmetic: Null in, Null out; Empty is 0; a Long result that overflows
// becomes a Double; "+" of two Strings concatenates; "/" gives a Double.
Variant operator+(const Variant &a, const Variant &b);
Variant operator-(const Variant &a, const Variant &b);
Variant operator*(const Variant &a, const Variant &b);
Variant operator/(const Variant &a, const Variant &b);
Variant operator-(const Variant &a);
