/*
 * Registers the Employment category's main form together with its data rules, then pairs seven
 * detail form specs with factories that create the matching form when it is opened.
 */
#include "Categories/employment/EmploymentCategory.h"

#include "Categories/employment/EmploymentDetailForms.h"
#include "Categories/employment/EmploymentRules.h"
#include "Categories/employment/frmEmployment.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/protocol/CategoryCatalog.h"
#include "Categories/employment/EmploymentSpecs.h"

namespace {

// Returns a factory for one form class. The form is parented to the opener's top-level window, not
// to the button or box itself; without an opener it has no parent.
template <typename Form>
FormKit::DetailForms::Factory Maker()
{
    return [](QWidget *opener) { return std::make_unique<Form>(opener ? opener->window() : nullptr); };
}

} // namespace

void SupplyEmploymentCategory()
{
    CategoryCatalog::Supply(
        QStringLiteral("frmEmployment"), [] { return new frmEmployment; }, std::make_unique<EmploymentRules>());
    using FormKit::DetailForms::Supply;
    // Spec and class must belong together; the compiler does not notice a mismatched pair.
    Supply(Employment::frmRegW2Spec(), Maker<frmRegW2>());
    Supply(Employment::frmELFW2Spec(), Maker<frmELFW2>());
    Supply(Employment::frmPlStateSpec(), Maker<frmPlState>());
    Supply(Employment::frmHouseEmpSpec(), Maker<frmHouseEmp>());
    Supply(Employment::frmKidsSpec(), Maker<frmKids>());
    Supply(Employment::frmPersonsSpec(), Maker<frmPersons>());
    Supply(Employment::frmProviderSpec(), Maker<frmProvider>());
}
