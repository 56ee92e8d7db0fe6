#include "Categories/retirement/RetirementCategory.h"

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/retirement/RetirementRules.h"
#include "Categories/retirement/RetirementSpecs.h"
#include "Categories/retirement/frmRetire.h"
#include "Categories/shell/protocol/CategoryCatalog.h"

namespace {

FormKit::DetailForms::Factory Declared(const FormKit::FormSpec &spec)
{
    return [&spec](QWidget *opener) {
        return std::make_unique<FormKit::DeclaredDetailForm>(spec, opener ? opener->window() : nullptr);
    };
}

} // namespace

void SupplyRetirementCategory()
{
    CategoryCatalog::Supply(
        QStringLiteral("frmRetire"), [] { return new frmRetire; }, std::make_unique<RetirementRules>());
    FormKit::DetailForms::Supply(QStringLiteral("frmElfIRA"), QStringLiteral("Additional IRA Information"),
                                 Declared(Retirement::frmElfIRASpec()));
    FormKit::DetailForms::Supply(QStringLiteral("frmElfPensn"), QStringLiteral("Additional Pension Information"),
                                 Declared(Retirement::frmElfPensnSpec()));
}
