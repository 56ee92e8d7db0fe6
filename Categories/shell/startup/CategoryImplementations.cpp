/*
 * Runs the category supply step that Main.cpp calls before a run.
 */
#include "Categories/shell/startup/CategoryImplementations.h"

#include "Categories/personal-employment-retirement/PersonalCategory.h"

void SupplyCategoryImplementations()
{
    SupplyPersonalCategory();
}
