#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;
class QShowEvent;
class Spread;

namespace FormKit {
class DeclaredGrid;
}

// The payment forms: federal estimated payments, the states' tax
// information, and each state's estimated payments and extension.

// Up to 20 federal estimated payments, due dates filled in until payments
// were saved; writes its status into the opener's button.
class frmFedEstPayments : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmFedEstPayments(QWidget *parent = nullptr);

    Spread *ss = nullptr;
    QCheckBox *chc = nullptr;
    QPushButton *cmdRemove = nullptr;

protected:
    void Load() override;
    void Saved(int status) override;

private:
    FormKit::DeclaredGrid *m_grid = nullptr;
};

// The states with tax payment information; Display returns the status.
class frmStateTaxInfo : public FormKit::DeclaredDetailForm {
    Q_OBJECT
    Q_PROPERTY(bool ImComplete READ ImComplete)

public:
    explicit frmStateTaxInfo(QWidget *parent = nullptr);

    // The selected state ticked complete.
    bool HasImComplete() const override { return true; }
    bool ImComplete() override;

    // Adds states chosen in the add dialog (the home state preselected
    // while the list is empty).
    void AddStates();
    int CloseStatus() override;

protected:
    void Load() override;
    void ItemShown(FormKit::RepeatedList &list) override;
    void PrepareDetail(const FormKit::ControlSpec &button, FormKit::DeclaredDetailForm &form) override;
    void Saved(int status) override;

private:
    QString CurrentState() const;
};

// The pick list of states to add.
class frmStateAdd : public QDialog {
    Q_OBJECT

public:
    frmStateAdd(const QStringList &names, const QString &homeState, QWidget *parent = nullptr);

    // The chosen names, each followed by a TAB; empty after Cancel.
    QString StateName() const { return m_chosen; }

    QListWidget *lstStates = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Choose();
    QString m_chosen;
};

// One state's estimated payments: a grid whose columns depend on the state
// and the filing status, or one amount and date for Tennessee and Utah.
class frmStateEst : public FormKit::DeclaredDetailForm {
    Q_OBJECT
    Q_PROPERTY(bool ImComplete READ ImComplete)

public:
    explicit frmStateEst(QWidget *parent = nullptr);

    void SetState(const QString &name, const QString &code);
    bool HasImComplete() const override { return true; }
    bool ImComplete() override;
    int CloseStatus() override;
    bool GridLayout() const;
    // Fills the empty date cells of every date column with the state's due dates.
    void LoadDefaultDates();

    Spread *ss = nullptr;
    QCheckBox *chcNot = nullptr;
    QPushButton *cmdRemove = nullptr;

protected:
    void Load() override;
    void Saved(int status) override;
    void Cancelled() override;

private:
    FormKit::DeclaredGrid *m_grid = nullptr;
    QString m_name;
    QString m_code;
};

// One state's payment with its extension of time to file.
class frmStateExtension : public FormKit::DeclaredDetailForm {
    Q_OBJECT
    Q_PROPERTY(bool ImComplete READ ImComplete)

public:
    explicit frmStateExtension(QWidget *parent = nullptr);

    void SetOptions(bool showSpouse, bool showDates, const QString &name);
    bool HasImComplete() const override { return true; }
    bool ImComplete() override;

protected:
    void Load() override;

private:
    bool m_spouse = false;
    bool m_dates = false;
    QString m_name;
};
