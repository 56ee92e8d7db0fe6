/*
 * Makes the category known in one call: the catalog gets a factory for the form and the rules
 * object, and the form kit gets the declared forms from the descriptor.
 */
#include "Categories/retirement/RetirementCategory.h"

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/retirement/RetirementDescriptor.h"
#include "Categories/retirement/RetirementRules.h"
#include "Categories/retirement/RetirementSpecs.h"
#include "Categories/retirement/frmRetire.h"
#include "Categories/protocol/CategoryCatalog.h"

void SupplyRetirementCategory()
{
    // The catalog takes over the rules object; the factory builds a new form at each call.
    CategoryCatalog::Supply(
        QStringLiteral("frmRetire"), [] { return new frmRetire; }, std::make_unique<RetirementRules>());
    FormKit::DetailForms::SupplyDeclared(Retirement::Descriptor());
}
