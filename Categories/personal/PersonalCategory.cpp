/*
 * Registers the Personal category's form and rules with the catalog and its three detail forms
 * with the form kit. Nothing is built here except the rules object; the forms are made later, when
 * a supplied factory is called.
 */
#include "Categories/personal/PersonalCategory.h"

#include "Categories/formkit/DetailForms.h"
#include "Categories/personal/PersonalDetailForms.h"
#include "Categories/personal/PersonalRules.h"
#include "Categories/personal/frmPersonal.h"
#include "Categories/protocol/CategoryCatalog.h"
#include "Categories/personal/PersonalSpecs.h"

namespace {

template <typename Form>
FormKit::DetailForms::Factory Maker()
{
    // Parents the new form to the opener's top-level window; a null opener gives a form without a
    // parent.
    return [](QWidget *opener) { return std::make_unique<Form>(opener ? opener->window() : nullptr); };
}

} // namespace

void SupplyPersonalCategory()
{
    CategoryCatalog::Supply(
        QStringLiteral("frmPersonal"), [] { return new frmPersonal; }, std::make_unique<PersonalRules>());
    FormKit::DetailForms::Supply(Personal::frmDependentInfoSpec(), Maker<frmDependentInfo>());
    FormKit::DetailForms::Supply(Personal::frmDisabledSpec(), Maker<frmDisabled>());
    FormKit::DetailForms::Supply(Personal::frmDiffaddrSpec(), Maker<frmDiffaddr>());
}
