#pragma once

// Supplies the Retirement category's rules to the shell.
void SupplyRetirementCategory();
