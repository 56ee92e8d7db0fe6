/*
 * Gathers the declarations of the asset, vehicle, home office and general information forms into
 * one category descriptor, which is built on the first call and handed out by reference from then
 * on.
 */
#include "Categories/assets/AssetDescriptor.h"

#include "Categories/assets/AssetSpecs.h"

namespace Assets {

const FormKit::CategoryDescriptor &Descriptor()
{
    static const FormKit::CategoryDescriptor descriptor{
        .forms = {
            &frmCGenInfoSpec(),
            &frmFGenInfoSpec(),
            &frmCarTruckC4Spec(),
            &frmVehicleInfoSpec(),
            &frmBusHomeSpec(),
            &frmBusHomeInterestSpec(),
            &frmDeprSpec(),
            &frmListedSpec(),
            &frmDisposalSpec(),
            &frmDeprInstSpec(),
        },
    };
    return descriptor;
}

} // namespace Assets
