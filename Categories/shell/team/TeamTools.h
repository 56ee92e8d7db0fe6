#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class ShellWindow;

// "Debug Preferences" (team mode): the firm options of the open file and
// the completion timer. Closing only hides it; the values reach the settings
// when the program ends (SaveSettings).
class frmOptions : public QDialog {
    Q_OBJECT

public:
    // The one window, made at first use and kept until shutdown.
    static frmOptions &Instance();
    static void Release();

    explicit frmOptions(QWidget *parent = nullptr);
    // Writes every enabled box to its setting.
    void SaveSettings();

    QCheckBox *chkAllowELF = nullptr;
    QCheckBox *chkAllowImport = nullptr;
    QCheckBox *chkShowDetail = nullptr;
    QCheckBox *chkTimer = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QList<QCheckBox *> Boxes() const;
};

// "Loaded Forms" (team mode): the loaded category forms; any but the current
// one can be unloaded.
class frmListForms : public QDialog {
    Q_OBJECT

public:
    explicit frmListForms(ShellWindow &window, QWidget *parent = nullptr);

    QListWidget *lstListForms = nullptr;
    QPushButton *cmdRemove = nullptr;
    QPushButton *Close = nullptr;

private:
    void Fill();
    void Remove();

    ShellWindow &m_window;
    int m_category = -1;
};

// "DataBinding Information" (team mode): the data controls and the bound
// controls of a form, those of the shown panel only on a form with panels.
class frmDataBindings : public QDialog {
    Q_OBJECT

public:
    explicit frmDataBindings(QWidget *form, int activePanel, QWidget *parent = nullptr);

    QListWidget *lstDataBindings = nullptr;
    QListWidget *lstData = nullptr;
    QPushButton *cmdClose = nullptr;
};

// "Pelory Simulator": the command line the program was started with,
// selectable but not editable.
class frmPeloran : public QDialog {
    Q_OBJECT

public:
    explicit frmPeloran(const QString &commandLine, QWidget *parent = nullptr);

    QPlainTextEdit *txtCommand = nullptr;
};
