#include "Categories/deductions/DeductionsCategory.h"

#include "Categories/deductions/DeductionsDetailForms.h"
#include "Categories/deductions/DeductionsRules.h"
#include "Categories/deductions/DeductionsSpecs.h"
#include "Categories/deductions/frmDeduct.h"
#include "Categories/deductions/frmPartner.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/shell/protocol/CategoryCatalog.h"

namespace {

template <typename Form>
FormKit::DetailForms::Factory Made()
{
    return [](QWidget *opener) { return std::make_unique<Form>(opener ? opener->window() : nullptr); };
}

FormKit::DetailForms::Factory Declared(const FormKit::FormSpec &spec)
{
    return [&spec](QWidget *opener) {
        return std::make_unique<FormKit::DeclaredDetailForm>(spec, opener ? opener->window() : nullptr);
    };
}

} // namespace

void SupplyDeductionsCategory()
{
    using namespace Deductions;
    CategoryCatalog::Supply(
        QStringLiteral("frmDeduct"), [] { return new frmDeduct; }, std::make_unique<DeductionsRules>());
    FormKit::DetailForms::Supply(QStringLiteral("frmNCashOvr"), frmNCashOvrSpec().caption, Made<frmNCashOvr>());
    FormKit::DetailForms::Supply(QStringLiteral("frmDeductNC"), frmDeductNCSpec().caption, Declared(frmDeductNCSpec()));
    FormKit::DetailForms::Supply(QStringLiteral("frmDonatPrp"), QStringLiteral("Donated Property"),
                                 Declared(frmDonatPrpSpec()));
    FormKit::DetailForms::Supply(QStringLiteral("frmCharMile"), frmCharMileSpec().caption, Made<frmCharMile>());
    FormKit::DetailForms::Supply(QStringLiteral("frmCasItems"), QStringLiteral("Property Lost in Casualty or Theft"),
                                 Declared(frmCasItemsSpec()));
    SupplyPartnerForms();
}
