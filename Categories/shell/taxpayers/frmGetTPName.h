#pragma once

#include "PLGlobal/utilities/OpenedEdits.h"

#include <QDialog>

class NumberBox;
class QLineEdit;
class QPushButton;

// "Enter Taxpayer's Name": asked before a file without the taxpayer's names
// or number is saved or closed. An empty TpFirst afterwards means Cancel
// (Esc and the close box too), which asks first where a box was changed.
class frmGetTPName : public QDialog, public OpenedEdits::Window {
    Q_OBJECT

public:
    explicit frmGetTPName(QWidget *parent = nullptr);

    void SetTpName(const QString &first, const QString &last, const QString &ssn);
    QString TpFirst, TpLast, TpSSN;
    QStringList HeldEdits() const override;

    QLineEdit *txtTpFirst = nullptr;
    QLineEdit *txtTpLast = nullptr;
    NumberBox *sitxTpSSN = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void Ok();

    OpenedEdits m_opened{*this};
};
