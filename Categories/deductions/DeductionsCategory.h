#pragma once

// Supplies the Deductions category form, its data rules and its detail forms.
void SupplyDeductionsCategory();
