/*
 * Registers the category form under its name with a MiscellaneousRules object, then pairs the
 * specs of the detail forms with factories for their classes, and last hands over the descriptor.
 * Nothing is kept here; what is passed belongs to the catalog and the detail form registry.
 */
#include "Categories/miscellaneous/MiscellaneousCategory.h"

#include "Categories/formkit/DetailForms.h"
#include "Categories/miscellaneous/MiscellaneousDescriptor.h"
#include "Categories/miscellaneous/MiscellaneousDetailForms.h"
#include "Categories/miscellaneous/MiscellaneousRules.h"
#include "Categories/miscellaneous/MiscellaneousSpecs.h"
#include "Categories/miscellaneous/StatePaymentForms.h"
#include "Categories/miscellaneous/frmMiscCat.h"
#include "Categories/protocol/CategoryCatalog.h"

namespace {

template <typename Form>
FormKit::DetailForms::Factory MiscMaker()
{
    // The form's parent is the opener's top-level window, not the control that opened it; without
    // an opener the form has no parent.
    return [](QWidget *opener) { return std::make_unique<Form>(opener ? opener->window() : nullptr); };
}

} // namespace

void SupplyMiscellaneousCategory()
{
    using namespace Miscellaneous;
    using FormKit::DetailForms::Supply;
    CategoryCatalog::Supply(
        QStringLiteral("frmMiscCat"), [] { return new frmMiscCat; }, std::make_unique<MiscellaneousRules>());
    Supply(frmExtensionSpec(), MiscMaker<frmExtension>());
    Supply(frmFedEstPaymentsSpec(), MiscMaker<frmFedEstPayments>());
    Supply(frmUnemploySpec(), MiscMaker<frmUnemploy>());
    Supply(frmEduCredSpec(), MiscMaker<frmEduCred>());
    Supply(frmAdoptionSpec(), MiscMaker<frmAdoption>());
    Supply(frmAdoptExpSpec(), MiscMaker<frmAdoptExp>());
    Supply(frmAdoptPerSpec(), MiscMaker<frmAdoptPer>());
    Supply(frmStateTaxInfoSpec(), MiscMaker<frmStateTaxInfo>());
    Supply(frmStateEstSpec(), MiscMaker<frmStateEst>());
    Supply(frmStateExtensionSpec(), MiscMaker<frmStateExtension>());
    // The descriptor also carries frmGamblingSpec, which has no maker of its own above.
    FormKit::DetailForms::SupplyDeclared(Descriptor());
}
