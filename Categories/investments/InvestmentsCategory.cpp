/*
 * Registers the investments form, its data rules and its detail forms, handing over makers for the
 * forms and a finished object for the rules.
 */
#include "Categories/investments/InvestmentsCategory.h"

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/investments/InvestmentsDescriptor.h"
#include "Categories/investments/InvestmentsDetailForms.h"
#include "Categories/investments/InvestmentsRules.h"
#include "Categories/investments/InvestmentsSpecs.h"
#include "Categories/investments/frmIntDiv.h"
#include "Categories/investments/frmInvestmt.h"
#include "Categories/protocol/CategoryCatalog.h"

namespace {

// The form gets the opener's top-level window, not the opener itself, and null when there is no
// opener. The caller owns the form returned.
template <typename Form>
FormKit::DetailForms::Factory InvestmentsMaker()
{
    return [](QWidget *opener) { return std::make_unique<Form>(opener ? opener->window() : nullptr); };
}

} // namespace

void SupplyInvestmentsCategory()
{
    using namespace Investments;
    CategoryCatalog::Supply(
        QStringLiteral("frmInvestmt"), [] { return new frmInvestmt; }, std::make_unique<InvestmentsRules>());
    // These three forms have classes of their own, so each needs a maker.
    FormKit::DetailForms::Supply(frmFBAcctOvSpec(), InvestmentsMaker<frmFBAcctOv>());
    FormKit::DetailForms::Supply(frmFBAcctIfSpec(), InvestmentsMaker<frmFBAcctIf>());
    FormKit::DetailForms::Supply(frmIntDivSpec(), InvestmentsMaker<frmIntDiv>());
    FormKit::DetailForms::SupplyDeclared(Descriptor());
}
