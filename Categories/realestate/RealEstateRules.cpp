#include "Categories/realestate/RealEstateRules.h"

#include "Categories/realestate/RealEstateDataRules.h"

// The category keeps nothing to tidy before an export.
void RealEstateRules::CleanUp(CClientData &) {}

bool RealEstateRules::PreAnswer(CClientData &clientData)
{
    return RealEstate::PreAnswer(clientData);
}
