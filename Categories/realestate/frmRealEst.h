#pragma once

#include "Categories/formkit/DeclaredCategoryForm.h"

class PicCommand;
class YesNo;

// The Real Estate category form: its declaration plus its own rules: the
// depletion answer a royalty from the accountant starts with on its first
// selection, the royalty's depletion sheet and row, the rental assets'
// refusal, the home questions' checklist items, the purchase question
// hidden by a sale, and the royalty list the user cannot change.
class frmRealEst : public FormKit::DeclaredCategoryForm {
    Q_OBJECT

public:
    explicit frmRealEst(QWidget *parent = nullptr);

protected:
    void AfterLoad() override;
    void ItemShown(FormKit::RepeatedList &list) override;
    bool ItemFirstShown(FormKit::RepeatedList &list) override;
    bool RefuseDetailChange(const FormKit::ControlSpec &button) override;
    bool DetailOpening(const FormKit::ControlSpec &button) override;

private:
    YesNo *Question(const QString &name) const;
    PicCommand *Button(const QString &name) const;
    qint32 Entity(const QString &data) const;
    void WireHomeQuestions();
    void WireRentalGate();
    void FreezeRoyaltyList();
    void OpenRoyaltyIncome(const FormKit::ControlSpec &button);
};
