#pragma once

#include "Categories/formkit/CategoryDescriptor.h"
#include "Categories/formkit/FormSpec.h"

#include <QList>

// Every declared form, in one place: the schema test, the print-out and the
// form engine read the declarations from here.
namespace FormCatalogue {

// What each category folder describes of itself, in the order their forms
// are listed (written by the build from the category list in
// Categories/CMakeLists.txt).
const QList<const FormKit::CategoryDescriptor *> &Descriptors();
// Every declared form: the descriptors' forms in turn.
const QList<const FormKit::FormSpec *> &AllForms();
// Null when no form of that name is declared (case ignored).
const FormKit::FormSpec *FindForm(const QString &name);

// Fills the category table from the descriptors (States, which has no
// folder, from its fixed row); the program does it at start. Again is harmless.
void RegisterCategories();

// The Tag of a category's form (its key in [Cmp/YN] and [RptInfo]); empty
// for States, which has no form.
QString CategoryTag(int category);

} // namespace FormCatalogue
