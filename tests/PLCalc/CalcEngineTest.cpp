#include "PLCalc/CalcEngine.h"
#include "platform/values/Currency.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <limits>
#include <string>
#include <vector>

namespace {

using Message = CalcEngine::Message;

// Drives an engine from a line of keys: blank-separated tokens, where "Back",
// "CE", "C" and "+/-" are buttons and any other token is typed character by
// character ("12.5", "+", "=", "%").
struct Calc {
    CalcEngine engine;
    std::vector<Message> messages;
    int beeps = 0;

    Calc()
    {
        QObject::connect(&engine, &CalcEngine::beep, [this] { ++beeps; });
        QObject::connect(&engine, &CalcEngine::message, [this](Message m) { messages.push_back(m); });
    }

    Calc &press(const QString &keys)
    {
        for (const QString &token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (token == QLatin1String("Back"))
                engine.back();
            else if (token == QLatin1String("CE"))
                engine.clearEntry();
            else if (token == QLatin1String("C"))
                engine.clear();
            else if (token == QLatin1String("+/-"))
                engine.signChange();
            else
                for (QChar ch : token)
                    typeChar(ch.toLatin1());
        }
        return *this;
    }

    void typeChar(char c)
    {
        if (c >= '0' && c <= '9')
            engine.digit(c - '0');
        else if (c == '.')
            engine.decimalPoint();
        else if (c == '%')
            engine.percent();
        else
            engine.operatorKey(c);
    }

    std::string display() const { return engine.display().toStdString(); }
};

struct KeysCase {
    const char *keys;
    const char *display;
    std::vector<Message> messages;
    int beeps;
};

void PrintTo(const KeysCase &c, std::ostream *os)
{
    *os << '"' << c.keys << '"';
}

class CalcEngineKeys : public testing::TestWithParam<KeysCase> {};

TEST_P(CalcEngineKeys, DisplayMessagesAndBeeps)
{
    const KeysCase &c = GetParam();
    Calc calc;
    calc.press(QString::fromLatin1(c.keys));
    EXPECT_EQ(calc.display(), c.display);
    EXPECT_EQ(calc.messages, c.messages);
    EXPECT_EQ(calc.beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Arithmetic, CalcEngineKeys,
    testing::Values(
        // Entry.
        KeysCase{"", "0.", {}, 0},
        KeysCase{"007", "7.", {}, 0},
        KeysCase{"12", "12.", {}, 0},
        KeysCase{".5", "0.5", {}, 0},
        KeysCase{"1..5", "1.5", {}, 0},
        KeysCase{"12 + 3.", "3.", {}, 0},
        // Operators work at once, left to right, without precedence.
        KeysCase{"2 + 3 +", "5.", {}, 0},
        KeysCase{"2 + 3 + 4 =", "9.", {}, 0},
        KeysCase{"2 + 3 * 4 =", "20.", {}, 0},
        KeysCase{"9 - 12 =", "-3.", {}, 0},
        KeysCase{"2 + =", "4.", {}, 0},
        KeysCase{"1 / 3 =", "0.333333333333333", {}, 0},
        KeysCase{"2 / 3 =", "0.666666666666667", {}, 0},
        KeysCase{"1.5 * 3 =", "4.5", {}, 0},
        KeysCase{"+ 5 =", "5.", {}, 0},
        KeysCase{"+ 5 = + 3 =", "8.", {}, 0},
        // Sums are exact as the two numbers show, to the fifteen digits the
        // display shows; one that needs more is refused in words, the running
        // value kept.
        KeysCase{"0.1 + 0.2 =", "0.3", {}, 0},
        KeysCase{"0.3 - 0.1 =", "0.2", {}, 0},
        KeysCase{"1.1 + 2.2 =", "3.3", {}, 0},
        KeysCase{"5 - 5 =", "0.", {}, 0},
        KeysCase{"0 + 0 =", "0.", {}, 0},
        KeysCase{"1000 + 0.00000000006 =", "1000.00000000006", {}, 0},
        KeysCase{"2000000000000 + 0.5 =", "2000000000000.5", {}, 0},
        KeysCase{"2000000000000 +/- - 0.5 =", "-2000000000000.5", {}, 0},
        KeysCase{"777777777777777 + 1 =", "777777777777778.", {}, 0},
        KeysCase{"777777777777777 + 111111111111111 =", "888888888888888.", {}, 0},
        KeysCase{"100.25 - 0.0025 =", "100.2475", {}, 0},
        KeysCase{"777777777777777 + 0.5 =", "777777777777777.", {Message::TooManyDigits}, 0},
        KeysCase{"777777777777777 + 0.5 = + 1 =", "777777777777778.", {Message::TooManyDigits}, 0},
        KeysCase{"1 / 3 = + 1 =", "0.333333333333333", {Message::TooManyDigits}, 0},
        // Products follow the same rule: exact as the two numbers show, a
        // product needing more than fifteen digits refused; one beyond the
        // currency range overflows the display, as a sum beyond it does.
        KeysCase{"123456789 * 1000000 =", "123456789000000.", {}, 0},
        KeysCase{"30000000 * 30000000 =", "900000000000000.", {}, 0},
        KeysCase{"1.1 * 1.1 =", "1.21", {}, 0},
        KeysCase{"2.5 +/- * 4 =", "-10.", {}, 0},
        KeysCase{"1 / 3 = * 3 =", "0.999999999999999", {}, 0},
        KeysCase{"12345678 * 12345678.9 =", "12345678.", {Message::TooManyDigits}, 0},
        KeysCase{"12345678 * 12345678.9 = * 2 =", "24691356.", {Message::TooManyDigits}, 0},
        KeysCase{"1 / 3 = * 0.5 =", "0.333333333333333", {Message::TooManyDigits}, 0},
        KeysCase{"31622776 * 31622776 =", "0.", {Message::Overflow}, 0},
        KeysCase{"900000000000000 + 99999999999999 =", "0.", {Message::Overflow}, 0},
        // Division by zero: the running value stays and is shown again.
        KeysCase{"5 / 0 =", "5.", {Message::DivideByZero}, 0},
        KeysCase{"5 / 0 = + 1 =", "6.", {Message::DivideByZero}, 0},
        // Percent: the entry divided by 100, completing the pending operation.
        KeysCase{"200 * 10 %", "20.", {}, 0},
        KeysCase{"200 + 10 %", "200.1", {}, 0},
        KeysCase{"5 %", "5.", {}, 0},
        KeysCase{"200 * 10 % 7 =", "20.", {}, 0},
        // Sign change.
        KeysCase{"5 +/-", "-5.", {}, 0},
        KeysCase{"0 +/-", "0.", {}, 0},
        KeysCase{"2.5 +/-", "-2.5", {}, 0},
        KeysCase{"2 + 3 = +/-", "-5.", {}, 0},
        KeysCase{"5 +/- 3", "-53.", {}, 0},
        // Back.
        KeysCase{"12 Back", "1.", {}, 0},
        KeysCase{"5 Back", "0.", {}, 0},
        KeysCase{"5 +/- Back", "-.", {}, 0},
        KeysCase{"5 +/- Back 3", "-3.", {}, 0},
        KeysCase{"1.25 Back", "1.2", {}, 0},
        KeysCase{"Back", "0.", {}, 0},
        // Back on a result shown without its point, down to an empty display.
        KeysCase{"2 + CE = Back", "", {}, 0},
        KeysCase{"2 + CE = Back Back", "0.", {}, 0},
        // Clear entry and clear.
        KeysCase{"2 + CE =", "2", {}, 0},
        KeysCase{"2 + 3 CE 4 =", "6.", {}, 0},
        KeysCase{"5 + 3 C", "0.", {}, 0},
        KeysCase{"2 + C 3 =", "3.", {}, 0},
        // Overflow of the display: reset, message, beep-free.
        KeysCase{"900000000000000 * 2 =", "0.", {Message::Overflow}, 0},
        KeysCase{"900000000000000 + 900000000000000 =", "0.", {Message::Overflow}, 0},
        KeysCase{"900000000000000 * 2 = 3 + 4 =", "7.", {Message::Overflow}, 0},
        KeysCase{"922337203685477.5 +/-", "-922337203685477.", {}, 1},
        // The currency range bounds the entry.
        KeysCase{"922337203685477", "922337203685477.", {}, 0},
        KeysCase{"9223372036854778", "922337203685477.", {}, 1},
        // An entry takes no more digits than the display shows.
        KeysCase{"922337203685477.5807", "922337203685477.0", {}, 3},
        KeysCase{"12345678901234.56", "12345678901234.5", {}, 1},
        KeysCase{"0.000000000000123456789012345", "0.000000000000123456789012345", {}, 0},
        KeysCase{"0.0000000000001234567890123456", "0.000000000000123456789012345", {}, 1},
        KeysCase{"922337203685477 +/- - 1 =", "0.", {Message::Overflow}, 0},
        // An entry of 30 characters takes no further digit, after a point too.
        KeysCase{".0000000000000000000000000001", "0.0000000000000000000000000001", {}, 0},
        KeysCase{".00000000000000000000000000012", "0.0000000000000000000000000001", {}, 1},
        KeysCase{"1234567890123.00000000000000009", "1234567890123.0000000000000000", {}, 1}));

TEST(CalcEngine, OperatorAfterOverflowIsPending)
{
    Calc calc;
    calc.press("900000000000000 * 2 =");
    EXPECT_EQ(calc.engine.pendingOperator(), '=');
    EXPECT_EQ(calc.engine.operandCount(), 0);
    EXPECT_EQ(calc.engine.runningValue(), 0);
    EXPECT_EQ(calc.engine.inputKind(), CalcEngine::InputKind::None);

    calc.press("200 * 10 %");
    EXPECT_EQ(calc.engine.pendingOperator(), ' ');
    EXPECT_EQ(calc.engine.runningValue(), 20);
}

// A sum of tiny values is exact as the numbers show: no power of ten, no
// rounding, nothing beyond the floating-point range.
TEST(CalcEngine, ASumOfTinyValuesIsExact)
{
    Calc calc;
    calc.press(".0000000000000000001 * = * = * = * ="); // squared four times
    const double tiny = calc.engine.runningValue();
    ASSERT_GT(tiny, 0);
    ASSERT_LT(tiny, 1e-300);

    calc.press("+ =");
    EXPECT_DOUBLE_EQ(calc.engine.runningValue(), 2 * tiny);
    EXPECT_EQ(calc.engine.inputKind(), CalcEngine::InputKind::Operator);
    EXPECT_TRUE(calc.messages.empty());
}

TEST(CalcEngine, ResetRestoresTheLoadValues)
{
    Calc calc;
    calc.press("12 + 3 * 4.5");
    calc.engine.reset();
    EXPECT_EQ(calc.display(), "0.");
    EXPECT_EQ(calc.engine.runningValue(), 0);
    EXPECT_EQ(calc.engine.operandCount(), 0);
    EXPECT_EQ(calc.engine.pendingOperator(), ' ');
    EXPECT_EQ(calc.engine.inputKind(), CalcEngine::InputKind::None);
    calc.press("7 =");
    EXPECT_EQ(calc.display(), "7.");
}

TEST(CalcEngine, ApplyValueIsTheDisplayAsCurrency)
{
    const struct {
        const char *keys;
        qint64 raw;
    } cases[] = {
        {"", 0},
        {"15", 150000},
        {"1 / 3 =", 3333},
        {"2 / 3 =", 6667},
        {"5 +/-", -50000},
        {"5 +/- Back", 0},
        {"922337203685477", 9223372036854770000},
        {"900000000000000 * 2 =", 0}, // overflows the display, which is reset
    };
    for (const auto &c : cases) {
        Calc calc;
        calc.press(QString::fromLatin1(c.keys));
        EXPECT_EQ(calc.engine.applyValue().raw(), c.raw) << c.keys;
    }
}

}
