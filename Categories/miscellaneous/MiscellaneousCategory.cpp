#include "Categories/miscellaneous/MiscellaneousCategory.h"

#include "Categories/formkit/DetailForms.h"
#include "Categories/miscellaneous/MiscellaneousDetailForms.h"
#include "Categories/miscellaneous/MiscellaneousRules.h"
#include "Categories/miscellaneous/MiscellaneousSpecs.h"
#include "Categories/miscellaneous/StatePaymentForms.h"
#include "Categories/miscellaneous/frmMiscCat.h"
#include "Categories/shell/protocol/CategoryCatalog.h"

namespace {

template <typename Form>
FormKit::DetailForms::Factory MiscMaker()
{
    return [](QWidget *opener) { return std::make_unique<Form>(opener ? opener->window() : nullptr); };
}

// A form without rules of its own.
FormKit::DetailForms::Factory Declared(const FormKit::FormSpec &spec)
{
    return [&spec](QWidget *opener) {
        return std::make_unique<FormKit::DeclaredDetailForm>(spec, opener ? opener->window() : nullptr);
    };
}

} // namespace

void SupplyMiscellaneousCategory()
{
    using namespace Miscellaneous;
    using FormKit::DetailForms::Supply;
    CategoryCatalog::Supply(
        QStringLiteral("frmMiscCat"), [] { return new frmMiscCat; }, std::make_unique<MiscellaneousRules>());
    Supply(QStringLiteral("frmExtension"), frmExtensionSpec().caption, MiscMaker<frmExtension>());
    Supply(QStringLiteral("frmFedEstPayments"), frmFedEstPaymentsSpec().caption, MiscMaker<frmFedEstPayments>());
    Supply(QStringLiteral("frmGambling"), frmGamblingSpec().caption, Declared(frmGamblingSpec()));
    Supply(QStringLiteral("frmUnemploy"), frmUnemploySpec().caption, MiscMaker<frmUnemploy>());
    Supply(QStringLiteral("frmEduCred"), frmEduCredSpec().caption, MiscMaker<frmEduCred>());
    Supply(QStringLiteral("frmAdoption"), frmAdoptionSpec().caption, MiscMaker<frmAdoption>());
    Supply(QStringLiteral("frmAdoptExp"), frmAdoptExpSpec().caption, MiscMaker<frmAdoptExp>());
    Supply(QStringLiteral("frmAdoptPer"), frmAdoptPerSpec().caption, MiscMaker<frmAdoptPer>());
    Supply(QStringLiteral("frmStateTaxInfo"), frmStateTaxInfoSpec().caption, MiscMaker<frmStateTaxInfo>());
    Supply(QStringLiteral("frmStateEst"), frmStateEstSpec().caption, MiscMaker<frmStateEst>());
    Supply(QStringLiteral("frmStateExtension"), frmStateExtensionSpec().caption, MiscMaker<frmStateExtension>());
}
