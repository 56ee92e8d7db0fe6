/*
 * Builds tagged values and converts them between types. A constructor sets m_type and the one
 * payload member that type uses: m_int for Long, Boolean and raw Currency, m_dbl for Double and
 * Date, m_str for String. Each conversion switches on m_type and reads only that member, so the
 * tag and payload must be set together. Texts go through numericText or ParseDateText first, and
 * failures leave as VbError through the Raise functions.
 */
#include "platform/values/Variant.h"

#include "platform/values/DateText.h"
#include "platform/values/NumberText.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"

#include <cmath>
#include <limits>

namespace {

bool fitsLong(qint64 value)
{
    return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
}

// Rounds before the range test, so 2147483647.4 is accepted and 2147483647.5 overflows. The
// negated condition also sends NaN to the overflow, since every comparison with NaN is false.
qint32 roundToLong(double value)
{
    const double rounded = std::rint(value); // the default rounding mode is half to even
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        RaiseOverflow();
    return qint32(rounded);
}

// Reads the text whole or raises 13, so callers get exact decimal digits and need no failure path
// of their own.
DecimalText numericText(const QString &text)
{
    DecimalText number;
    if (!ParseNumericText(text, number))
        RaiseTypeMismatch();
    return number;
}

} // namespace

Variant Variant::null()
{
    Variant v;
    v.m_type = Type::Null;
    return v;
}

Variant::Variant(bool value) : m_type(Type::Boolean), m_int(value ? -1 : 0) {}
Variant::Variant(int value) : m_type(Type::Long), m_int(value) {}
Variant::Variant(long value) : Variant(static_cast<long long>(value)) {}

// 2147483647 stays a Long, while 2147483648 becomes a Double. This keeps m_int within 32 bits for
// a Long, which toLong relies on when it narrows without a check.
Variant::Variant(long long value)
{
    if (fitsLong(value)) {
        m_type = Type::Long;
        m_int = value;
    } else {
        m_type = Type::Double;
        m_dbl = double(value);
    }
}

Variant::Variant(double value) : m_type(Type::Double), m_dbl(value) {}
// The raw scaled integer is kept, so an amount passes through a Variant without rounding.
Variant::Variant(Currency value) : m_type(Type::Currency), m_int(value.raw()) {}
Variant::Variant(const QString &value) : m_type(Type::String), m_str(value) {}
Variant::Variant(const char *value) : m_type(Type::String), m_str(QString::fromUtf8(value)) {}

Variant::Variant(QDate date)
{
    if (date.isValid()) {
        m_type = Type::Date;
        m_dbl = DateToSerial(date);
    } else {
        m_type = Type::Null;
    }
}

Variant::Variant(const QDateTime &at)
{
    if (at.isValid()) {
        m_type = Type::Date;
        m_dbl = DateTimeToSerial(at);
    } else {
        m_type = Type::Null;
    }
}

// The check comes before the value is built, so a serial it refuses never becomes a Date.
Variant Variant::fromDateSerial(double serial)
{
    CheckDateSerial(serial);
    Variant v;
    v.m_type = Type::Date;
    v.m_dbl = serial;
    return v;
}

bool Variant::isNumber() const
{
    return m_type == Type::Long || m_type == Type::Double || m_type == Type::Currency || m_type == Type::Boolean;
}

QString Variant::toString() const
{
    switch (m_type) {
    case Type::Empty:
        return QString();
    case Type::Null:
        // Raising does not return, so this case needs no break and cannot fall into the next one.
        RaiseInvalidUseOfNull();
    case Type::Boolean:
        return m_int ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Long:
        return QString::number(m_int);
    case Type::Double:
        return DoubleToText(m_dbl);
    case Type::Currency:
        return Currency::fromRaw(m_int).toString();
    case Type::Date:
        return DateSerialToText(m_dbl);
    case Type::String:
        return m_str;
    }
    return QString();
}

double Variant::toDouble() const
{
    switch (m_type) {
    case Type::Empty:
        return 0.0;
    case Type::Null:
        RaiseInvalidUseOfNull();
    case Type::Boolean:
    case Type::Long:
        return double(m_int);
    case Type::Double:
    case Type::Date:
        return m_dbl;
    case Type::Currency:
        return Currency::fromRaw(m_int).toDouble();
    case Type::String:
        return DecimalToDouble(numericText(m_str));
    }
    return 0.0;
}

qint32 Variant::toLong() const
{
    switch (m_type) {
    case Type::Boolean:
    case Type::Long:
        return qint32(m_int);
    case Type::Currency: {
        // Works on the raw integer to avoid a double. For 2.5, units is 2 and twice equals Scale;
        // 2 is even, so it stays 2. For 3.5, the odd 3 moves to 4, and -3.5 moves to -4, away from
        // zero by the sign of m_int.
        qint64 units = m_int / Currency::Scale;
        const qint64 twice = std::abs(m_int % Currency::Scale) * 2;
        if (twice > Currency::Scale || (twice == Currency::Scale && units % 2 != 0))
            units += m_int < 0 ? -1 : 1;
        if (!fitsLong(units))
            RaiseOverflow();
        return qint32(units);
    }
    case Type::String: {
        // Rounds the decimal digits before converting to double. "0.50000000000000000001" gives 1
        // here; as a double it would first become 0.5 and then round to 0.
        const DecimalText rounded = RoundDecimal(numericText(m_str), 0);
        return roundToLong(DecimalToDouble(rounded));
    }
    default:
        return roundToLong(toDouble());
    }
}

bool Variant::toBool() const
{
    switch (m_type) {
    case Type::Empty:
        return false;
    case Type::Null:
        RaiseInvalidUseOfNull();
    case Type::Boolean:
    case Type::Long:
    case Type::Currency:
        return m_int != 0;
    case Type::Double:
    case Type::Date:
        return m_dbl != 0.0;
    case Type::String: {
        const QString text = m_str.trimmed();
        if (text.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
        // Any other text must read as a number, or 13 is raised. Empty digits mean zero, so "0.00"
        // is False.
        return !numericText(m_str).digits.isEmpty();
    }
    }
    return false;
}

Currency Variant::toCurrency() const
{
    switch (m_type) {
    case Type::Empty:
        return Currency();
    case Type::Null:
        RaiseInvalidUseOfNull();
    case Type::Boolean:
    case Type::Long:
        return Currency::fromLong(m_int);
    case Type::Currency:
        return Currency::fromRaw(m_int);
    case Type::Double:
    case Type::Date:
        return Currency::fromDouble(m_dbl);
    case Type::String: {
        Currency amount;
        // Goes from decimal digits straight to the amount, with no double between, so the only
        // rounding is the one at the fourth decimal.
        if (!DecimalToCurrency(numericText(m_str), amount))
            RaiseOverflow();
        return amount;
    }
    }
    return Currency();
}

// A Date returns its serial as held. A text must read as a date, and other types give their
// numeric value; both then pass CheckDateSerial before they are returned.
double Variant::toDateSerial() const
{
    double serial = 0.0;
    switch (m_type) {
    case Type::Empty:
        return 0.0;
    case Type::Null:
        RaiseInvalidUseOfNull();
    case Type::Date:
        return m_dbl;
    case Type::String:
        if (!ParseDateText(m_str, serial))
            RaiseTypeMismatch();
        break;
    default:
        serial = toDouble();
        break;
    }
    CheckDateSerial(serial);
    return serial;
}

QDateTime Variant::toDate() const
{
    return SerialToDateTime(toDateSerial());
}

QDate Variant::toQDate() const
{
    return toDate().date();
}

// Types are compared first, with no conversion: Long 1 and Double 1.0 are unequal. Two Nulls are
// equal here, although Null in arithmetic yields Null.
bool operator==(const Variant &a, const Variant &b)
{
    if (a.m_type != b.m_type)
        return false;
    switch (a.m_type) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
        return true;
    case Variant::Type::Boolean:
    case Variant::Type::Long:
    case Variant::Type::Currency:
        return a.m_int == b.m_int;
    case Variant::Type::Double:
    case Variant::Type::Date:
        return a.m_dbl == b.m_dbl;
    case Variant::Type::String:
        return a.m_str == b.m_str;
    }
    return false;
}
