#include "Categories/investments/InvestmentsCategory.h"

#include "Categories/investments/InvestmentsRules.h"
#include "Categories/shell/protocol/CategoryCatalog.h"

void SupplyInvestmentsCategory()
{
    CategoryCatalog::Supply(QStringLiteral("frmInvestmt"), nullptr, std::make_unique<InvestmentsRules>());
}
