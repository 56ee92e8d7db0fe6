#include "PLCalc/CalcEngine.h"

#include "platform/values/Currency.h"
#include "platform/values/NumberText.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <cmath>

namespace {

// A display never grows past this many characters while typing.
constexpr int MaxEntryLength = 30;
// The digits a number shows at most: an entry takes no more, and a sum,
// difference or product that needs more is refused in words, never rounded.
constexpr int MaxDigits = 15;

// Raised inside an operation when a result leaves the floating-point range.
struct FloatOverflow {};

// Whether the whole text reads as a currency amount; extra decimals are
// rounded and do not fail.
bool convertsToCurrency(const QString &text)
{
    DecimalText number;
    Currency amount;
    return ParseNumericText(text, number) && DecimalToCurrency(number, amount);
}

double checked(double value)
{
    if (!std::isfinite(value))
        throw FloatOverflow{};
    return value;
}

}

CalcEngine::CalcEngine(QObject *parent) : QObject(parent)
{
    reset();
}

void CalcEngine::reset()
{
    m_display = QStringLiteral("0.");
    m_runningValue = 0;
    m_entryValue = 0;
    m_savedValue = 0;
    m_decimalEntered = false;
    m_inputKind = InputKind::None;
    m_operandCount = 0;
    m_pendingOperator = ' ';
}

double CalcEngine::displayValue() const
{
    return Val(m_display);
}

void CalcEngine::show(double value)
{
    // Negative zero reads as "0", as any other zero.
    m_display = DoubleToText(value == 0 ? 0.0 : value);
}

void CalcEngine::appendPointIfNone()
{
    if (!m_display.contains(QLatin1Char('.')))
        m_display += QLatin1Char('.');
}

void CalcEngine::digit(int d)
{
    if (m_inputKind == InputKind::Number && m_display.size() >= MaxEntryLength) {
        emit beep();
        return;
    }
    if (m_inputKind != InputKind::Number) {
        m_display = QStringLiteral("0.");
        m_decimalEntered = false;
    }
    const QString before = m_display;
    const QChar ch(QLatin1Char(char('0' + d)));
    if (m_decimalEntered)
        m_display += ch;
    else if (m_display.startsWith(QLatin1Char('0')))
        m_display = QString(ch) + QLatin1Char('.');
    else
        m_display = m_display.section(QLatin1Char('.'), 0, 0) + ch + QLatin1Char('.');

    if (!convertsToCurrency(m_display) || SignificantDigits(ParseLeadingNumber(m_display)) > MaxDigits) {
        m_display = before;
        emit beep();
        return;
    }
    m_inputKind = InputKind::Number;
}

void CalcEngine::decimalPoint()
{
    if (m_inputKind != InputKind::Number)
        m_display = QStringLiteral("0.");
    m_decimalEntered = true;
    m_inputKind = InputKind::Number;
}

void CalcEngine::operatorKey(char op)
{
    calcNewVal();
    m_pendingOperator = op;
}

void CalcEngine::calcNewVal()
{
    m_decimalEntered = false;
    m_savedValue = m_runningValue;
    try {
        completeOperation();
    } catch (const FloatOverflow &) {
        m_runningValue = m_savedValue;
        show(m_runningValue);
        m_inputKind = InputKind::Number;
        m_operandCount = 0;
    }
}

void CalcEngine::completeOperation()
{
    if (m_inputKind == InputKind::CancelEntry) {
        show(m_runningValue);
        m_inputKind = InputKind::Operator;
        return;
    }
    if (m_inputKind == InputKind::Number)
        ++m_operandCount;
    else if (m_inputKind == InputKind::Operator && m_operandCount == 1)
        m_operandCount = 2;

    if (m_operandCount == 1) {
        m_runningValue = displayValue();
        m_inputKind = InputKind::Operator;
        return;
    }
    if (m_operandCount != 2) {
        m_inputKind = InputKind::Operator;
        return;
    }

    m_entryValue = displayValue();
    switch (m_pendingOperator) {
    case '+':
    case '-':
    case '*': {
        // Made exactly from the two numbers as they show (0.1 + 0.2 gives
        // 0.3); a result with more digits than the display shows is refused,
        // the running value kept.
        DecimalText running;
        ParseNumericText(DoubleToText(m_runningValue), running);
        DecimalText entry = ParseLeadingNumber(m_display);
        if (m_pendingOperator == '-')
            entry.negative = !entry.negative && !entry.digits.isEmpty();
        const DecimalText result =
            m_pendingOperator == '*' ? MultiplyDecimal(running, entry) : AddDecimal(running, entry);
        Currency inRange;
        if (DecimalToCurrency(result, inRange) && SignificantDigits(result) > MaxDigits)
            emit message(Message::TooManyDigits);
        else
            m_runningValue = checked(DecimalToDouble(result)); // beyond the range: the display's overflow
        break;
    }
    case '/':
        if (m_entryValue == 0)
            emit message(Message::DivideByZero);
        else
            m_runningValue = checked(m_runningValue / m_entryValue);
        break;
    case '=':
        m_runningValue = m_entryValue;
        break;
    default:
        break;
    }

    show(m_runningValue);
    if (!checkDisplay())
        return;
    appendPointIfNone();
    m_operandCount = 1;
    m_inputKind = InputKind::Operator;
}

bool CalcEngine::checkDisplay()
{
    if (convertsToCurrency(m_display))
        return true;
    reset();
    emit message(Message::Overflow);
    return false;
}

void CalcEngine::percent()
{
    if (m_pendingOperator == ' ')
        return;
    show(displayValue() / 100);
    calcNewVal();
    m_pendingOperator = ' ';
}

void CalcEngine::signChange()
{
    show(displayValue() * -1);
    if (checkDisplay())
        appendPointIfNone();
}

void CalcEngine::back()
{
    if (m_display.isEmpty()) {
        m_display = QStringLiteral("0.");
    } else if (!m_display.endsWith(QLatin1Char('.'))) {
        m_display.chop(1);
    } else if (m_display.size() < 3) {
        m_display = QStringLiteral("0.");
    } else {
        m_display.chop(2);
        m_display += QLatin1Char('.');
    }
}

void CalcEngine::clearEntry()
{
    m_display = QStringLiteral("0.");
    m_inputKind = InputKind::CancelEntry;
}

void CalcEngine::clear()
{
    m_display = QStringLiteral("0.");
    m_runningValue = 0;
    m_entryValue = 0;
    m_operandCount = 0;
    m_decimalEntered = false;
}

Currency CalcEngine::applyValue() const
{
    try {
        return Currency::fromDouble(displayValue());
    } catch (const VbError &) {
        // At the ends of the range the double rounds outside it; the display
        // text itself passed the currency test, so read it exactly.
        DecimalText number = ParseLeadingNumber(m_display);
        Currency amount;
        DecimalToCurrency(number, amount);
        return amount;
    }
}
