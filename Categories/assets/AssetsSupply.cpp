#include "Categories/assets/AssetsSupply.h"

#include "Categories/assets/AssetForms.h"
#include "Categories/formkit/DetailForms.h"

namespace {

template <typename Form>
FormKit::DetailForms::Factory AssetMaker()
{
    return [](QWidget *opener) { return std::make_unique<Form>(opener ? opener->window() : nullptr); };
}

} // namespace

void SupplyAssetForms()
{
    using FormKit::DetailForms::Supply;
    Supply(QStringLiteral("frmDepr"), QStringLiteral("Depreciation"), AssetMaker<frmDepr>());
    Supply(QStringLiteral("frmListed"), QStringLiteral("Listed Property"), AssetMaker<frmListed>());
    Supply(QStringLiteral("frmDisposal"), QStringLiteral("Disposal Information"), AssetMaker<frmDisposal>());
    Supply(QStringLiteral("frmDeprInst"), QStringLiteral("Depreciation Allowed on Asset Sold on Installment"),
           AssetMaker<frmDeprInst>());
    Supply(QStringLiteral("frmVehicleInfo"), QStringLiteral("Vehicle Information"), AssetMaker<frmVehicleInfo>());
    Supply(QStringLiteral("frmBusHome"), QStringLiteral("business use of home"), AssetMaker<frmBusHome>());
    Supply(QStringLiteral("frmBusHomeInterest"), QStringLiteral("home mortgage interest paid to individuals"),
           AssetMaker<frmBusHomeInterest>());
    Supply(QStringLiteral("frmCGenInfo"), QStringLiteral("Business General Information"), AssetMaker<frmCGenInfo>());
    Supply(QStringLiteral("frmFGenInfo"), QStringLiteral("Farm General Information"), AssetMaker<frmFGenInfo>());
    Supply(QStringLiteral("frmCarTruckC4"), QStringLiteral("car and truck information"), AssetMaker<frmCarTruckC4>());
}
