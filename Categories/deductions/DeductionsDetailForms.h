#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"

// The miles driven for charitable work, one box per person: the form reads
// and writes the 'Charitable Miles' rows itself, one per person code. It is
// complete as soon as one box holds miles.
class frmCharMile : public FormKit::DeclaredDetailForm {
    Q_OBJECT
    Q_PROPERTY(bool ImComplete READ ImComplete)

public:
    explicit frmCharMile(QWidget *parent = nullptr);

    bool ImComplete() const;

protected:
    void Load() override;
    void Accepted(int status) override;

private:
    QString MilesText(int column) const;
    QString PriorText(int column) const;
};

// Noncash gifts between $500 and $5,000: the description of the method of
// valuation shows only for the method "Other", and choosing an item puts the
// focus on its description.
class frmNCashOvr : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmNCashOvr(QWidget *parent = nullptr);

protected:
    void Load() override;
    void ItemShown(FormKit::RepeatedList &list) override;

private:
    void ShowOtherMethod(bool byUser);
};
