/*
 * Registers the Real Estate form together with its rules, then the detail forms that have classes
 * of their own, and last the category's descriptor.
 */
#include "Categories/realestate/RealEstateCategory.h"

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/realestate/RealEstateDescriptor.h"
#include "Categories/realestate/RealEstateDetailForms.h"
#include "Categories/realestate/RealEstateRules.h"
#include "Categories/realestate/RealEstateSpecs.h"
#include "Categories/realestate/frmRealEst.h"
#include "Categories/protocol/CategoryCatalog.h"

namespace {

template <typename Form>
FormKit::DetailForms::Factory Own()
{
    // Parented to the opener's whole window, not to the control that opened it.
    return [](QWidget *opener) { return std::make_unique<Form>(opener ? opener->window() : nullptr); };
}

} // namespace

void SupplyRealEstateCategory()
{
    // The rules pass to the catalog by unique_ptr, while the form is made anew by each call of the
    // maker.
    CategoryCatalog::Supply(
        QStringLiteral("frmRealEst"), [] { return new frmRealEst; }, std::make_unique<RealEstateRules>());
    FormKit::DetailForms::Supply(RealEstate::frmHmIntDetSpec(), Own<frmHmIntDet>());
    FormKit::DetailForms::Supply(RealEstate::frmPointsSpec(), Own<frmPoints>());
    FormKit::DetailForms::Supply(RealEstate::frmRentUseSpec(), Own<frmRentUse>());
    FormKit::DetailForms::SupplyDeclared(RealEstate::Descriptor());
}
