#pragma once

#include "platform/values/Currency.h"

#include <QObject>
#include <QProcess>
#include <QString>

// The calculator, served by the plcalc program: creating a Calculator starts
// the program beside this library, destroying it ends the program (its window
// unloads and keeps its position). Apply arrives while the user's Apply click
// is still running in the calculator; the click finishes once every handler
// connected to Apply has returned.
class Calculator : public QObject {
    Q_OBJECT
public:
    // Raises VbError 429 when the program cannot be started.
    explicit Calculator(QObject *parent = nullptr);
    // Starts the program with further arguments ("--keys" for scripted runs).
    explicit Calculator(const QStringList &arguments, QObject *parent = nullptr);
    ~Calculator() override;

    // Shows the calculator window (loading it when it is not loaded) in the
    // normal state, in front. The keys typed from now on are its own: they
    // go to it over its line, in the order typed, while it starts and its
    // window comes, and the window system sends it the keys typed once its
    // window has the keyboard. A program that has ended is started again
    // first (VbError 429 when it cannot be), so is one that ends before it
    // used the keys typed for it, once, and they go to it again. A window
    // that does not take the keyboard within a bounded while raises
    // NotShown, the keys typed for it not used.
    void Show();
    // The help file F1 opens in the calculator window.
    void setHelpFile(const QString &path);

    // The calculator program: plcalc in the folder of this library.
    static QString programPath();
    // The running program's process id (0 when it is not running).
    qint64 processId() const { return m_process.processId(); }

signals:
    void Apply(Currency Value);
    void NotShown();
    // Its window closed, or its program ended: the keyboard it had is no
    // one's. `window`: its window's id in the window system (0: not known),
    // which the server may still count as having the keyboard a moment.
    void Closed(quint64 window);

private:
    void Start();
    void readEvents();
    void Ended();

    QProcess m_process;
    QStringList m_arguments;
    QString m_helpFile;
    bool m_keysGoing = false;   // the keys typed for it go to it over its line
    quint64 m_keysSent = 0;     // since the Show (or its start again)
    quint64 m_keysTyping = 0;   // the last of them that types something
    quint64 m_keysTook = 0;     // of those, it used
    bool m_startedAgain = false; // its program started again for them
    quint64 m_window = 0;        // its window, once it said it has the keyboard
};
