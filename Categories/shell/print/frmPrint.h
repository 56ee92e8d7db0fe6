#pragma once

#include <QDialog>

#include <utility>

class QListWidget;
class QPushButton;

// "Print": the sections of the open client file and the printer.
class frmPrint : public QDialog {
    Q_OBJECT

public:
    explicit frmPrint(QWidget *parent = nullptr);

    // The selected sections in list order, each followed by TAB.
    QString SelectedSections() const;

    QListWidget *lstCategories = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdPrinter = nullptr;
    QPushButton *cmdSelectAll = nullptr;

    // The window is shown again: the answers could not be stored before
    // printing (a full disk).
    bool TakeShowAgain() { return std::exchange(m_showAgain, false); }

private:
    void Ok();

    bool m_showAgain = false;
};

// "Select Printer": the program's printer for this run.
class frmPrinters : public QDialog {
    Q_OBJECT

public:
    explicit frmPrinters(QWidget *parent = nullptr);

    QListWidget *lstPrinters = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
