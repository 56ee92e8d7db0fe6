/*
 * Evaluates the Variant operators by ranking both operands and computing in the wider kind.
 * Addition, subtraction and multiplication meet in combine, while division and negation choose
 * their own path. Null is answered before any conversion, because the conversions raise 94 for it.
 * Results pass through small helpers that decide the result type and raise 6 when a double is no
 * longer finite.
 */
#include "platform/values/Variant.h"

#include "platform/values/VbErrors.h"

#include <cmath>
#include <limits>

namespace {

// The order matters: combine takes the larger of two kinds, so Currency beats Long and Double
// beats Currency.
enum class Kind { Long, Currency, Double, Date };

// A String counts as Double, so "2" times a Currency is computed in doubles. Null would land in
// the default, so callers rule it out first.
Kind kindOf(const Variant &v)
{
    switch (v.type()) {
    case Variant::Type::Currency:
        return Kind::Currency;
    case Variant::Type::Double:
    case Variant::Type::String:
        return Kind::Double;
    case Variant::Type::Date:
        return Kind::Date;
    default:
        return Kind::Long; // Empty, Boolean, Long
    }
}

bool isText(const Variant &v) { return v.type() == Variant::Type::String; }

Variant fromLongResult(qint64 value)
{
    return Variant(static_cast<long long>(value)); // a Double when outside the Long range
}

Variant fromDoubleResult(double value)
{
    if (!std::isfinite(value))
        RaiseOverflow();
    return Variant(value);
}

Variant dateResult(double serial)
{
    if (!std::isfinite(serial))
        RaiseOverflow();
    return Variant::fromDateSerial(serial);
}

enum class Op { Add, Subtract, Multiply };

Variant combine(const Variant &a, const Variant &b, Op op)
{
    if (a.isNull() || b.isNull())
        return Variant::null();
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    // Only the difference of two Dates is a plain Double, a number of days. A Date plus or minus
    // another kind is again a Date, and a product is a Double.
    if (ka == Kind::Date || kb == Kind::Date) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        switch (op) {
        case Op::Add:
            return dateResult(x + y);
        case Op::Subtract:
            if (ka == Kind::Date && kb == Kind::Date)
                return fromDoubleResult(x - y);
            return dateResult(x - y);
        case Op::Multiply:
            return fromDoubleResult(x * y);
        }
    }
    const Kind kind = std::max(ka, kb);
    if (kind == Kind::Long) {
        // Both factors are 32-bit, so the 64-bit result cannot overflow: 100000 * 100000 gives
        // 10000000000, which fromLongResult returns as a Double.
        const qint64 x = a.toLong();
        const qint64 y = b.toLong();
        switch (op) {
        case Op::Add:
            return fromLongResult(x + y);
        case Op::Subtract:
            return fromLongResult(x - y);
        case Op::Multiply:
            return fromLongResult(x * y);
        }
    }
    if (kind == Kind::Currency) {
        const Currency x = a.toCurrency();
        const Currency y = b.toCurrency();
        switch (op) {
        case Op::Add:
            return Variant(x + y);
        case Op::Subtract:
            return Variant(x - y);
        case Op::Multiply:
            return Variant(x * y);
        }
    }
    const double x = a.toDouble();
    const double y = b.toDouble();
    switch (op) {
    case Op::Add:
        return fromDoubleResult(x + y);
    case Op::Subtract:
        return fromDoubleResult(x - y);
    case Op::Multiply:
        return fromDoubleResult(x * y);
    }
    return Variant();
}

} // namespace

Variant operator+(const Variant &a, const Variant &b)
{
    if (a.isNull() || b.isNull())
        return Variant::null();
    // Empty joins a String as "", so Empty + "5" is "5", but Empty + Empty is the Long 0. "2" +
    // "3" is "23", whereas "2" + 3 goes to combine and gives the Double 5.
    const bool textA = isText(a) || a.isEmpty();
    const bool textB = isText(b) || b.isEmpty();
    if (textA && textB && (isText(a) || isText(b)))
        return Variant(a.toString() + b.toString());
    return combine(a, b, Op::Add);
}

Variant operator-(const Variant &a, const Variant &b)
{
    return combine(a, b, Op::Subtract);
}

Variant operator*(const Variant &a, const Variant &b)
{
    return combine(a, b, Op::Multiply);
}

Variant operator/(const Variant &a, const Variant &b)
{
    if (a.isNull() || b.isNull())
        return Variant::null();
    const double x = a.toDouble();
    const double y = b.toDouble();
    // 0 / 0 raises 6 and 5 / 0 raises 11, so the numerator is tested before the division error.
    if (y == 0.0) {
        if (x == 0.0)
            RaiseOverflow();
        RaiseDivisionByZero();
    }
    return fromDoubleResult(x / y);
}

Variant operator-(const Variant &a)
{
    switch (a.type()) {
    case Variant::Type::Null:
        return Variant::null();
    case Variant::Type::Currency:
        return Variant(-a.toCurrency());
    case Variant::Type::Double:
    case Variant::Type::String:
        return fromDoubleResult(-a.toDouble());
    case Variant::Type::Date:
        return dateResult(-a.toDouble());
    default:
        // Widened before negating, because -(-2147483648) does not fit 32 bits; it comes back as a
        // Double. True, held as -1, becomes the Long 1, and Empty becomes 0.
        return fromLongResult(-qint64(a.toLong()));
    }
}
