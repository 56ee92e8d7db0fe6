#pragma once

#include <QDialog>

class CurrencyBox;
class DateBox;
class NumberBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class Spread;
class YesNo;

// The detail of one payer row of the interest or dividend grid (its
// columns 5 to 20): foreign taxes, withholding, special interest (interest)
// or the 1099-DIV bond and tax-exempt interest (dividends), and the row's
// status. It reads and writes the grid's row only, on OK.
class frmAddIntInfo : public QDialog {
    Q_OBJECT

public:
    frmAddIntInfo(Spread &grid, int row, int intorDiv, QWidget *parent = nullptr);
    ~frmAddIntInfo() override;

    CurrencyBox *sicrAmountofForTaxPdIntUSDollars = nullptr;
    CurrencyBox *sicrAmountofForTaxPdIntForeignAmt = nullptr;
    DateBox *sidtDateTaxPdorAccrued = nullptr;
    QLineEdit *hdntxtSpecIntNo = nullptr;
    CurrencyBox *sicrSpecialInterest = nullptr;
    NumberBox *sitxSSNofBuyer = nullptr;
    CurrencyBox *sicrBondInterestAmt = nullptr;
    CurrencyBox *sicrTaxExemptInterestAmt = nullptr;
    QLineEdit *txtNameofForCountry = nullptr;
    QLineEdit *sitxNameForgnCurrency = nullptr;
    QLineEdit *hdntxtForIncomeCodeInt = nullptr;
    QLineEdit *hdntxtproformaCode = nullptr;
    QCheckBox *chc1AddIntInfo = nullptr;
    YesNo *oppPaidInUSDollars = nullptr;
    CurrencyBox *sicrFedWH = nullptr;
    CurrencyBox *sicrStateWH = nullptr;
    QLineEdit *hdntxtState = nullptr;
    QLineEdit *hdntxtDetailStatus = nullptr;
    QComboBox *cmbState = nullptr;
    QComboBox *cmbSpecialInterestType = nullptr;
    QLineEdit *hdntxtSpecialInterestType = nullptr;
    QGroupBox *fraFrgnTaxPd = nullptr;

    // Works out the foreign income code from one of the two tax boxes, as
    // leaving it does.
    void ForeignTaxLeft(CurrencyBox *taxBox);
    void Ok();

private:
    void LoadRow();
    void PaidInDollarsChanged();
    void SpecialTypeChosen(int index);
    QString Cell(int col) const;
    static void ShowRow(QWidget *box, bool shown);

    Spread &m_grid;
    int m_row;
    int m_intorDiv;
};

// Shows the detail of the grid's row modally; true when it was closed with OK
// (the row's columns then hold what was entered).
bool OpenAddIntInfo(Spread &grid, int row, int intorDiv, QWidget *parent);
