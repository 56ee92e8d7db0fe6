// Linked into a test program, it fills the category table before the first
// test, as the program does at start.

#include "Categories/catalogue/FormCatalogue.h"

#include <gtest/gtest.h>

namespace {

class RegisteredCategories : public ::testing::Environment {
public:
    void SetUp() override { FormCatalogue::RegisterCategories(); }
};

[[maybe_unused]] ::testing::Environment *const registeredCategories =
    ::testing::AddGlobalTestEnvironment(new RegisteredCategories);

} // namespace
