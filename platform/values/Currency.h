#pragma once

#include <QString>
#include <QtGlobal>

// A money amount: a 64-bit integer count of 1/10,000 units. Every operation
// that leaves the range raises VB error 6 (Overflow).
class Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    // Whole units (10 is 10.0000).
    static Currency fromLong(qint64 units);
    // Rounded half to even at the fourth decimal.
    static Currency fromDouble(double value);
    static constexpr Currency fromRaw(qint64 raw) { Currency c; c.m_raw = raw; return c; }

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const;
    // Whether the double toDouble gives reads back as this amount (rounded to
    // the ten-thousandth): the client files keep amounts as doubles.
    bool survivesDouble() const;
    // Plain decimal text with up to four decimals and no trailing zeros ("-12.5").
    QString toString() const;

    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator-() const;
    // Product rounded half to even at the fourth decimal.
    Currency operator*(Currency other) const;
    Currency operator*(qint64 factor) const;

    friend constexpr bool operator==(Currency a, Currency b) { return a.m_raw == b.m_raw; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.m_raw <=> b.m_raw; }

private:
    qint64 m_raw = 0;
};
