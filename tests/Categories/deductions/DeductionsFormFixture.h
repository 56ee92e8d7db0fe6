#pragma once

#include "Categories/deductions/DeductionsCategory.h"
#include "Categories/deductions/frmDeduct.h"
#include "KivControls/PicCommand.h"
#include "tests/Categories/formkit/CategoryFormFixture.h"

// A client file with the Deductions category supplied and registered as the
// shell does it; OpenDeductions loads and shows its form.
class DeductionsFormFixture : public CategoryFormFixture {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        if (HasFatalFailure())
            return;
        SupplyDeductionsCategory();
        RegisterCategories();
    }

    void OpenDeductions()
    {
        form = CategoryFormFixture::Open<frmDeduct>(2);
        ASSERT_NE(form, nullptr);
    }

    PicCommand *Button(const char *name) const { return form->ControlAs<PicCommand>(QLatin1String(name)); }

    frmDeduct *form = nullptr;
};
