#pragma once

#include <QDialog>

class NumberBox;
class QLineEdit;
class QPushButton;

// "Enter Taxpayer's Name": asked before a file without the taxpayer's names
// or number is saved or closed. An empty TpFirst afterwards means Cancel.
class frmGetTPName : public QDialog {
    Q_OBJECT

public:
    explicit frmGetTPName(QWidget *parent = nullptr);

    void SetTpName(const QString &first, const QString &last, const QString &ssn);
    QString TpFirst, TpLast, TpSSN;

    QLineEdit *txtTpFirst = nullptr;
    QLineEdit *txtTpLast = nullptr;
    NumberBox *sitxTpSSN = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Ok();
};
