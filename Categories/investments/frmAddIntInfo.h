#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"

class CurrencyBox;
class NumberBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class Spread;
class YesNo;

// The detail of one payer row of the interest (intorDiv 1) or dividend
// (2) grid, over its declaration: its boxes read the row's columns 5 to 20
// and write them back on OK only. Its own rules: the foreign income code
// worked out on leaving a tax box, the amount the paid-in-dollars answer
// asks for, the special interest type and its amount, the state list, and
// the row's status and button picture.
class frmAddIntInfo : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    frmAddIntInfo(Spread &grid, int row, int intorDiv, QWidget *parent = nullptr);

    YesNo *oppPaidInUSDollars = nullptr;
    CurrencyBox *sicrAmountofForTaxPdIntUSDollars = nullptr;
    CurrencyBox *sicrAmountofForTaxPdIntForeignAmt = nullptr;
    QLineEdit *sitxNameForgnCurrency = nullptr;
    QLineEdit *txtNameofForCountry = nullptr;
    CurrencyBox *sicrSpecialInterest = nullptr; // interest only
    NumberBox *sitxSSNofBuyer = nullptr;         // interest only
    QComboBox *cmbSpecialInterestType = nullptr; // interest only
    QLineEdit *hdntxtSpecIntNo = nullptr;        // interest only
    QLineEdit *hdntxtSpecialInterestType = nullptr;
    QLineEdit *hdntxtForIncomeCodeInt = nullptr;
    QLineEdit *hdntxtproformaCode = nullptr;
    QLineEdit *hdntxtState = nullptr;
    QLineEdit *hdntxtDetailStatus = nullptr;
    CurrencyBox *sicrFedWH = nullptr;
    QComboBox *cmbState = nullptr;
    QWidget *fraFrgnTaxPd = nullptr;

    // Works out the foreign income code from one of the two tax boxes, as
    // leaving it does.
    void ForeignTaxLeft(CurrencyBox *taxBox);
    // Presses OK.
    void Ok();
    // True once OK wrote the row.
    bool Accepted() const { return m_accepted; }

protected:
    // The row loads as the form is made; showing it loads nothing again.
    void Load() override;
    bool OkAllowed() override;
    void Saved(int status) override;

private:
    void PaidInDollarsChanged();
    bool SpecialTypeTaken(int position);
    void SpecialTypeChosen(int index);

    Spread &m_grid;
    int m_row;
    int m_intorDiv;
    bool m_loaded = false;
    bool m_accepted = false;
};

// Shows the detail of the grid's row modally; true when it was closed with OK
// (the row's columns then hold what was entered).
bool OpenAddIntInfo(Spread &grid, int row, int intorDiv, QWidget *parent);
