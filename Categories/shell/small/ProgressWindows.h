#pragma once

#include <QDialog>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// "Processing Pelory Database File": status text, progress and Cancel of a
// long run without the main window.
class frmProgress : public QDialog {
    Q_OBJECT

public:
    explicit frmProgress(QWidget *parent = nullptr);

    void Display(const QString &title, const QString &status, bool showProgress, bool showCancel);
    void SetStatus(const QString &text);
    // Limited to 0..100; shows the progress when hidden.
    void SetProgress(int percentage);
    void Done();
    bool Cancelled() const { return m_cancelled; }

    QLabel *lblStatus = nullptr;
    QLabel *lblProgress = nullptr;
    QProgressBar *shpProgress = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void ArrangeControls();

    bool m_showProgress = true;
    bool m_showCancel = false;
    bool m_cancelled = false;
};

// "File Processing Status": the status line and progress of the main window
// when that is not loaded. Its controls carry the main window's names.
class frmStatusBar : public QWidget {
    Q_OBJECT

public:
    explicit frmStatusBar(QWidget *parent = nullptr);

    // The window of the process, made at first use.
    static frmStatusBar &Instance();
    static void Release();
};
