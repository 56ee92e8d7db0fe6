#pragma once

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/investments/InvestmentsDataRules.h"

class QCheckBox;
class QLabel;
class QPushButton;
class Spread;

namespace FormKit {
class DeclaredGrid;
}

// The interest (IntDiv 1, [Form 152]) or dividend (IntDiv 2, [Form 153])
// grid: one row per payer, the row's detail in hidden columns, which the
// row's button edits. Its own rules: the kind shown, the pro forma mark it
// takes from and gives back to its opener, the two-year graph and its
// offer, and the row dialog. Nothing is written until OK.
class frmIntDiv : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    explicit frmIntDiv(QWidget *parent = nullptr);

    // Which grid the form shows; set before it shows.
    void SetIntDiv(int intDiv);
    int IntDiv() const { return m_intDiv; }
    bool Proforma() const;
    // True once closed with OK.
    bool Accepted() const { return m_accepted; }

    // The shown kind's controls only.
    QList<QWidget *> Controls() const override;

    // The shown grid and its parts.
    Spread *ssIntDiv = nullptr;
    QCheckBox *chc1IntDiv = nullptr;
    QCheckBox *hdnchkProforma = nullptr;
    QLabel *lblPriorIntDiv = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdDelete = nullptr;

    // The two-year graph of the category's Tools menu, drawn from the grid
    // as it stands (unsaved edits included, nothing written).
    Q_INVOKABLE void ShowGraph();
    Investments::IncomeComparison Figures();

    static constexpr int ButtonColumn = 21;

    void Display() override;
    // Ticked, Complete even with the grid empty; Partial while any row holds
    // anything.
    int CloseStatus() override;

protected:
    void Load() override;
    void Saved(int status) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FormKit::DeclaredGrid &Shown() const;
    QWidget *OtherKind() const;
    QCheckBox *OpenersMark() const;
    void ShowRowDetail(int row);
    void Cleared();

    int m_intDiv = 1;
    bool m_accepted = false;
};
