#include "Categories/employment/EmploymentCategory.h"

#include "Categories/employment/EmploymentDetailForms.h"
#include "Categories/employment/EmploymentRules.h"
#include "Categories/employment/frmEmployment.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/shell/protocol/CategoryCatalog.h"

namespace {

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
    Supply(QStringLiteral("frmRegW2"), QStringLiteral("W-2 Information"), Maker<frmRegW2>());
    Supply(QStringLiteral("frmELFW2"), QStringLiteral("W-2 Information"), Maker<frmELFW2>());
    Supply(QStringLiteral("frmPlState"), QStringLiteral("State Information"), Maker<frmPlState>());
    Supply(QStringLiteral("frmHouseEmp"), QStringLiteral("Household Employee"), Maker<frmHouseEmp>());
    Supply(QStringLiteral("frmKids"), QStringLiteral("Qualifying Persons for Child Care Credit Only"), Maker<frmKids>());
    Supply(QStringLiteral("frmPersons"), QStringLiteral("Qualifying Persons Expenses"), Maker<frmPersons>());
    Supply(QStringLiteral("frmProvider"), QStringLiteral("Day Care Providers"), Maker<frmProvider>());
}
