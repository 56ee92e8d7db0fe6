/*
 * Pairs each installment spec with a maker of its own form class, so that the form can be built
 * from its spec.
 */
#include "Categories/realestate/InstallmentSupply.h"

#include "Categories/formkit/DetailForms.h"
#include "Categories/realestate/InstallmentForms.h"
#include "Categories/realestate/InstallmentSpecs.h"

namespace {

template <typename Form>
FormKit::DetailForms::Factory InstallmentMaker()
{
    // The parent is the opener's top-level window, or none when there is no opener.
    return [](QWidget *opener) { return std::make_unique<Form>(opener ? opener->window() : nullptr); };
}

} // namespace

void SupplyInstallmentForms()
{
    using FormKit::DetailForms::Supply;
    Supply(RealEstate::frmInstalmtSpec(), InstallmentMaker<frmInstalmt>());
    Supply(RealEstate::frmPriorInsSpec(), InstallmentMaker<frmPriorIns>());
    Supply(RealEstate::frmInstallSaleSpec(), InstallmentMaker<frmInstallSale>());
}
