#pragma once

#include "PLCalc/frmCalculator.h"
#include "platform/values/Currency.h"

#include <QObject>

class LineChannel;

// The calculator object served to one client over a line channel: Show and
// HelpFile come in, Apply goes out and waits for the client's
// acknowledgement; after a Show, Shown goes out once the window has the
// keyboard (the client's keys typed meanwhile come after it). Without a
// channel the window works alone and Apply goes nowhere.
class CalculatorServer : public QObject {
    Q_OBJECT
public:
    explicit CalculatorServer(LineChannel *channel, QObject *parent = nullptr);
    // Unloads the window.
    ~CalculatorServer() override;

    void Show();
    void setHelpFile(const QString &path);

    frmCalculator &window() { return myCalc; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void handle(const QByteArray &line);
    void ReportShown();
    void myCalc_Apply(Currency value);

    LineChannel *m_channel;
    frmCalculator myCalc;
    bool m_showing = false; // a Show not yet answered by Shown
};
