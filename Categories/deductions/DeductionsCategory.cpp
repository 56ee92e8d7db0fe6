#include "Categories/deductions/DeductionsCategory.h"

#include "Categories/deductions/DeductionsRules.h"
#include "Categories/deductions/DeductionsSpecs.h"
#include "Categories/formkit/DeclaredCategoryForm.h"
#include "Categories/shell/protocol/CategoryCatalog.h"

void SupplyDeductionsCategory()
{
    CategoryCatalog::Supply(
        QStringLiteral("frmDeduct"), [] { return new FormKit::DeclaredCategoryForm(Deductions::frmDeductSpec()); },
        std::make_unique<DeductionsRules>());
}
