#pragma once

// Supplies the Investments category's form, detail forms and data rules.
void SupplyInvestmentsCategory();
