#pragma once

#include "Categories/investments/InvestmentsDataRules.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class Spread;

// The interest (IntDiv 1, [Form 152]) or dividend (IntDiv 2, [Form 153])
// grid: one row per payer in 25 columns, five to seven of them shown, the
// others the row's detail, which the row's button edits. Nothing is written
// until OK.
class frmIntDiv : public QDialog {
    Q_OBJECT

public:
    frmIntDiv(int intDiv, int helpId, bool complete, bool proforma, QWidget *parent = nullptr);

    int IntDiv() const { return m_intDiv; }
    // After OK: the status of the category form's button and its proforma mark.
    int DetailStatus() const { return m_status; }
    bool Proforma() const;

    Spread *ssIntDiv = nullptr;
    QCheckBox *chc1IntDiv = nullptr;
    QCheckBox *hdnchkProforma = nullptr;
    QLabel *lblPriorIntDiv = nullptr;
    QLabel *lblPriorIntDivLbl = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdTools = nullptr;

    // The two-year graph of the category's Tools menu, drawn from the grid
    // as it stands (unsaved edits included, nothing written).
    Q_INVOKABLE void ShowGraph();
    Investments::IncomeComparison Figures();

    // The grid's columns as the rows' values take them.
    static QString FieldList(int intDiv);
    static constexpr int MinRows = 20;
    static constexpr int ButtonColumn = 21;

protected:
    // A release of the right button on the form shows the Tools menu.
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Load(bool proforma);
    void Ok();
    void DeleteAll();
    void ShowRowDetail(int row);
    void ShowPrior(int row);
    bool HoldsData() const;
    void SetButtonPictures(int firstRow, bool fromStatus);

    int m_intDiv;
    int m_status = 0;
    bool m_detailOpen = false;
};
