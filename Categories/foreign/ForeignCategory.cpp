#include "Categories/foreign/ForeignCategory.h"

#include "Categories/formkit/DetailForms.h"
#include "Categories/foreign/ForeignDetailForms.h"
#include "Categories/foreign/ForeignRules.h"
#include "Categories/foreign/ForeignSpecs.h"
#include "Categories/foreign/frmForeign.h"
#include "Categories/shell/protocol/CategoryCatalog.h"

namespace {

// A detail form built from its declaration alone.
FormKit::DetailForms::Factory Declared(const FormKit::FormSpec &spec)
{
    return [&spec](QWidget *opener) {
        return std::make_unique<FormKit::DeclaredDetailForm>(spec, opener ? opener->window() : nullptr);
    };
}

template <typename Form>
FormKit::DetailForms::Factory Maker()
{
    return [](QWidget *opener) { return std::make_unique<Form>(opener ? opener->window() : nullptr); };
}

} // namespace

void SupplyForeignCategory()
{
    CategoryCatalog::Supply(
        QStringLiteral("frmForeign"), [] { return new frmForeign; }, std::make_unique<ForeignRules>());
    using namespace Foreign;
    using FormKit::DetailForms::Supply;
    Supply(frmForgnW2Spec().name, frmForgnW2Spec().caption, Maker<frmForgnW2>());
    Supply(frmFHousInfSpec().name, frmFHousInfSpec().caption, Maker<frmFHousInf>());
    Supply(frmNROthIncSpec().name, frmNROthIncSpec().caption, Maker<frmNROthInc>());
    Supply(frmUSImmigSpec().name, frmUSImmigSpec().caption, Maker<frmUSImmig>());
    for (const FormKit::FormSpec *spec : {&frmForgnW2StateSpec(), &frmFWorkInfSpec()})
        Supply(spec->name, spec->caption, Declared(*spec));
}
