#pragma once

#include "Categories/formkit/FormSpec.h"

// The declarations of the detail forms of businesses, farms, rental
// properties and occupations: depreciable assets with their listed property
// and disposal, vehicles, home offices and the general information.
namespace Assets {

const FormKit::FormSpec &frmDeprSpec();
const FormKit::FormSpec &frmListedSpec();
const FormKit::FormSpec &frmDisposalSpec();
const FormKit::FormSpec &frmDeprInstSpec();
const FormKit::FormSpec &frmVehicleInfoSpec();
const FormKit::FormSpec &frmBusHomeSpec();
const FormKit::FormSpec &frmBusHomeInterestSpec();
const FormKit::FormSpec &frmCGenInfoSpec();
const FormKit::FormSpec &frmFGenInfoSpec();
const FormKit::FormSpec &frmCarTruckC4Spec();

} // namespace Assets
