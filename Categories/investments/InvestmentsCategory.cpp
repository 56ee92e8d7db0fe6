#include "Categories/investments/InvestmentsCategory.h"

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/investments/InvestmentsDetailForms.h"
#include "Categories/investments/InvestmentsRules.h"
#include "Categories/investments/InvestmentsSpecs.h"
#include "Categories/investments/frmInvestmt.h"
#include "Categories/shell/protocol/CategoryCatalog.h"

namespace {

template <typename Form>
FormKit::DetailForms::Factory InvestmentsMaker()
{
    return [](QWidget *opener) { return std::make_unique<Form>(opener ? opener->window() : nullptr); };
}

template <const FormKit::FormSpec &(*Spec)()>
FormKit::DetailForms::Factory DeclaredMaker()
{
    return [](QWidget *opener) {
        return std::make_unique<FormKit::DeclaredDetailForm>(Spec(), opener ? opener->window() : nullptr);
    };
}

} // namespace

void SupplyInvestmentsCategory()
{
    using namespace Investments;
    CategoryCatalog::Supply(
        QStringLiteral("frmInvestmt"), [] { return new frmInvestmt; }, std::make_unique<InvestmentsRules>());
    FormKit::DetailForms::Supply(QStringLiteral("frmSerEEBnd"), QStringLiteral("Series EE U.S. Savings Bonds"),
                                 DeclaredMaker<frmSerEEBndSpec>());
    FormKit::DetailForms::Supply(QStringLiteral("frmFBAcctOv"), QStringLiteral("Foreign Bank Account"),
                                 InvestmentsMaker<frmFBAcctOv>());
    FormKit::DetailForms::Supply(QStringLiteral("frmFBAcctIf"), QStringLiteral("Information on your Financial Accounts"),
                                 InvestmentsMaker<frmFBAcctIf>());
    FormKit::DetailForms::Supply(QStringLiteral("frmFBAcctOw"), QStringLiteral("Account Owner Information"),
                                 DeclaredMaker<frmFBAcctOwSpec>());
    FormKit::DetailForms::Supply(QStringLiteral("frmMinorInvInc"), QStringLiteral("Minor's Investment Income Information"),
                                 DeclaredMaker<frmMinorInvIncSpec>());
}
