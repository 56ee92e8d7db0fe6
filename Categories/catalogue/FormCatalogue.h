#pragma once

#include "Categories/formkit/CategoryRules.h"
#include "Categories/formkit/FormSpec.h"

#include <QList>

#include <functional>

class CClientData;

// Every declared form and every category's data rules, in one place: the
// schema test, the print-out and the batch runs read them from here.
namespace FormCatalogue {

const QList<const FormKit::FormSpec *> &AllForms();
// Null when no form of that name is declared (case ignored).
const FormKit::FormSpec *FindForm(const QString &name);

// The nine categories, index 0 (Personal) to 8 (States).
constexpr int CategoryCount = 9;
const FormKit::CategoryRules &Category(int index);

// Before a recall file is written: every category's CleanUp, in category order.
void CleanUpAll(CClientData &clientData);
// After an import: the Personal pre-answer pass over every category.
void PreAnswerAll(CClientData &clientData, const std::function<void(int)> &progress = {});

} // namespace FormCatalogue
