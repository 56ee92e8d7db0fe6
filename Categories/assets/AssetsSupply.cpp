/*
 * Registers each asset form with the form kit by pairing its declaration with a factory, so that
 * the kit can make the form without knowing its class.
 */
#include "Categories/assets/AssetsSupply.h"

#include "Categories/assets/AssetForms.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/assets/AssetSpecs.h"

namespace {

template <typename Form>
FormKit::DetailForms::Factory AssetMaker()
{
    // The form's parent is the opener's top-level window, not the control that opened it; without
    // an opener it has no parent.
    return [](QWidget *opener) { return std::make_unique<Form>(opener ? opener->window() : nullptr); };
}

} // namespace

void SupplyAssetForms()
{
    using FormKit::DetailForms::Supply;
    Supply(Assets::frmDeprSpec(), AssetMaker<frmDepr>());
    Supply(Assets::frmListedSpec(), AssetMaker<frmListed>());
    Supply(Assets::frmDisposalSpec(), AssetMaker<frmDisposal>());
    Supply(Assets::frmDeprInstSpec(), AssetMaker<frmDeprInst>());
    Supply(Assets::frmVehicleInfoSpec(), AssetMaker<frmVehicleInfo>());
    Supply(Assets::frmBusHomeSpec(), AssetMaker<frmBusHome>());
    Supply(Assets::frmBusHomeInterestSpec(), AssetMaker<frmBusHomeInterest>());
    Supply(Assets::frmCGenInfoSpec(), AssetMaker<frmCGenInfo>());
    Supply(Assets::frmFGenInfoSpec(), AssetMaker<frmFGenInfo>());
    Supply(Assets::frmCarTruckC4Spec(), AssetMaker<frmCarTruckC4>());
}
