#pragma once

#include "PLCalc/CalcEngine.h"
#include "platform/values/Currency.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The calculator window: the display, the buttons and their keys over the
// engine, and the window position kept in the calculator's INI file.
class frmCalculator : public QWidget {
    Q_OBJECT
public:
    explicit frmCalculator(QWidget *parent = nullptr);
    ~frmCalculator() override;

    // Loads the window when it is not loaded (position from the INI file,
    // engine reset), then shows it in the normal state in front, with the
    // keyboard; `time`: the window system's time of the user's request (0:
    // none known).
    void showCalculator(quint32 time = 0);
    bool isLoaded() const { return m_loaded; }

    // The help file F1 opens, at the window's topic.
    void setHelpFile(const QString &path) { m_helpFile = path; }

    // Full path of the position file.
    static QString iniFileName();

    const CalcEngine &engine() const { return m_engine; }

    // Types the characters as keys into the window with the focus, as a user
    // would (scripted runs of the program).
    void typeKeys(const QString &keys);
    // Types one key's character (a Unicode code point, 0 for none; the help
    // key: CalcProtocol::HelpKey) into the calculator's window, or into a
    // message box of its own in front, whether or not it has the keyboard.
    void typeKey(quint32 typed);

signals:
    void Apply(Currency value);
    void Beep();
    // The window unloaded (Esc, its close box).
    void Unloaded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QPushButton *addButton(const char *name, const QString &caption, int left, int top,
                           int width, int height, double pointSize, bool bold);
    void connectButton(QPushButton *button, std::function<void()> action);
    void buttonClick(QPushButton *button, const std::function<void()> &action);
    void showButtonPress(QPushButton *button, bool release);
    void formKeyPress(QChar character);
    void processKey(QChar character);
    void load();
    void savePosition();
    void showMessage(CalcEngine::Message which);
    void refreshDisplay();

    CalcEngine m_engine;
    QLabel *pnlVal = nullptr;
    QPushButton *cmdDummy = nullptr;
    QPushButton *cmdNumber[10] = {};
    QPushButton *cmdEquals = nullptr;
    QPushButton *cmdBack = nullptr;
    QPushButton *cmdPercent = nullptr;
    QPushButton *cmdMultiply = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdSubtract = nullptr;
    QPushButton *cmdDecimal = nullptr;
    QPushButton *cmdDivide = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdCancelEntry = nullptr;
    QPushButton *cmdSignChange = nullptr;

    QString m_helpFile;
    bool m_loaded = false;
    // The pressed look, kept between the press and the release of a click.
    QElapsedTimer m_pressTime;
    bool m_alreadyPressed = false;
};
