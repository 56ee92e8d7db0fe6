#pragma once

// Supplies the Employment category to the shell (its form and data rules)
// and its detail forms to the form kit. Called once at start-up.
void SupplyEmploymentCategory();
