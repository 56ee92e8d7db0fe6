#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"

class QComboBox;

// The Miscellaneous category's detail forms with rules of their own.

// Payments with the federal extension forms 4868 and 2688: complete when
// each payment has both its amount and its date.
class frmExtension : public FormKit::DeclaredDetailForm {
    Q_OBJECT
    Q_PROPERTY(bool ImComplete READ ImComplete)

public:
    explicit frmExtension(QWidget *parent = nullptr);
    bool HasImComplete() const override { return true; }
    bool ImComplete() override;
};

// Unemployment compensation per payor: the withholding code follows the
// withholding boxes; a payor from the prior year is never left out.
class frmUnemploy : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmUnemploy(QWidget *parent = nullptr);
    int CloseStatus() override;

private:
    bool HasPriorValues() const;
};

// Persons with education expenses: a dependent, the taxpayer or the spouse.
class frmEduCred : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmEduCred(QWidget *parent = nullptr);

protected:
    void Load() override;
    void ItemShown(FormKit::RepeatedList &list) override;

private:
    void PersonChosen(int index);
};

// The general adoption facts, opening the expenses and the non-dependents.
class frmAdoption : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmAdoption(QWidget *parent = nullptr);

protected:
    void Load() override;
    bool OkAllowed() override;
    void keyPressEvent(QKeyEvent *event) override;
};

// The adopted persons' expenses: each a dependent or a non-dependent.
class frmAdoptExp : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmAdoptExp(QWidget *parent = nullptr);

protected:
    void Load() override;
    void ItemShown(FormKit::RepeatedList &list) override;

private:
    void PersonChosen(int index);
};

// Adopted persons who are not dependents, numbered -1, -2, ...
class frmAdoptPer : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmAdoptPer(QWidget *parent = nullptr);

protected:
    void Load() override;
    void ItemAdded(FormKit::RepeatedList &list) override;
};
