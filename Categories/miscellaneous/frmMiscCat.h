#pragma once

#include "Categories/formkit/DeclaredCategoryForm.h"

// The Miscellaneous category form: its declaration plus its own rules (the
// refund year, the paid alimony's city and ZIP line, the net operating loss
// and refund-use stores, the other-income and student-loan sheets, the
// checklist row of other income).
class frmMiscCat : public FormKit::DeclaredCategoryForm {
    Q_OBJECT

public:
    explicit frmMiscCat(QWidget *parent = nullptr);

protected:
    void AfterLoad() override;
    void BeforeSave() override;
    bool DetailOpening(const FormKit::ControlSpec &button) override;
    void ItemShown(FormKit::RepeatedList &list) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OpenMiscSheet(const FormKit::ControlSpec &button);
    void WriteCityAndZip();
};
