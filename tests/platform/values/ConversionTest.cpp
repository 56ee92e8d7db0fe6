/*
 * Pins down how text becomes a number and a number becomes text, from the loosest reader to the
 * strictest. Val takes whatever number leads the text, CDbl and its relatives need the whole text
 * to be a number, and the readers for files and typed entries also refuse forms such as exponents
 * and radix prefixes. The conversions report failure by error number: 6 for a value out of range,
 * 13 for text of the wrong form, 94 for Null. ReadTypedNumber instead returns its refusal as words
 * for the user.
 */
#include "platform/values/NumberText.h"
#include "platform/values/VbFunctions.h"
#include "tests/platform/values/ValuesTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Val, ReadsTheLeadingNumber)
{
    // Blanks, tabs and line ends are skipped even between digits, so "\t7\n8" is 78, but a comma
    // or any other foreign character ends the number: "1,500" is 1. An exponent without digits is
    // dropped, and text with no leading number gives 0 rather than an error. Four hex digits are
    // read as a signed 16-bit value, so &HFFFF is -1, while &H10000 needs more bits and is 65536.
    const struct {
        const char *text;
        double value;
    } cases[] = {
        {"1 500", 1500},      {"1,500", 1},          {"  -12.5abc", -12.5}, {"&H1F", 31},
        {"&HFFFF", -1},       {"&H10000", 65536},    {"&O17", 15},          {"1.5e2", 150},
        {"1e", 1},            {"2d1", 20},           {".5", 0.5},           {"1.2.3", 1.2},
        {"", 0},              {"abc", 0},            {"\t7\n8", 78},        {"$5", 0},
        {"- 3", -3},          {"12/31/2001", 12},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
    EXPECT_EQ(errorOf([] { Val(Variant::null()); }), 94);
}

TEST(CStr, WritesDataImageText)
{
    // Doubles are written with at most 15 significant digits, which hides the binary remainder of
    // 0.1 + 0.2. The 15 digits of 123456789012345 are still written plainly, but 1e15 would need
    // 16 and takes an exponent. A date at midnight is written without its time, and a serial with
    // no day part, such as 0.5, as the time alone.
    const struct {
        Variant value;
        const char *text;
    } cases[] = {
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(-42), "-42"},
        {Variant(1234.5), "1234.5"},
        {Variant(0.1 + 0.2), "0.3"},
        {Variant(1e15), "1E+15"},
        {Variant(123456789012345.0), "123456789012345"},
        {Variant(0.00001), "1E-05"},
        {Variant(-0.0), "0"},
        {Variant(Currency::fromRaw(12345678)), "1234.5678"},
        {Variant(Currency::fromRaw(-5000)), "-0.5"},
        {Variant(QDate(2001, 3, 5)), "3/5/2001"},
        {Variant(QDateTime(QDate(2001, 3, 5), QTime(14, 7, 9))), "3/5/2001 2:07:09 PM"},
        {Variant(QDateTime(QDate(2001, 3, 5), QTime(0, 30, 0))), "3/5/2001 12:30:00 AM"},
        {Variant::fromDateSerial(0.5), "12:00:00 PM"},
        {Variant(), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CStr(c.value), QString::fromUtf8(c.text)) << c.text;
    EXPECT_EQ(errorOf([] { CStr(Variant::null()); }), 94);
}

TEST(Str, LeadsNonNegativeNumbersWithABlank)
{
    // The blank stands where a minus sign would. Text is converted to a number first, so "12"
    // gains the blank and "x" raises 13. Null passes through, whereas CStr raises 94 for it.
    EXPECT_EQ(Str(Variant(5)).toString(), " 5");
    EXPECT_EQ(Str(Variant(0)).toString(), " 0");
    EXPECT_EQ(Str(Variant(-5)).toString(), "-5");
    EXPECT_EQ(Str(Variant(2.5)).toString(), " 2.5");
    EXPECT_EQ(Str(Variant("12")).toString(), " 12");
    EXPECT_TRUE(Str(Variant::null()).isNull());
    EXPECT_EQ(errorOf([] { Str(Variant("x")); }), 13);
}

TEST(CLng, RoundsHalfToEvenAndChecksRange)
{
    // A half goes to the even neighbour whatever type it came from: 2.5 and raw Currency 25000
    // both give 2, and "$1,234.50" gives 1234. Empty converts to 0, but a text of no length raises
    // 13.
    const struct {
        Variant value;
        qint32 result;
    } cases[] = {
        {Variant(2.5), 2},          {Variant(3.5), 4},         {Variant(-2.5), -2},       {Variant(-3.5), -4},
        {Variant(2.51), 3},         {Variant("1,500"), 1500},  {Variant(" 2.5 "), 2},     {Variant(true), -1},
        {Variant(Currency::fromRaw(25000)), 2},                {Variant(Currency::fromRaw(35000)), 4},
        {Variant(Currency::fromRaw(-15000)), -2},              {Variant("$1,234.50"), 1234},
        {Variant("(7)"), -7},       {Variant(), 0},            {Variant(2147483647.4), 2147483647},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CLng(c.value), c.result) << c.value.toString().toStdString();
    // The range is checked after rounding: 2147483647.4 rounds down and fits, while 2147483647.5
    // rounds to the even 2147483648 and overflows. CInt does the same at its own limit, 32767.
    EXPECT_EQ(errorOf([] { CLng(Variant(2147483647.5)); }), 6);
    EXPECT_EQ(errorOf([] { CLng(Variant("abc")); }), 13);
    EXPECT_EQ(errorOf([] { CLng(Variant("")); }), 13);
    EXPECT_EQ(errorOf([] { CLng(Variant::null()); }), 94);
    EXPECT_EQ(CInt(Variant(32767.4)), 32767);
    EXPECT_EQ(CInt(Variant(-0.5)), 0);
    EXPECT_EQ(errorOf([] { CInt(Variant(32767.5)); }), 6);
    EXPECT_EQ(errorOf([] { CInt(Variant(40000)); }), 6);
}

TEST(CDbl, ReadsUnitedStatesNumbers)
{
    EXPECT_DOUBLE_EQ(CDbl(Variant("1,000,000")), 1000000);
    EXPECT_DOUBLE_EQ(CDbl(Variant("-1.5E3")), -1500);
    EXPECT_DOUBLE_EQ(CDbl(Variant("&H10")), 16);
    // A date converts to its day count, in which day 0 is 30 December 1899.
    EXPECT_DOUBLE_EQ(CDbl(Variant(QDate(2001, 1, 1))), 36892);
    // Val finds a number in "1 500", "1.2.3" and "12/31/2001"; CDbl refuses them because the whole
    // text must be one number.
    for (const char *bad : {"1 500", "1.2.3", "12/31/2001", "abc", "", "  ", "$"})
        EXPECT_EQ(errorOf([bad] { CDbl(Variant(bad)); }), 13) << bad;
}

TEST(CCur, IsExactAndDetectsOverflow)
{
    EXPECT_EQ(CCur(Variant("1,000,000")), Currency::fromLong(1000000));
    // The largest amount has 19 digits, more than a Double can hold, so text has to reach Currency
    // without passing through one.
    EXPECT_EQ(CCur(Variant("922337203685477.5807")).raw(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(CCur(Variant("-922337203685477.5808")).raw(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(CCur(Variant("0.00005")).raw(), 0);  // half to even
    EXPECT_EQ(CCur(Variant("0.00015")).raw(), 2);
    EXPECT_EQ(CCur(Variant(1.23456)).raw(), 12346);
    EXPECT_EQ(errorOf([] { CCur(Variant("922337203685477.5808")); }), 6);
    EXPECT_EQ(errorOf([] { CCur(Variant(1e15)); }), 6);
    EXPECT_EQ(errorOf([] { CCur(Variant("x")); }), 13);

    const Currency max = Currency::fromRaw(std::numeric_limits<qint64>::max());
    EXPECT_EQ(errorOf([max] { (void)(max + Currency::fromRaw(1)); }), 6);
    EXPECT_EQ(errorOf([max] { (void)(max * Currency::fromLong(2)); }), 6);
    // The lowest raw value has no positive counterpart in 64 bits, so negating it overflows.
    EXPECT_EQ(errorOf([] { (void)(-Currency::fromRaw(std::numeric_limits<qint64>::min())); }), 6);
    // Whole amounts are scaled by 10000: 922337203685478 becomes 9223372036854780000, just above
    // the 64-bit limit of 9223372036854775807.
    EXPECT_EQ(errorOf([] { (void)Currency::fromLong(922337203685478); }), 6);
    EXPECT_EQ((Currency::fromRaw(15000) * Currency::fromRaw(1)).raw(), 2); // 1.5 * 0.0001 = 0.00015 -> 0.0002
    EXPECT_EQ((Currency::fromRaw(5000) * Currency::fromRaw(1)).raw(), 0);  // 0.00005 -> 0
}

// A file's amount is kept as written or refused: never rounded.
TEST(ExactAmount, KeepsAFilesAmountOrRefusesIt)
{
    // The minus sign may stand before the "$", and brackets make an amount negative. The entries
    // around 549,755,813,888 (2 to the power 39) mark where a Double's steps grow from about
    // 0.00006 to about 0.00012, wider than one raw unit. Past that point only some amounts survive
    // being stored: .0625 falls exactly on a step and is kept.
    const std::vector<std::pair<const char *, qint64>> kept = {
        {"-12.50", -125000},
        {" $1,234.5678 ", 12345678},
        {"(40)", -400000},
        {"1.2340", 12340},
        {"-$5", -50000},
        {"($.5)", -5000},
        {"123456789012.3456", 1234567890123456},
        {"-549,755,813,888.0625", -5497558138880625},
        {"1,234,567", 12345670000},
        {"-549,755,813,887.07", -5497558138870700},
    };
    for (const auto &[text, raw] : kept)
        EXPECT_EQ(ExactAmount(QString::fromLatin1(text)).raw(), raw) << text;
    // Error 6 means an amount that cannot be kept exactly, 13 a text that is not an amount at all.
    // For -549,755,813,888.07 the nearest Double ends in about .06995, which reads back as .0699,
    // so it is refused. Decimals are counted as written, so "1.23450" fails even though its fifth
    // decimal is a zero.
    const std::vector<std::pair<const char *, int>> refused = {
        {"12345678901.23456", 6},  // a fifth decimal
        {"99999999999.99999", 6},
        {"0.00005", 6},
        {"922337203685477.58", 6}, // a currency value a stored real does not give back
        {"922337203685477.5807", 6},
        {"-549,755,813,888.07", 6},
        {"922337203685477.5808", 6},
        {"1.23450", 6},            // five decimals as written
        {"", 13},
        {"12x", 13},
        // Decimal digits only: no radix, exponent or "$" after the digits.
        {"&HFFFF", 13},
        {"&O17", 13},
        {"&17", 13},
        {"1e3", 13},
        {"1D3", 13},
        {"1,000E2", 13},
        {"5$", 13},
        // A comma stands only between groups of three digits.
        {"1234,56", 13},
        {"$1234,56", 13},
        {"1,2,3", 13},
        {"1,234,5678", 13},
        {"1234,567", 13},
        {"12,34", 13},
        {"1,", 13},
        {"1,234,", 13},
        // No grouped number begins with a group led by a zero.
        {"0,500", 13},
        {"0,001", 13},
        {"-0,250", 13},
        {"0,123", 13},
        {"012,345", 13},
    };
    // The text is copied into t because a lambda cannot capture a structured binding before C++20.
    for (const auto &[text, error] : refused)
        EXPECT_EQ(errorOf([t = text] { ExactAmount(QString::fromLatin1(t)); }), error) << text;
}

// The one rule for a number a reader takes from a file: decimal digits, a
// sign and a point as written, nothing of the language's other forms.
TEST(FileNumber, IsDecimalDigitsAsWritten)
{
    // Each text is paired with its plain form: a plus sign, leading zeros, closing zeros after the
    // point and a bare closing point all disappear.
    const std::vector<std::pair<const char *, const char *>> read = {
        {"50", "50"}, {"-7", "-7"}, {"+3", "3"}, {" 42 ", "42"}, {"007", "7"}, {"12.50", "12.5"},
        {".5", "0.5"}, {"7.", "7"}, {"-0", "0"}, {"\t1\r\n", "1"},
    };
    for (const auto &[text, plain] : read) {
        DecimalText number;
        ASSERT_TRUE(ParseFileNumber(QString::fromLatin1(text), number)) << text;
        // PlainDecimalText leaves out the sign, so it is put back from the negative flag. The "-0"
        // entry therefore also demands that the flag is not set for zero.
        EXPECT_EQ((number.negative ? QStringLiteral("-") : QString()) + PlainDecimalText(number), plain) << text;
    }
    // Grouping commas, "$" and brackets, which ExactAmount accepts, are refused here. The last
    // text is not ASCII, hence fromUtf8.
    for (const char *text : {"&H32", "&HFFFF", "&O62", "&62", "5E1", ".2E1", "1D2", "1e3", "1,000", "$5", "5$",
                             "(5)", "5-", "- 5", "0x32", "", " ", ".", "-", "1.2.3", "1 2", "\xd9\xa1"}) {
        DecimalText number;
        EXPECT_FALSE(ParseFileNumber(QString::fromUtf8(text), number)) << text;
    }
    // Whole numbers as the readers take them: a fraction is none (never
    // rounded), within their width.
    EXPECT_EQ(FileWholeNumber("101", -32768, 32767), 101);
    // A fraction of zero still counts as a whole number.
    EXPECT_EQ(FileWholeNumber("12.0", -32768, 32767), 12);
    for (const char *fraction : {"2.5", "2.675", "12.50000", ".5", "-0.5"})
        EXPECT_EQ(errorOf([fraction] { FileWholeNumber(QString::fromLatin1(fraction), -32768, 32767); }), 13)
            << fraction;
    EXPECT_EQ(FileWholeNumber("-32768", -32768, 32767), -32768);
    EXPECT_EQ(errorOf([] { FileWholeNumber("32768", -32768, 32767); }), 6);
    // Forty nines fit no 64-bit integer, yet the answer must still be overflow (6) and not a
    // wrapped value or a complaint about the form (13).
    EXPECT_EQ(errorOf([] { FileWholeNumber(QString(40, QLatin1Char('9')), -32768, 32767); }), 6);
    EXPECT_EQ(errorOf([] { FileWholeNumber("&H32", -32768, 32767); }), 13);
    EXPECT_EQ(errorOf([] { FileWholeNumber("5E1", -32768, 32767); }), 13);
}

// What a client types, read by one rule in every kind of entry: a number
// as written, or a refusal in words, never another number.
TEST(TypedNumber, IsReadAsWrittenOrRefusedInWords)
{
    // The sentence shared by the refusals about misplaced commas; it replaces %1 in the table
    // below.
    const QString comma = QStringLiteral(" as written: a comma stands only between groups of three digits (1,234.56).");
    // The kind decides which forms pass. "$" is accepted for an Amount but not for a Number, while
    // brackets mean a negative in both. Whole takes "1,000" and "12.0" but refuses "2.5" rather
    // than rounding it.
    const struct {
        const char *typed;
        TypedKind kind;
        const char *read;    // the number, or nullptr: refused
        const char *refusal; // its words, after the typed text in quotes
    } cases[] = {
        {"1,234.50", TypedKind::Amount, "1234.5", nullptr},
        {" (75) ", TypedKind::Amount, "-75", nullptr},
        {"-$5", TypedKind::Amount, "-5", nullptr},
        {"$5", TypedKind::Amount, "5", nullptr},
        {"1234,56", TypedKind::Amount, nullptr, "is not an amount%1"},
        {"12,34", TypedKind::Amount, nullptr, "is not an amount%1"},
        {"1e3", TypedKind::Amount, nullptr,
         "is not an amount as written: type digits, a point before the cents and a minus sign or brackets for an "
         "amount below zero (1,234.56, -75 or (75))."},
        {"1-2", TypedKind::Amount, nullptr, "is not an amount as written: type digits%2"},
        {"12.5", TypedKind::Number, "12.5", nullptr},
        {"(5)", TypedKind::Number, "-5", nullptr},
        {"1,5", TypedKind::Number, nullptr, "is not a number%1"},
        {"$5", TypedKind::Number, nullptr,
         "is not a number as written: type digits and a point before the decimals (12.5)."},
        {"12.0", TypedKind::Whole, "12", nullptr},
        {"2.5", TypedKind::Whole, nullptr, "is not a whole number."},
        {"1,000", TypedKind::Whole, "1000", nullptr},
        {"&H10", TypedKind::Whole, nullptr, "is not a whole number as written: type digits alone (12)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const TypedNumber typed = ReadTypedNumber(QString::fromLatin1(c.typed), c.kind);
        EXPECT_FALSE(typed.blank);
        if (c.read) {
            EXPECT_TRUE(typed.read());
            EXPECT_EQ((typed.number.negative ? QStringLiteral("-") : QString()) + PlainDecimalText(typed.number),
                      QString::fromLatin1(c.read));
            continue;
        }
        EXPECT_FALSE(typed.read());
        // A closing %2 is never filled in: it marks an entry that gives only the start of the
        // refusal, so the mark is cut off and the rest compared as a prefix. The other entries
        // must match to the last character.
        const QString words = QString::fromLatin1(c.refusal).replace(QStringLiteral("%1"), comma);
        if (words.endsWith(QStringLiteral("%2")))
            EXPECT_TRUE(typed.refusal.startsWith(QLatin1Char('\'') + QString::fromLatin1(c.typed) + QStringLiteral("' ") +
                                                 words.chopped(2)))
                << typed.refusal.toStdString();
        else
            EXPECT_EQ(typed.refusal, QLatin1Char('\'') + QString::fromLatin1(c.typed) + QStringLiteral("' ") + words);
    }
    // An entry of blanks alone sets blank and is not read either, so a caller has to look at blank
    // to tell an empty entry from a refused one.
    EXPECT_TRUE(ReadTypedNumber(QStringLiteral("  "), TypedKind::Amount).blank);
    EXPECT_FALSE(ReadTypedNumber(QStringLiteral("  "), TypedKind::Amount).read());
}

TEST(CBool, ReadsNumbersAndWords)
{
    // The words are matched without regard to case or outer blanks, and only True and False count:
    // "Yes" raises 13. Any other text must be a number, where zero is False. The 0.5 case shows
    // that the value is not rounded to a whole number first, which would make it 0 and so False.
    EXPECT_TRUE(CBool(Variant(" true ")));
    EXPECT_FALSE(CBool(Variant("FALSE")));
    EXPECT_TRUE(CBool(Variant("-1")));
    EXPECT_FALSE(CBool(Variant("0")));
    EXPECT_TRUE(CBool(Variant(0.5)));
    EXPECT_FALSE(CBool(Variant()));
    EXPECT_EQ(errorOf([] { CBool(Variant("Yes")); }), 13);
    EXPECT_EQ(errorOf([] { CBool(Variant::null()); }), 94);
}

TEST(IsNumeric, AcceptsWhatCDblReads)
{
    // A date is not numeric even though CDbl converts one, so this is not simply a test of whether
    // CDbl would succeed. Empty counts as numeric, but a text of no length does not.
    const struct {
        Variant value;
        bool numeric;
    } cases[] = {
        {Variant("1,500"), true}, {Variant(" 12.5 "), true}, {Variant("$1,234.56"), true}, {Variant("(5)"), true},
        {Variant("-.5"), true},   {Variant("1e3"), true},    {Variant("&HFF"), true},      {Variant(""), false},
        {Variant("1 500"), false}, {Variant("abc"), false},  {Variant("1/1/2001"), false}, {Variant("5-"), false},
        {Variant(), true},        {Variant::null(), false},  {Variant(true), true},        {Variant(QDate(2001, 1, 1)), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsNumeric(c.value), c.numeric) << (c.value.isNull() ? std::string("Null") : c.value.toString().toStdString());
}

TEST(Variant, QueriesAndConstruction)
{
    EXPECT_TRUE(Variant().isEmpty());
    EXPECT_TRUE(IsNull(Variant::null()));
    // A null QDate becomes Null, whereas a null QString, further down, stays a String.
    EXPECT_TRUE(Variant(QDate()).isNull());
    // A 64-bit integer becomes a Long when it fits in 32 bits and a Double otherwise, as 2 to the
    // power 40 does.
    EXPECT_EQ(Variant(qint64(5)).type(), Variant::Type::Long);
    EXPECT_EQ(Variant(qint64(1) << 40).type(), Variant::Type::Double);
    EXPECT_EQ(Variant("x").type(), Variant::Type::String);
    EXPECT_EQ(Variant(QString()).type(), Variant::Type::String);
    EXPECT_EQ(Variant(QDate(2001, 1, 1)).toQDate(), QDate(2001, 1, 1));
    // Equality is strict about type: the Long 1 and the Double 1.0 differ. The tables of expected
    // results rely on this to catch a right value of the wrong type.
    EXPECT_NE(Variant(1), Variant(1.0));
    EXPECT_EQ(Variant("a"), Variant(QStringLiteral("a")));
}

} // namespace
