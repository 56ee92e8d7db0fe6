#pragma once

#include "Categories/formkit/FormSpec.h"

#include <QList>

namespace FormKit {

// What a category folder tells the program of itself: its forms'
// declarations, the category form first. A folder of detail forms that
// several categories open (assets, installment sales, K-1s) describes them
// the same way, without a category form.
struct CategoryDescriptor {
    QList<const FormSpec *> forms = {};

    // The category index of its category form; -1 for a folder of detail forms.
    int Index() const { return forms.isEmpty() ? -1 : forms.front()->category; }
};

} // namespace FormKit
