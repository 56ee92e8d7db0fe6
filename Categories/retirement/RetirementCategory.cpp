#include "Categories/retirement/RetirementCategory.h"

#include "Categories/retirement/RetirementRules.h"
#include "Categories/shell/protocol/CategoryCatalog.h"

void SupplyRetirementCategory()
{
    CategoryCatalog::Supply(QStringLiteral("frmRetire"), {}, std::make_unique<RetirementRules>());
}
