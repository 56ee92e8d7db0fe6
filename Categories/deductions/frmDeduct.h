#pragma once

#include "Categories/formkit/DeclaredCategoryForm.h"
#include "platform/values/Currency.h"

#include <utility>

class Spread;

// The Deductions category form: its declaration plus its own rules (the
// taxes texts above their grid, where a grid panel's focus starts, an
// emptied grid giving its panel up, the charitable chain's refusals and its
// two contribution sheets, the casualty list that the form alone moves, and
// the grids' two-year graph).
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
    bool RefuseDetailChange(const FormKit::ControlSpec &button) override;
    bool DetailOpening(const FormKit::ControlSpec &button) override;
    void ItemShown(FormKit::RepeatedList &list) override;
    void ItemAdded(FormKit::RepeatedList &list) override;

private:
    void UpdateGraphState();
    void WireCharityQuestions();
    void OpenContributionSheet(const FormKit::ControlSpec &button);
    bool HoldsData(const char *button) const;
    FormKit::DeclaredGrid *GridOf(int panel) const;
};
