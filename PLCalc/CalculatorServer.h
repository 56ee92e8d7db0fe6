#pragma once

#include "PLCalc/frmCalculator.h"
#include "platform/values/Currency.h"

#include <QObject>

class LineChannel;

// The calculator object served to one client over a line channel: Show and
// HelpFile come in, Apply goes out and waits for the client's
// acknowledgement. Without a channel the window works alone and Apply goes
// nowhere.
class CalculatorServer : public QObject {
    Q_OBJECT
public:
    explicit CalculatorServer(LineChannel *channel, QObject *parent = nullptr);
    // Unloads the window.
    ~CalculatorServer() override;

    void Show();
    void setHelpFile(const QString &path);

    frmCalculator &window() { return myCalc; }

private:
    void handle(const QByteArray &line);
    void myCalc_Apply(Currency value);

    LineChannel *m_channel;
    frmCalculator myCalc;
};
