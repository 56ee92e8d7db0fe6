#pragma once

#include "Categories/formkit/DeclaredCategoryForm.h"

class QLineEdit;
class YesNo;

// The Investments category form: its declaration plus its own rules (the
// foreign-account marks kept on the interest or dividend row, the gates'
// clean-up, the capital loss carryovers, the child's qualification and the
// K-1 checklist notes).
class frmInvestmt : public FormKit::DeclaredCategoryForm {
    Q_OBJECT

public:
    explicit frmInvestmt(QWidget *parent = nullptr);

protected:
    void AfterLoad() override;
    void BeforeSave() override;
    void ItemShown(FormKit::RepeatedList &list) override;
    bool RefuseDetailChange(const FormKit::ControlSpec &button) override;
    void DetailClosed(const FormKit::ControlSpec &button, int status) override;

private:
    void WireGateCleanUps();
    void WireForeignAccounts();
    void WireChildQuestions();
    void WireIncomeGrids();
    // Shows the interest (1) or dividend (2) grid and takes its status back.
    void OpenIncomeGrid(int intDiv);
    // Sets the mark on the dividend row when only dividends were received,
    // else on the interest row, and empties the other; none empties both.
    void RouteMark(const QString &interestBox, const QString &dividendBox, bool marked);
    void LoadCarryovers();
    QLineEdit *Text(const QString &name) const;
    YesNo *Question(const QString &name) const;

    bool m_carryoversLoaded = false;
};
