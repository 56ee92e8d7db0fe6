/*
 * Pins down the arithmetic of Variant: which type a result takes, how Null spreads, and which
 * error number is raised when there is no result. Variant equality compares the type as well as
 * the value, so each expected value in the tables also fixes the result's type. Currency amounts
 * are built from raw counts of ten-thousandths, so fromRaw(15000) is 1.5.
 */
#include "platform/values/VbFunctions.h"
#include "tests/platform/values/ValuesTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A single Null counts as empty text here, unlike in the arithmetic operators; only two Nulls give
// Null. Two Empty values give a String of no length, not Empty.
TEST(Concat, TreatsNullAsEmptyText)
{
    EXPECT_EQ(Concat(Variant::null(), Variant("a")), Variant("a"));
    EXPECT_EQ(Concat(Variant("a"), Variant::null()), Variant("a"));
    EXPECT_TRUE(Concat(Variant::null(), Variant::null()).isNull());
    EXPECT_EQ(Concat(Variant(), Variant()), Variant(""));
    EXPECT_EQ(Concat(Variant("Total: "), Variant(1.5)), Variant("Total: 1.5"));
    EXPECT_EQ(Concat(Variant(true), Variant(QDate(2001, 1, 2))), Variant("True1/2/2001"));
}

// Null wins before the other operand is converted: "a" - Null is Null, while "a" + 1 raises 13.
TEST(Arithmetic, PropagatesNull)
{
    const Variant n = Variant::null();
    for (const Variant &x : {Variant(1), Variant("a"), Variant(), n}) {
        EXPECT_TRUE((n + x).isNull());
        EXPECT_TRUE((x - n).isNull());
        EXPECT_TRUE((n * x).isNull());
        EXPECT_TRUE((x / n).isNull());
    }
    EXPECT_TRUE((-n).isNull());
}

TEST(Arithmetic, PicksVbResultTypes)
{
    // True counts as -1, so True + True is -2. Two texts are joined by +, but a text and a number
    // are added as Double. Currency times Currency stays Currency (1.5 * 1.5 = 2.25, raw 22500),
    // while Currency plus Double becomes Double.
    const struct {
        Variant result;
        Variant expected;
    } cases[] = {
        {Variant(2) + Variant(3), Variant(5)},
        {Variant(2147483647) + Variant(1), Variant(2147483648.0)},       // Long overflow widens to Double
        {Variant(65536) * Variant(65536), Variant(4294967296.0)},
        {Variant() + Variant(), Variant(0)},
        {Variant(true) + Variant(true), Variant(-2)},
        {Variant("ab") + Variant("cd"), Variant("abcd")},
        {Variant("ab") + Variant(), Variant("ab")},
        {Variant("5") + Variant(3), Variant(8.0)},
        {Variant(Currency::fromRaw(15000)) + Variant(1), Variant(Currency::fromRaw(25000))},
        {Variant(Currency::fromRaw(15000)) * Variant(Currency::fromRaw(15000)), Variant(Currency::fromRaw(22500))},
        {Variant(Currency::fromRaw(15000)) + Variant(0.5), Variant(2.0)},
        {Variant(7) / Variant(2), Variant(3.5)},
        {Variant(QDate(2001, 1, 31)) + Variant(1), Variant(QDate(2001, 2, 1))},
        {Variant(QDate(2001, 3, 1)) - Variant(QDate(2001, 2, 1)), Variant(28.0)},
        {-Variant(Currency::fromRaw(5)), Variant(Currency::fromRaw(-5))},
        {-Variant(-2147483647 - 1), Variant(2147483648.0)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.result, c.expected) << c.expected.toString().toStdString();
}

TEST(Arithmetic, RaisesVbErrors)
{
    // Dividing by zero raises 11, except 0 / 0, which raises 6 (overflow).
    EXPECT_EQ(errorOf([] { Variant(1) / Variant(0); }), 11);
    EXPECT_EQ(errorOf([] { Variant(0) / Variant(0); }), 6);
    EXPECT_EQ(errorOf([] { Variant("a") + Variant(1); }), 13);
    EXPECT_EQ(errorOf([] { Variant("a") * Variant("b"); }), 13);
    const Variant max(Currency::fromRaw(std::numeric_limits<qint64>::max()));
    EXPECT_EQ(errorOf([max] { max + Variant(1); }), 6);
    // 1e309 is beyond the range of a Double, so an error is raised instead of an infinity being
    // returned.
    EXPECT_EQ(errorOf([] { Variant(1e308) * Variant(10.0); }), 6);
}

TEST(Rounding, IntFixAndRoundKeepTheirTypes)
{
    // Int goes down to the next whole number and Fix cuts towards zero, so -1.5 gives -2 and -1.
    // Round takes a half to the even neighbour and goes by the decimal value: 2.675 becomes 2.68
    // although the nearest double lies slightly below it. In Currency, raw 125 is 0.0125 and
    // rounds to 0.01, raw 100.
    const struct {
        Variant result;
        Variant expected;
    } cases[] = {
        {Int(Variant(-2.5)), Variant(-3.0)},
        {Fix(Variant(-2.5)), Variant(-2.0)},
        {Int(Variant(2.9)), Variant(2.0)},
        {Int(Variant("7.8")), Variant(7.0)},
        {Int(Variant(Currency::fromRaw(-15000))), Variant(Currency::fromLong(-2))},
        {Fix(Variant(Currency::fromRaw(-15000))), Variant(Currency::fromLong(-1))},
        {Int(Variant(QDateTime(QDate(2001, 5, 6), QTime(13, 0)))), Variant(QDate(2001, 5, 6))},
        {Round(Variant(2.5)), Variant(2.0)},
        {Round(Variant(3.5)), Variant(4.0)},
        {Round(Variant(-2.5)), Variant(-2.0)},
        {Round(Variant(0.125), 2), Variant(0.12)},
        {Round(Variant(0.135), 2), Variant(0.14)},
        {Round(Variant(2.675), 2), Variant(2.68)},
        {Round(Variant(1234.5678), 2), Variant(1234.57)},
        {Round(Variant(Currency::fromRaw(125)), 2), Variant(Currency::fromRaw(100))},
        {Round(Variant(Currency::fromRaw(150)), 2), Variant(Currency::fromRaw(200))},
        {Round(Variant(Currency::fromRaw(250)), 2), Variant(Currency::fromRaw(200))},
        {Round(Variant(7)), Variant(7)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.result, c.expected) << c.expected.toString().toStdString();
    EXPECT_TRUE(Int(Variant::null()).isNull());
    EXPECT_TRUE(Round(Variant::null(), 2).isNull());
    // A negative count of decimals raises 5.
    EXPECT_EQ(errorOf([] { Round(Variant(1.0), -1); }), 5);
}

} // namespace
