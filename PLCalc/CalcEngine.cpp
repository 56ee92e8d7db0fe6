#include "PLCalc/CalcEngine.h"

#include "platform/values/Currency.h"
#include "platform/values/NumberText.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <cmath>

namespace {

// A display never grows past this many characters while typing.
constexpr int MaxEntryLength = 30;

// Raised inside an operation when a product, quotient or power of ten
// leaves the floating-point range.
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

    if (!convertsToCurrency(m_display)) {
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
        if (m_runningValue == 0 && m_entryValue == 0) {
            m_runningValue = 0;
        } else {
            // Round the sum to 13 significant digits of the larger operand, so
            // that binary fractions do not show (0.1 + 0.2 gives 0.3).
            const double m = std::fabs(m_runningValue) > std::fabs(m_entryValue)
                                 ? std::fabs(m_runningValue)
                                 : std::fabs(m_entryValue);
            const auto n = static_cast<qint16>(12 - std::floor(std::log(m) / std::log(10.0)));
            const double s = m_pendingOperator == '+' ? m_runningValue + m_entryValue
                                                      : m_runningValue - m_entryValue;
            const double scale = checked(std::pow(10.0, n));
            const double rounded = std::fabs(std::floor(checked(s * scale) + 0.5) / scale);
            m_runningValue = s > 0 ? rounded : (s < 0 ? -rounded : 0.0);
        }
        break;
    case '*':
        m_runningValue = checked(m_runningValue * m_entryValue);
        break;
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
