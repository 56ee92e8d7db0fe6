#pragma once

#include "platform/values/Currency.h"

#include <QObject>
#include <QString>

// The calculator's arithmetic: immediate execution, left to right, no
// precedence. Each action is one button of the calculator window; the display
// text is the visible result and the source of every operand.
class CalcEngine : public QObject {
    Q_OBJECT
public:
    enum class Message { DivideByZero, Overflow, TooManyDigits };
    enum class InputKind { None, Number, Operator, CancelEntry };

    explicit CalcEngine(QObject *parent = nullptr);

    // The values of a freshly loaded window.
    void reset();

    void digit(int d);
    void decimalPoint();
    // '+', '-', '*', '/' or '='.
    void operatorKey(char op);
    void percent();
    void signChange();
    void back();
    void clearEntry();
    void clear();

    const QString &display() const { return m_display; }
    // The value the Apply button hands on: the display's leading number as
    // currency, rounded to four decimal places.
    Currency applyValue() const;

    double runningValue() const { return m_runningValue; }
    InputKind inputKind() const { return m_inputKind; }
    int operandCount() const { return m_operandCount; }
    char pendingOperator() const { return m_pendingOperator; }

signals:
    void beep();
    void message(CalcEngine::Message which);

private:
    void calcNewVal();
    void completeOperation();
    bool checkDisplay();
    void show(double value);
    void appendPointIfNone();
    double displayValue() const;

    QString m_display;
    double m_runningValue = 0;
    double m_entryValue = 0;
    double m_savedValue = 0;
    bool m_decimalEntered = false;
    InputKind m_inputKind = InputKind::None;
    int m_operandCount = 0;
    char m_pendingOperator = ' ';
};
