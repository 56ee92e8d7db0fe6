#include "Categories/personal/PersonalCategory.h"

#include "Categories/formkit/DetailForms.h"
#include "Categories/personal/PersonalDetailForms.h"
#include "Categories/personal/PersonalRules.h"
#include "Categories/personal/frmPersonal.h"
#include "Categories/shell/protocol/CategoryCatalog.h"

namespace {

template <typename Form>
FormKit::DetailForms::Factory Maker()
{
    return [](QWidget *opener) { return std::make_unique<Form>(opener ? opener->window() : nullptr); };
}

} // namespace

void SupplyPersonalCategory()
{
    CategoryCatalog::Supply(
        QStringLiteral("frmPersonal"), [] { return new frmPersonal; }, std::make_unique<PersonalRules>());
    FormKit::DetailForms::Supply(QStringLiteral("frmDependentInfo"), QStringLiteral("Additional Dependent Information"),
                                 Maker<frmDependentInfo>());
    FormKit::DetailForms::Supply(QStringLiteral("frmDisabled"), QStringLiteral("Disabled Information"),
                                 Maker<frmDisabled>());
    FormKit::DetailForms::Supply(QStringLiteral("frmDiffaddr"), QStringLiteral("Different Mailing Address"),
                                 Maker<frmDiffaddr>());
}
