#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/miscellaneous/MiscellaneousDataRules.h"

class QComboBox;
class Recordset;
class Variant;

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
// withholding boxes.
class frmUnemploy : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmUnemploy(QWidget *parent = nullptr);
};

// A detail form whose items are persons chosen in its person list: the
// client's dependents, then the form's other persons, each by its number.
// The list is filled as the form loads, and each item shows its row's person.
class PersonListForm : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    PersonListForm(const FormKit::FormSpec &spec, QWidget *parent);

protected:
    using Person = Miscellaneous::NumberedPerson;
    void Load() override;
    void ItemShown(FormKit::RepeatedList &list) override;
    // The entries after the dependents, the empty one last.
    virtual QList<Person> OtherPersons() = 0;
    // The number of the row's person; Null: none.
    virtual Variant PersonOf(const Recordset &row) const = 0;
    // The user chose the person of this number for the current row.
    virtual void PersonChosen(int number) = 0;
    // The current row of the form's list; null when there is none.
    Recordset *CurrentRow() const;
};

// Persons with education expenses: a dependent, the taxpayer or the spouse.
class frmEduCred : public PersonListForm {
    Q_OBJECT

public:
    explicit frmEduCred(QWidget *parent = nullptr);

protected:
    void Load() override;
    QList<Person> OtherPersons() override;
    Variant PersonOf(const Recordset &row) const override;
    void PersonChosen(int number) override;
};

// The general adoption facts, opening the expenses and the non-dependents.
class frmAdoption : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmAdoption(QWidget *parent = nullptr);

protected:
    bool OkAllowed() override;
    void keyPressEvent(QKeyEvent *event) override;
};

// The adopted persons' expenses: each a dependent or a non-dependent.
class frmAdoptExp : public PersonListForm {
    Q_OBJECT

public:
    explicit frmAdoptExp(QWidget *parent = nullptr);

protected:
    QList<Person> OtherPersons() override;
    Variant PersonOf(const Recordset &row) const override;
    void PersonChosen(int number) override;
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
