#pragma once

#include "PLCalc/frmCalculator.h"
#include "platform/values/Currency.h"

#include <QObject>
#include <QTimer>

#include <deque>
#include <memory>
#include <vector>

class LineChannel;
class QKeyEvent;

// The calculator object served to one client over a line channel: Show and
// HelpFile come in, Apply goes out and waits for the client's
// acknowledgement; after a Show, Shown goes out once the window has the
// keyboard. The keys typed for it from the Show on come in the order typed,
// from the client, until it says they all came (Typed): they are typed into
// the window as they come, whether or not it has the keyboard yet, and the
// keys the window system sends it meanwhile, typed after those, wait for
// them. Its window closed among them (Esc), it says how many it took and
// takes no more. Without a channel the window works alone and Apply goes
// nowhere.
class CalculatorServer : public QObject {
    Q_OBJECT
public:
    explicit CalculatorServer(LineChannel *channel, QObject *parent = nullptr);
    // Unloads the window.
    ~CalculatorServer() override;

    // `time`: the window system's time of the client's request (0: none known).
    void Show(quint32 time = 0);
    void setHelpFile(const QString &path);

    frmCalculator &window() { return myCalc; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void handle(const QByteArray &line);
    void ReportShown();
    void myCalc_Apply(Currency value);
    void myCalc_Unloaded();
    // The keys sent, typed in order (a message box they raise takes the
    // next ones); none while an Apply waits for the client.
    void TypeSent();
    // The client's keys are all typed: the window's own go on.
    void EndSent();

    LineChannel *m_channel;
    frmCalculator myCalc;
    bool m_showing = false; // a Show not yet answered by Shown
    QTimer m_showingCheck;  // looks again while it is
    bool m_keysComing = false; // a Show's keys on their way: the window's own wait
    bool m_allSent = false;    // and the client said they all came
    bool m_closedOnThem = false; // the window closed among them: the rest are not its
    std::deque<quint32> m_sent;  // sent, not yet typed
    quint64 m_took = 0;          // typed since the Show
    bool m_applying = false;     // an Apply waits for the client
    std::vector<std::unique_ptr<QKeyEvent>> m_own; // the window's own keys, waiting
};
