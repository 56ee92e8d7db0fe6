/*
 * Runs the start-up sequence that fills the category table and then has each category hand over
 * its form factories and rules, in a body the build writes, so that an edit made here by hand does
 * not last.
 */
#include "Categories/catalogue/CategoryImplementations.h"

#include "Categories/assets/AssetsSupply.h"
#include "Categories/catalogue/FormCatalogue.h"
#include "Categories/deductions/DeductionsCategory.h"
#include "Categories/employment/EmploymentCategory.h"
#include "Categories/foreign/ForeignCategory.h"
#include "Categories/investments/InvestmentsCategory.h"
#include "Categories/miscellaneous/MiscellaneousCategory.h"
#include "Categories/personal/PersonalCategory.h"
#include "Categories/realestate/InstallmentSupply.h"
#include "Categories/realestate/RealEstateCategory.h"
#include "Categories/retirement/RetirementCategory.h"

void SupplyCategoryImplementations()
{
    // Comes first: the supply calls then add to the same CategoryCatalog that this fills.
    FormCatalogue::RegisterCategories();
    SupplyPersonalCategory();
    SupplyEmploymentCategory();
    SupplyDeductionsCategory();
    SupplyInvestmentsCategory();
    SupplyRetirementCategory();
    SupplyAssetForms();
    SupplyInstallmentForms();
    SupplyForeignCategory();
    SupplyRealEstateCategory();
    SupplyMiscellaneousCategory();
}
