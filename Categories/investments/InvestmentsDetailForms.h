#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"

// The Investments detail forms with rules of their own.

// Foreign-account entries. Both list forms closed blank drop their current row.
class frmFBAcctOv : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmFBAcctOv(QWidget *parent = nullptr);

protected:
    void Load() override;
    void Saved(int status) override;
};

// An entry's accounts: new ones belong to the entry, the description shows
// for the type "Other" only, and an account with owner data but a Blank
// owner button is shown with "no financial interest" and the button Partial.
class frmFBAcctIf : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmFBAcctIf(QWidget *parent = nullptr);

protected:
    void ItemShown(FormKit::RepeatedList &list) override;
    void Saved(int status) override;

private:
    void ShowDescription(bool byUser);
};
