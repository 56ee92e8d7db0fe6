#pragma once

#include "Categories/formkit/DeclaredCategoryForm.h"

class QComboBox;

// The Retirement category form: its declaration plus its own rules (the
// contribution type and its maximum questions, the rollover of an IRA
// distribution, the completion of Social Security and railroad items, the
// checklist documents, which prior-year pair shows, the owner's focus).
class frmRetire : public FormKit::DeclaredCategoryForm {
    Q_OBJECT

public:
    explicit frmRetire(QWidget *parent = nullptr);

    // The contribution-type rule, as a choice in the list runs it; position
    // 0 SEP, 1 Keogh, 2 SIMPLE, 3 the empty entry, -1 none.
    void ChooseContributionType(int position);

protected:
    void AfterLoad() override;
    void PanelShown(int panel) override;
    void ItemShown(FormKit::RepeatedList &list) override;
    void ItemAdded(FormKit::RepeatedList &list) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ContributionTypeRule(int position);
    void ShowContributionItem();
    void RolloverRule(bool byUser);
    void ShowPriorPairWhen(int panel, bool shown);
    void CheckBenefitsComplete(int panel);
    void FocusOwnerOrAmount(int panel);
    void SetChecklist(int panel, bool state);
    bool HasPrior(const QString &box) const;
    QComboBox *ContribType() const;

    int m_addedPanel = -1; // the panel whose list just added an item
};
