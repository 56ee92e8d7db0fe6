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
    // normal state, in front; the keys typed from now on go to it. A program
    // that has ended is started again first (VbError 429 when it cannot
    // be). A window that does not take the keyboard within a bounded while
    // raises NotShown, the keys typed for it dropped.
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

private:
    void Start();
    void readEvents();

    QProcess m_process;
    QStringList m_arguments;
    QString m_helpFile;
};
