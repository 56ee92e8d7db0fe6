/*
 * Does exact money arithmetic on a 64-bit count of ten-thousandths. Sums, differences and products
 * with a whole number are checked for overflow as integers, while the product of two amounts is
 * formed in 128 bits and scaled back by divideScaled. Doubles come in through rawOfDouble, which
 * reports failure so that fromDouble can raise the error and survivesDouble can answer false.
 */
#include "platform/values/Currency.h"

#include "platform/values/VbErrors.h"

#include <cmath>
#include <limits>

namespace {

// Divides by Scale rounding half to even.
qint64 divideScaled(__int128 value)
{
    __int128 quotient = value / Currency::Scale;
    __int128 remainder = value % Currency::Scale;
    const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    // A tie moves only an odd quotient: 5000 stays 0, 15000 goes from 1 to 2. The step takes its
    // sign from `value`, since a quotient of 0 has none.
    if (twice > Currency::Scale || (twice == Currency::Scale && (quotient % 2) != 0))
        quotient += value < 0 ? -1 : 1;
    if (quotient > std::numeric_limits<qint64>::max() || quotient < std::numeric_limits<qint64>::min())
        RaiseOverflow();
    return qint64(quotient);
}

} // namespace

Currency Currency::fromLong(qint64 units)
{
    qint64 raw = 0;
    if (__builtin_mul_overflow(units, Scale, &raw))
        RaiseOverflow();
    return fromRaw(raw);
}

namespace {

// Whole units and the fraction are scaled apart: value * Scale as one double
// loses the last decimals above about 9e11. False when out of range.
bool rawOfDouble(double value, qint64 &raw)
{
    // Written as a negation so that NaN fails too. The bound keeps the cast to qint64 defined; the
    // checked sums below catch the last fraction of a unit.
    if (!(std::fabs(value) < 922337203685478.0))
        return false;
    const double whole = std::trunc(value);
    // rint sends ties to the even number in the default rounding mode: 0.03125 gives 312.5, then
    // 312.
    const auto fraction = qint64(std::rint((value - whole) * double(Currency::Scale)));
    return !__builtin_mul_overflow(qint64(whole), Currency::Scale, &raw) && !__builtin_add_overflow(raw, fraction, &raw);
}

} // namespace

Currency Currency::fromDouble(double value)
{
    qint64 raw = 0;
    if (!rawOfDouble(value, raw))
        RaiseOverflow();
    return fromRaw(raw);
}

double Currency::toDouble() const
{
    // Both parts carry the amount's sign: -125000 gives -12 and -0.5.
    return double(m_raw / Scale) + double(m_raw % Scale) / double(Scale);
}

bool Currency::survivesDouble() const
{
    qint64 raw = 0;
    return rawOfDouble(toDouble(), raw) && raw == m_raw;
}

QString Currency::toString() const
{
    const bool negative = m_raw < 0;
    // Negated as unsigned, because the lowest qint64 has no positive counterpart.
    const quint64 magnitude = negative ? 0 - quint64(m_raw) : quint64(m_raw);
    QString text = QString::number(magnitude / Scale);
    quint64 fraction = magnitude % Scale;
    if (fraction != 0) {
        // The leading zeros count: raw 10500 leaves 500, padded to "0500" and trimmed to "05", for
        // "1.05".
        QString decimals = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (decimals.endsWith(u'0'))
            decimals.chop(1);
        text += u'.' + decimals;
    }
    return negative ? u'-' + text : text;
}

Currency Currency::operator+(Currency other) const
{
    qint64 raw = 0;
    if (__builtin_add_overflow(m_raw, other.m_raw, &raw))
        RaiseOverflow();
    return fromRaw(raw);
}

Currency Currency::operator-(Currency other) const
{
    qint64 raw = 0;
    if (__builtin_sub_overflow(m_raw, other.m_raw, &raw))
        RaiseOverflow();
    return fromRaw(raw);
}

Currency Currency::operator-() const
{
    // Through the checked subtraction, so negating the lowest amount raises Overflow.
    return Currency() - *this;
}

Currency Currency::operator*(Currency other) const
{
    return fromRaw(divideScaled(__int128(m_raw) * other.m_raw));
}

Currency Currency::operator*(qint64 factor) const
{
    qint64 raw = 0;
    if (__builtin_mul_overflow(m_raw, factor, &raw))
        RaiseOverflow();
    return fromRaw(raw);
}
