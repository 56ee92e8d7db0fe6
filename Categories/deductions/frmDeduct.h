#pragma once

#include "Categories/formkit/DeclaredCategoryForm.h"
#include "platform/values/Currency.h"

#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class Spread;

// The Deductions category form: its declaration plus its own rules (the
// taxpayer/spouse/joint grids of the taxes, medical and miscellaneous
// panels over the work table, the charitable chain's refusals and its two
// contribution sheets, the casualty list that the form alone moves, and the
// grids' two-year graph).
class frmDeduct : public FormKit::DeclaredCategoryForm {
    Q_OBJECT

public:
    explicit frmDeduct(QWidget *parent = nullptr);
    ~frmDeduct() override;

    void Activated() override;
    void ShowGraph() override;

    // The grid of panel 1, 3 or 4 (null for another panel), and the number
    // of its leading locked lines (canned lines, the empty line, the heading).
    Spread *Grid(int panel) const;
    int LockedRows(int panel) const;
    // The two-year totals of a grid panel: this year's and the prior year's.
    std::pair<Currency, Currency> GraphTotals(int panel);

protected:
    void AfterLoad() override;
    void PanelShown(int panel) override;
    void BeforeSave() override;
    bool RefuseDetailChange(const FormKit::ControlSpec &button) override;
    bool DetailOpening(const FormKit::ControlSpec &button) override;
    void ItemShown(FormKit::RepeatedList &list) override;
    void ItemAdded(FormKit::RepeatedList &list) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TsjGrid;

    void BuildGrid(TsjGrid &grid);
    void FormatGrid(TsjGrid &grid);
    int SetupTsjGrid(TsjGrid &grid);
    void SaveGrid(TsjGrid &grid);
    void CellEntered(TsjGrid &grid, int row, int col);
    void UpdateDeleteAllButton(TsjGrid &grid);
    void DeleteAll(TsjGrid &grid);
    void ShowPriorPair(TsjGrid &grid, bool shown);
    void UpdateGraphState();
    void WireCharityQuestions();
    void OpenContributionSheet(const FormKit::ControlSpec &button);
    bool HoldsData(const char *button) const;
    TsjGrid *GridOf(int panel) const;
    TsjGrid *GridOf(const QObject *grid) const;

    std::vector<std::unique_ptr<TsjGrid>> m_grids;
};
