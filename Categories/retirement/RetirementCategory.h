#pragma once

// Supplies the Retirement category form, its detail forms and its rules.
void SupplyRetirementCategory();
