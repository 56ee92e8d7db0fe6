#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QTimer>

class QFrame;
class QLabel;
class QPushButton;

// The modeless "Printing..." window: one status line, a progress bar of ten
// blocks that cycles as the printing goes on, and a Cancel button. One
// instance serves the whole library; touching Shared() loads it when it is
// not loaded, and SetStatus with an empty text unloads it (the next use
// loads it afresh, with Abort False). Cancel is served only while the
// printing code lets the event loop run.
class PrintStatus : public QDialog {
    Q_OBJECT

public:
    static PrintStatus &Shared();
    static bool IsLoaded();

    // True once Cancel was clicked in this load of the window, or once the
    // run's stop check (StopCheck) says it was told to stop.
    bool Abort() const;
    // Lights the next block; after the tenth the bar starts again at block 0.
    // The blocks shown follow at most every few tens of milliseconds, and
    // catch up with the last one once that time has passed and events run.
    void AdvanceProgress();
    // An empty text unloads the window; any other becomes the status line
    // and shows the window.
    void SetStatus(const QString &status);

    QString statusText() const;
    // Blocks 0 to 9 lit now (shown at the latest when events next run after
    // the time between showings).
    QList<bool> litBlocks() const;

public slots:
    void cmdCancel_Click();

private:
    PrintStatus();
    void Form_Load();
    void ShowProgress();

    QLabel *m_lblStatus2 = nullptr;
    QList<QFrame *> m_shpProgress;
    QPushButton *m_cmdCancel = nullptr;
    bool m_abort = false;
    int m_counter = -1;
    QElapsedTimer m_shown; // since the blocks were last shown
    QTimer m_showLater;
};
