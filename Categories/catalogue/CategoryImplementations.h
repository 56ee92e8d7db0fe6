#pragma once

// Lets every category folder supply its form and data rules before the
// categories are registered.
void SupplyCategoryImplementations();
