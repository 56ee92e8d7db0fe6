#pragma once

#include "Categories/formkit/DeclaredCategoryForm.h"

class QComboBox;
class PicCommand;
class YesNo;

// The Employment category form: its declaration plus its own rules (the W-2
// detail form chosen at run time, the per-item questions
// of businesses, farms and occupations with their sheets and detail forms,
// the household questions, the child care buttons, the new rows' own
// fields, the moving foreign mark and the wages graph).
//
// The business and farm detail forms (general information, vehicles,
// assets, home office) are made by name through FormKit::DetailForms; what
// each is handed is listed at AssetDetails in the source.
class frmEmployment : public FormKit::DeclaredCategoryForm {
    Q_OBJECT

public:
    explicit frmEmployment(QWidget *parent = nullptr);

    void ShowGraph() override;

protected:
    void AfterLoad() override;
    void PanelShown(int panel) override;
    QString GateRefusal(int panel) const override;
    bool RefuseDetailChange(const FormKit::ControlSpec &button) override;
    bool DetailOpening(const FormKit::ControlSpec &button) override;
    void PrepareDetail(const FormKit::ControlSpec &button, FormKit::DeclaredDetailForm &form) override;
    void ItemShown(FormKit::RepeatedList &list) override;
    void ItemAdded(FormKit::RepeatedList &list) override;
    void DetailClosed(const FormKit::ControlSpec &button, int status) override;

private:
    void WirePanelQuestions();
    void WireHousehold();
    void WireMoving();
    void OpenSheet(const FormKit::ControlSpec &button, const QString &sheetName);
    void OpenAssetDetail(const QString &buttonName);
    void ShowHouseholdDetails();
    bool AnyHouseholdYes() const;
    QComboBox *Combo(const QString &name) const;
    YesNo *Question(const QString &name) const;
    PicCommand *Button(const QString &name) const;
    // The current row's [Entity] of a panel's data control; 0 when none.
    qint64 Entity(const QString &data) const;
    // The current item's text of a panel's list.
    QString ItemText(int panel) const;
    int PanelOfList(const FormKit::RepeatedList &list) const;

    int m_shownTab = -1;
};
