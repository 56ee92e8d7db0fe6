#pragma once

// Supplies the installment sale forms: the sales of the year and of prior
// years (opened by the Investments form) and the sale of a depreciable
// asset (opened by the asset form).
void SupplyInstallmentForms();
