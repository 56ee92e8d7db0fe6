#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"

// The foreign W-2 of an employer: the compensation question names the
// employer and the firm, stored state amounts answer the state question,
// the allowances sheet is titled by the employer's name, and closing the
// form writes the employer's base wages.
class frmForgnW2 : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmForgnW2(QWidget *parent = nullptr);

protected:
    void Load() override;
    void Saved(int status) override;
    bool DetailOpening(const FormKit::ControlSpec &button) override;

private:
    // The employer's name as typed on the Foreign form.
    QString EmployerName() const;
};

// A person's housing abroad: closing it keeps the housing expenses' total
// as the person's qualified housing expenses.
class frmFHousInf : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmFHousInf(QWidget *parent = nullptr);

protected:
    void Saved(int status) override;
};

// A nonresident's U.S. income: the office of the Form 1040C is asked only
// for a tax paid with it, and its row is kept only while an office is
// chosen.
class frmNROthInc : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmNROthInc(QWidget *parent = nullptr);

protected:
    void Load() override;
    void Saved(int status) override;
    void Cancelled() override;

private:
    void ShowOffice(bool byUser);
    void DropUnusedOfficeRow();
};

// Immigration facts: however it closes, the row keeps whether the client
// was ever a U.S. citizen, as the Foreign form answers it.
class frmUSImmig : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmUSImmig(QWidget *parent = nullptr);

protected:
    void Saved(int status) override;
    void Cancelled() override;

private:
    void MarkEverCitizen();
};
