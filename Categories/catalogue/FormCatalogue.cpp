#include "Categories/catalogue/FormCatalogue.h"

#include "Categories/assets/AssetSpecs.h"
#include "Categories/deductions/DeductionsSpecs.h"
#include "Categories/deductions/PartnerSpecs.h"
#include "Categories/employment/EmploymentSpecs.h"
#include "Categories/foreign/ForeignSpecs.h"
#include "Categories/investments/InvestmentsSpecs.h"
#include "Categories/miscellaneous/MiscellaneousSpecs.h"
#include "Categories/personal/PersonalSpecs.h"
#include "Categories/realestate/InstallmentSpecs.h"
#include "Categories/realestate/RealEstateSpecs.h"
#include "Categories/retirement/RetirementSpecs.h"
#include "Categories/shell/protocol/CategoryCatalog.h"

namespace FormCatalogue {

using FormKit::FormSpec;

const QList<const FormSpec *> &AllForms()
{
    static const QList<const FormSpec *> forms{
        &Personal::frmPersonalSpec(),
        &Personal::frmDependentInfoSpec(),
        &Personal::frmDisabledSpec(),
        &Personal::frmDiffaddrSpec(),
        &Employment::frmEmploymentSpec(),
        &Employment::frmRegW2Spec(),
        &Employment::frmELFW2Spec(),
        &Employment::frmPlStateSpec(),
        &Employment::frmHouseEmpSpec(),
        &Employment::frmKidsSpec(),
        &Employment::frmPersonsSpec(),
        &Employment::frmProviderSpec(),
        &Deductions::frmDeductSpec(),
        &Deductions::frmNCashOvrSpec(),
        &Deductions::frmDeductNCSpec(),
        &Deductions::frmDonatPrpSpec(),
        &Deductions::frmCharMileSpec(),
        &Deductions::frmCasItemsSpec(),
        &Investments::frmInvestmtSpec(),
        &Investments::frmSerEEBndSpec(),
        &Investments::frmFBAcctOvSpec(),
        &Investments::frmFBAcctIfSpec(),
        &Investments::frmFBAcctOwSpec(),
        &Investments::frmMinorInvIncSpec(),
        &Deductions::frmPartnerSpec(),
        &Deductions::frmPartnerSSpec(),
        &Retirement::frmRetireSpec(),
        &Retirement::frmElfIRASpec(),
        &Retirement::frmElfPensnSpec(),
        &Assets::frmCGenInfoSpec(),
        &Assets::frmFGenInfoSpec(),
        &Assets::frmCarTruckC4Spec(),
        &Assets::frmVehicleInfoSpec(),
        &Assets::frmBusHomeSpec(),
        &Assets::frmBusHomeInterestSpec(),
        &Assets::frmDeprSpec(),
        &Assets::frmListedSpec(),
        &Assets::frmDisposalSpec(),
        &Assets::frmDeprInstSpec(),
        &RealEstate::frmInstalmtSpec(),
        &RealEstate::frmPriorInsSpec(),
        &RealEstate::frmInstallSaleSpec(),
        &Foreign::frmForeignSpec(),
        &Foreign::frmForgnW2Spec(),
        &Foreign::frmForgnW2StateSpec(),
        &Foreign::frmFWorkInfSpec(),
        &Foreign::frmFHousInfSpec(),
        &Foreign::frmNROthIncSpec(),
        &Foreign::frmUSImmigSpec(),
        &RealEstate::frmRealEstSpec(),
        &RealEstate::frmIntTxPntSpec(),
        &RealEstate::frmHmIntDetSpec(),
        &RealEstate::frmPointsSpec(),
        &RealEstate::frmSaPrinRsSpec(),
        &RealEstate::frmRentUseSpec(),
        &Miscellaneous::frmMiscCatSpec(),
        &Miscellaneous::frmExtensionSpec(),
        &Miscellaneous::frmFedEstPaymentsSpec(),
        &Miscellaneous::frmGamblingSpec(),
        &Miscellaneous::frmUnemploySpec(),
        &Miscellaneous::frmEduCredSpec(),
        &Miscellaneous::frmAdoptionSpec(),
        &Miscellaneous::frmAdoptExpSpec(),
        &Miscellaneous::frmAdoptPerSpec(),
        &Miscellaneous::frmStateTaxInfoSpec(),
        &Miscellaneous::frmStateEstSpec(),
        &Miscellaneous::frmStateExtensionSpec(),
    };
    return forms;
}

const FormSpec *FindForm(const QString &name)
{
    for (const FormSpec *form : AllForms())
        if (form->name.compare(name, Qt::CaseInsensitive) == 0)
            return form;
    return nullptr;
}

QString CategoryTag(int category)
{
    const FormSpec *form = FindForm(CategoryCatalog::FormId(category));
    return form ? form->tag : QString();
}

} // namespace FormCatalogue
