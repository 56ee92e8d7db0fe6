#pragma once

// Supplies the Miscellaneous category form and its detail forms.
void SupplyMiscellaneousCategory();
