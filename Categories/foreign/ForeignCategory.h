#pragma once

// Supplies the Foreign category to the shell: its data rules, its form and
// its detail forms.
void SupplyForeignCategory();
