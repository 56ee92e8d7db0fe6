/*
 * Converts Variants between VB's types and carries out its whole-number, rounding, text and
 * type-test functions. The functions with rules of their own branch on the Variant's type first,
 * so that Null, Empty and Currency are settled before a value goes through a double. Int and Fix
 * share one helper and differ only in the direction of the cut. Round works on Currency as an
 * integer count and on other fractional values as decimal text. The plain conversions hand the
 * work, and its failures, to the Variant's own methods.
 */
#include "platform/values/VbFunctions.h"

#include "platform/values/DateText.h"
#include "platform/values/NumberText.h"
#include "platform/values/VbErrors.h"

#include <cmath>
#include <limits>

namespace {

// Rounds a raw Currency count to a number of decimals (0 to 3), half to even.
qint64 roundCurrencyRaw(qint64 raw, int decimals)
{
    // The size of the last kept decimal in raw counts of 1/10000: 2 decimals give 100, 0 decimals
    // give 10000.
    qint64 unit = 1;
    for (int k = decimals; k < 4; ++k)
        unit *= 10;
    qint64 quotient = raw / unit;
    // Division truncates toward zero and the remainder takes the sign of raw, so the size of the
    // remainder is compared and the step goes away from zero. With 2 decimals, raw 12350 gives 123
    // remainder 50, an exact tie on an odd quotient, so 124 and 12400; raw 12450 stays at 124.
    const qint64 twice = std::abs(raw % unit) * 2;
    if (twice > unit || (twice == unit && quotient % 2 != 0))
        quotient += raw < 0 ? -1 : 1;
    qint64 result = 0;
    // Rounding up close to the 64-bit limit can leave the range, which has to raise an overflow
    // instead of wrapping to the other sign.
    if (__builtin_mul_overflow(quotient, unit, &result))
        RaiseOverflow();
    return result;
}

enum class Direction { Floor, Truncate };

Variant wholePart(const Variant &value, Direction direction)
{
    const auto cut = [direction](double x) { return direction == Direction::Floor ? std::floor(x) : std::trunc(x); };
    switch (value.type()) {
    case Variant::Type::Null:
        return Variant::null();
    case Variant::Type::Empty:
    case Variant::Type::Boolean:
    case Variant::Type::Long:
        // These types have no fraction, so the direction does not matter; Empty and Boolean come
        // out as Long.
        return Variant(value.toLong());
    case Variant::Type::Currency: {
        const qint64 raw = value.toCurrency().raw();
        qint64 units = raw / Currency::Scale;
        // The integer division has already cut toward zero, so only a negative amount with a
        // fraction needs one more step down: -1.5 gives -1, then -2 for Floor.
        if (direction == Direction::Floor && raw % Currency::Scale < 0)
            --units;
        return Variant(Currency::fromLong(units));
    }
    case Variant::Type::Date:
        return Variant::fromDateSerial(cut(value.toDateSerial()));
    case Variant::Type::Double:
    case Variant::Type::String:
        return Variant(cut(value.toDouble()));
    }
    return Variant();
}

} // namespace

double Val(const QString &text)
{
    return DecimalToDouble(ParseLeadingNumber(text));
}

double Val(const Variant &value)
{
    return Val(value.toString());
}

QString CStr(const Variant &value)
{
    return value.toString();
}

Variant Str(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Null:
        return Variant::null();
    case Variant::Type::Boolean:
    case Variant::Type::Date:
        return Variant(value.toString());
    case Variant::Type::String:
        // Recurses once at most, because the new Variant holds a number and takes the default
        // branch.
        return Str(Variant(value.toDouble()));
    default: {
        const QString text = value.isEmpty() ? QStringLiteral("0") : value.toString();
        return Variant(text.startsWith(u'-') ? text : u' ' + text);
    }
    }
}

qint32 CLng(const Variant &value)
{
    return value.toLong();
}

qint16 CInt(const Variant &value)
{
    qint32 whole = 0;
    if (value.type() == Variant::Type::Currency || value.type() == Variant::Type::String) {
        whole = value.toLong();
    } else {
        const double rounded = std::rint(value.toDouble());
        // Written as a negated range test so that NaN, which fails both comparisons, overflows too
        // and never reaches the cast. Ties go to even before the test: 32766.5 passes as 32766,
        // 32767.5 becomes 32768 and is refused.
        if (!(rounded >= -32768.0 && rounded <= 32767.0))
            RaiseOverflow();
        whole = qint32(rounded);
    }
    // Needed for the toLong path, where a value such as 40000 fits 32 bits but not 16.
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max())
        RaiseOverflow();
    return qint16(whole);
}

double CDbl(const Variant &value)
{
    return value.toDouble();
}

Currency CCur(const Variant &value)
{
    return value.toCurrency();
}

bool CBool(const Variant &value)
{
    return value.toBool();
}

Variant CDate(const Variant &value)
{
    return Variant::fromDateSerial(value.toDateSerial());
}

Variant Concat(const Variant &a, const Variant &b)
{
    if (a.isNull() && b.isNull())
        return Variant::null();
    const QString left = a.isNull() ? QString() : a.toString();
    const QString right = b.isNull() ? QString() : b.toString();
    return Variant(left + right);
}

Variant Int(const Variant &value)
{
    return wholePart(value, Direction::Floor);
}

Variant Fix(const Variant &value)
{
    return wholePart(value, Direction::Truncate);
}

Variant Round(const Variant &value, int decimals)
{
    // Checked before the type, so a bad count raises even when the value is Null.
    if (decimals < 0 || decimals > 15)
        RaiseInvalidProcedureCall();
    switch (value.type()) {
    case Variant::Type::Null:
        return Variant::null();
    case Variant::Type::Empty:
    case Variant::Type::Boolean:
    case Variant::Type::Long:
        return Variant(value.toLong());
    case Variant::Type::Currency:
        // Currency holds four decimals, so there is nothing left to round.
        if (decimals >= 4)
            return value;
        return Variant(Currency::fromRaw(roundCurrencyRaw(value.toCurrency().raw(), decimals)));
    // A Date is rounded here as its day number and comes back as a plain number, unlike in Int and
    // Fix, which keep it a Date.
    default: {
        // Rounded as the number reads in decimal, so 2.675 goes to 2.68 and 0.125 to 0.12.
        DecimalText number;
        ParseNumericText(DoubleToText(value.toDouble()), number);
        return Variant(DecimalToDouble(RoundDecimal(number, decimals)));
    }
    }
}

bool IsNumeric(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Null:
    case Variant::Type::Date:
        return false;
    case Variant::Type::String: {
        DecimalText number;
        return ParseNumericText(value.toString(), number);
    }
    default:
        return true;
    }
}

bool IsDate(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Date:
        return true;
    case Variant::Type::String: {
        double serial = 0;
        return ParseDateText(value.toString(), serial);
    }
    default:
        return false;
    }
}
