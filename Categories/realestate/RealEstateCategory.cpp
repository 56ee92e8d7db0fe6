#include "Categories/realestate/RealEstateCategory.h"

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/realestate/RealEstateDetailForms.h"
#include "Categories/realestate/RealEstateRules.h"
#include "Categories/realestate/RealEstateSpecs.h"
#include "Categories/realestate/frmRealEst.h"
#include "Categories/shell/protocol/CategoryCatalog.h"

namespace {

template <typename Form>
FormKit::DetailForms::Factory Own()
{
    return [](QWidget *opener) { return std::make_unique<Form>(opener ? opener->window() : nullptr); };
}

} // namespace

void SupplyRealEstateCategory()
{
    CategoryCatalog::Supply(
        QStringLiteral("frmRealEst"), [] { return new frmRealEst; }, std::make_unique<RealEstateRules>());
    const FormKit::FormSpec &taxes = RealEstate::frmIntTxPntSpec();
    FormKit::DetailForms::Supply(taxes.name, taxes.caption, [&taxes](QWidget *opener) {
        return std::make_unique<FormKit::DeclaredDetailForm>(taxes, opener ? opener->window() : nullptr);
    });
    FormKit::DetailForms::Supply(QStringLiteral("frmHmIntDet"), QStringLiteral("Home Mortgage Interest Detail"),
                                 Own<frmHmIntDet>());
    FormKit::DetailForms::Supply(QStringLiteral("frmPoints"), QStringLiteral("Points"), Own<frmPoints>());
    FormKit::DetailForms::Supply(QStringLiteral("frmSaPrinRs"), QStringLiteral("Sale of Your Home"), Own<frmSaPrinRs>());
    FormKit::DetailForms::Supply(QStringLiteral("frmRentUse"), QStringLiteral("Rental Use"), Own<frmRentUse>());
}
