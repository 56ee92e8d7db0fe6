#pragma once

// Supplies the Real Estate category form, its detail forms and its rules.
void SupplyRealEstateCategory();
