/*
 * Holds the fixed facts about each category and the parts from which its form registration is
 * built. The lookups index one constant table by category number and answer an invalid number with
 * an empty value or 0. Supply stores a form's factory and rules under its form id, and
 * MakeRegistration later joins the two, so a category's parts must be supplied before its
 * registration is made.
 */
#include "Categories/shell/protocol/CategoryCatalog.h"

#include "Categories/shell/protocol/CategoryRules.h"

#include <QHash>

#include <array>

namespace {

struct CategoryInfo {
    const char *formId;
    const char *menuCaption;
    const char *caption;
    QRgb color;
    int helpContext;
};

// A row's position is its category number, so moving a row gives its form, captions and color to
// another category.
constexpr std::array<CategoryInfo, CategoryCatalog::CategoryCount> Categories{{
    {"frmPersonal", "&Personal", "Personal", qRgb(255, 0, 0), 310},
    {"frmEmployment", "&Employment", "Employment", qRgb(0, 0, 128), 320},
    {"frmDeduct", "&Deductions", "Deductions", qRgb(0, 128, 0), 330},
    {"frmRealEst", "&Real Estate", "Real Estate", qRgb(0, 128, 128), 340},
    {"frmInvestmt", "&Investments", "Investments", qRgb(128, 0, 0), 350},
    {"frmRetire", "Re&tirement", "Retirement", qRgb(128, 0, 128), 360},
    {"frmForeign", "&Foreign", "Foreign", qRgb(128, 128, 0), 370},
    {"frmMiscCat", "&Miscellaneous", "Miscellaneous", qRgb(0, 0, 255), 380},
    {"frmStates", "&States", "States", qRgb(0, 0, 0), 0},
}};

// The rules are shared because MakeRegistration works on a copy of this struct, and a unique_ptr
// could not be copied.
struct Supplied {
    RegisteredForm::FormFactory factory;
    std::shared_ptr<CategoryRules> rules;
};

// Created on first use, so it is ready even when Supply is called while other static objects are
// still being set up.
QHash<QString, Supplied> &Supplies()
{
    static QHash<QString, Supplied> supplies;
    return supplies;
}

bool Valid(int category) { return category >= 0 && category < CategoryCatalog::CategoryCount; }

} // namespace

namespace CategoryCatalog {

QString FormId(int category) { return Valid(category) ? QString::fromLatin1(Categories[category].formId) : QString(); }

QString MenuCaption(int category)
{
    return Valid(category) ? QString::fromLatin1(Categories[category].menuCaption) : QString();
}

QString DefaultCaption(int category)
{
    return Valid(category) ? QString::fromLatin1(Categories[category].caption) : QString();
}

QColor Color(int category) { return Valid(category) ? QColor(Categories[category].color) : QColor(); }

int HelpContext(int category) { return Valid(category) ? Categories[category].helpContext : 0; }

void Supply(const QString &formId, RegisteredForm::FormFactory factory, std::unique_ptr<CategoryRules> rules)
{
    // Ids are stored in lower case, as MakeRegistration looks them up. Only the parts given
    // replace earlier ones, so the factory and the rules may arrive in separate calls.
    Supplied &s = Supplies()[formId.toLower()];
    if (factory)
        s.factory = std::move(factory);
    if (rules)
        s.rules = std::move(rules);
}

void ClearSupplies() { Supplies().clear(); }

std::unique_ptr<RegisteredForm> MakeRegistration(int category)
{
    const QString id = FormId(category);
    if (category == States || !Valid(category))
        return nullptr;
    // An id with nothing supplied yields an empty Supplied, so the category still gets a
    // registration, with no factory and no rules. Only States and invalid numbers give null.
    const Supplied s = Supplies().value(id.toLower());
    return std::make_unique<RegisteredForm>(id, s.rules, s.factory);
}

} // namespace CategoryCatalog
