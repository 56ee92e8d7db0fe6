#pragma once

#include "Categories/protocol/CategoryRules.h"
#include "Categories/protocol/RegisteredForm.h"

#include <QColor>
#include <QString>

#include <memory>


// The nine categories of the organizer, in category index order 0 to 8.
namespace CategoryCatalog {

constexpr int CategoryCount = 9;
constexpr int Personal = 0, Employment = 1, Deductions = 2, RealEstate = 3, Investments = 4,
              Retirement = 5, Foreign = 6, Miscellaneous = 7, States = 8;

// "frmPersonal" ... "frmMiscCat", "frmStates".
QString FormId(int category);
// The Category menu's caption ("&Personal").
QString MenuCaption(int category);
// The caption of a category's organizer tab before a file gives its own.
QString DefaultCaption(int category);
// The tab's colour (the category colours of the organizer tabs).
QColor Color(int category);
// The organizer tabs' help context while that category is current.
int HelpContext(int category);
// The category form's Tag ("Employmt"); its stored values go by it.
QString Tag(int category);

// What a category folder supplies: its data rules and the means of making
// its form (either may be missing). The shell registers nine categories;
// those nobody supplied get rules that do nothing and no form.
void Supply(const QString &formId, RegisteredForm::FormFactory factory,
            std::unique_ptr<CategoryRules> rules = nullptr);
// Removes everything supplied (tests).
void ClearSupplies();
// A registration for the category, from what was supplied; null for
// States, which has no form.
std::unique_ptr<RegisteredForm> MakeRegistration(int category);

} // namespace CategoryCatalog
