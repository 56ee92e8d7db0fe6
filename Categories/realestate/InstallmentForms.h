#pragma once

#include "Categories/assets/AssetForms.h"
#include "Categories/formkit/DeclaredDetailForm.h"

class DateBox;

// A list of installment sales (of the year or of prior years): Close is
// refused while the box with the focus holds an invalid date or percentage.
class InstallmentSaleList : public FormKit::DeclaredDetailForm {
    Q_OBJECT

public:
    InstallmentSaleList(const FormKit::FormSpec &spec, QWidget *parent);
};

// The installment sales of the year.
class frmInstalmt : public InstallmentSaleList {
    Q_OBJECT

public:
    explicit frmInstalmt(QWidget *parent = nullptr);

protected:
    void Load() override;
};

// The installment sales of prior years still being collected: a sale from
// the accountant keeps its kind, dates and percentage.
class frmPriorIns : public InstallmentSaleList {
    Q_OBJECT

public:
    explicit frmPriorIns(QWidget *parent = nullptr);
};

// The installment sale or like-kind exchange of the asset shown in the
// asset form: one row of each by the asset's sale number; the disposal
// status and the date sold go back to the asset form.
class frmInstallSale : public AssetDetailForm {
    Q_OBJECT

public:
    explicit frmInstallSale(QWidget *parent = nullptr);

protected:
    void Load() override;
    int CloseStatus() override;
    void Saved(int status) override;
    void Cancelled() override;

private:
    frmDepr *Depr() const;
    DateBox *AssetDateSold() const;
    void ShowFrames();
    void DeleteRowsInUse();

    bool m_installment = false;
    bool m_exchange = false;
};
