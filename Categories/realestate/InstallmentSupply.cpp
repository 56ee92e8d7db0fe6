#include "Categories/realestate/InstallmentSupply.h"

#include "Categories/formkit/DetailForms.h"
#include "Categories/realestate/InstallmentForms.h"

namespace {

template <typename Form>
FormKit::DetailForms::Factory InstallmentMaker()
{
    return [](QWidget *opener) { return std::make_unique<Form>(opener ? opener->window() : nullptr); };
}

} // namespace

void SupplyInstallmentForms()
{
    using FormKit::DetailForms::Supply;
    Supply(QStringLiteral("frmInstalmt"), QStringLiteral("Installment Sale"), InstallmentMaker<frmInstalmt>());
    Supply(QStringLiteral("frmPriorIns"), QStringLiteral("Prior Year Installment Sale"), InstallmentMaker<frmPriorIns>());
    Supply(QStringLiteral("frmInstallSale"), QStringLiteral("Installment Sales"), InstallmentMaker<frmInstallSale>());
}
