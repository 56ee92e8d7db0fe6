#pragma once

// Registers the categories, then lets every category folder supply its forms
// and data rules, in the order of the category list (Categories/CMakeLists.txt,
// which the build writes this function from).
void SupplyCategoryImplementations();
