/*
 * Registers the category in two steps: the catalog gets a frmForeign factory together with its
 * data rules, then the detail forms get a maker for each class written for them, followed by the
 * descriptor's declarations.
 */
#include "Categories/foreign/ForeignCategory.h"

#include "Categories/formkit/DetailForms.h"
#include "Categories/foreign/ForeignDescriptor.h"
#include "Categories/foreign/ForeignDetailForms.h"
#include "Categories/foreign/ForeignRules.h"
#include "Categories/foreign/ForeignSpecs.h"
#include "Categories/foreign/frmForeign.h"
#include "Categories/protocol/CategoryCatalog.h"

namespace {

template <typename Form>
FormKit::DetailForms::Factory Maker()
{
    // The form is parented to the opener's top-level window, or to nothing when there is no
    // opener.
    return [](QWidget *opener) { return std::make_unique<Form>(opener ? opener->window() : nullptr); };
}

} // namespace

void SupplyForeignCategory()
{
    CategoryCatalog::Supply(
        QStringLiteral("frmForeign"), [] { return new frmForeign; }, std::make_unique<ForeignRules>());
    using namespace Foreign;
    using FormKit::DetailForms::Supply;
    Supply(frmForgnW2Spec(), Maker<frmForgnW2>());
    Supply(frmFHousInfSpec(), Maker<frmFHousInf>());
    Supply(frmNROthIncSpec(), Maker<frmNROthInc>());
    Supply(frmUSImmigSpec(), Maker<frmUSImmig>());
    FormKit::DetailForms::SupplyDeclared(Descriptor());
}
