/*
 * Hands the Deductions forms and data rules to the catalogues that open them, with explicit
 * factories for the two detail forms that have classes of their own and the descriptor for the
 * declared ones.
 */
#include "Categories/deductions/DeductionsCategory.h"

#include "Categories/deductions/DeductionsDescriptor.h"
#include "Categories/deductions/DeductionsDetailForms.h"
#include "Categories/deductions/DeductionsRules.h"
#include "Categories/deductions/DeductionsSpecs.h"
#include "Categories/deductions/frmDeduct.h"
#include "Categories/deductions/frmPartner.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/protocol/CategoryCatalog.h"

namespace {

// Builds the factory for one form class. The new form's parent is the opener's top-level window,
// not the opening widget, and null when there is no opener.
template <typename Form>
FormKit::DetailForms::Factory Made()
{
    return [](QWidget *opener) { return std::make_unique<Form>(opener ? opener->window() : nullptr); };
}

} // namespace

void SupplyDeductionsCategory()
{
    using namespace Deductions;
    CategoryCatalog::Supply(
        QStringLiteral("frmDeduct"), [] { return new frmDeduct; }, std::make_unique<DeductionsRules>());
    FormKit::DetailForms::Supply(frmNCashOvrSpec(), Made<frmNCashOvr>());
    FormKit::DetailForms::Supply(frmCharMileSpec(), Made<frmCharMile>());
    FormKit::DetailForms::SupplyDeclared(Descriptor());
    SupplyPartnerForms();
}
