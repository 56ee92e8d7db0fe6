#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"

class YesNo;

// The Real Estate detail forms with rules of their own. Each is its
// declaration (RealEstateSpecs.h) run by the kit, plus what its class says.

// Mortgage interest by recipient: a row naming the recipient's number or
// address, or another person's Form 1098, is interest paid to an
// individual; its code marks a No to any of the three questions; a row
// from the accountant answers the questions.
class frmHmIntDet : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmHmIntDet(QWidget *parent = nullptr);

protected:
    void ItemShown(FormKit::RepeatedList &list) override;
    void Saved(int status) override;

private:
    YesNo *Question(const char *name) const;
    void Classify();
    void AnswerFromAccountantsRow();
};

// Points: the refinancing answer puts the row into the deductible or the
// amortized group and shows the loan's fields.
class frmPoints : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmPoints(QWidget *parent = nullptr);

protected:
    void ItemAdded(FormKit::RepeatedList &list) override;
    void ItemShown(FormKit::RepeatedList &list) override;

private:
    YesNo *Refinanced() const;
    void ShowReceivedQuestion();
    void MoveToGroup(bool amortized);

    bool m_added = false;
};


// A rental property's use: its row carries the property's entity, and OK
// notes the closing statement and marks the property disposed of.
class frmRentUse : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmRentUse(QWidget *parent = nullptr);

protected:
    void Load() override;
    void Accepted(int status) override;

private:
    YesNo *Question(const char *name) const;
};
