#pragma once

// Supplies the detail forms of businesses, farms, rental properties and
// occupations (assets, listed property, disposal, vehicles, home offices,
// general information) to the form kit. Called once at start-up.
void SupplyAssetForms();
