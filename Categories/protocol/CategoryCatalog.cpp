/*
 * Holds two tables: the fixed facts of each category by index, filled by Register, and the
 * factories and rules by form id, filled by Supply. MakeRegistration joins them through the form
 * id, so both must have run before it. The getters answer an index out of range with an empty or
 * zero value.
 */
#include "Categories/protocol/CategoryCatalog.h"

#include "Categories/protocol/CategoryRegistration.h"
#include "Categories/protocol/CategoryRules.h"

#include <QHash>

#include <array>

namespace {

std::array<CategoryCatalog::CategoryEntry, CategoryCatalog::CategoryCount> &Table()
{
    // Built on first use, so Register works even during the start-up of another source file's
    // static objects.
    static std::array<CategoryCatalog::CategoryEntry, CategoryCatalog::CategoryCount> table;
    return table;
}

struct Supplied {
    RegisteredForm::FormFactory factory;
    std::shared_ptr<CategoryRules> rules;
};

QHash<QString, Supplied> &Supplies()
{
    static QHash<QString, Supplied> supplies;
    return supplies;
}

bool Valid(int category) { return category >= 0 && category < CategoryCatalog::CategoryCount; }

} // namespace

namespace CategoryCatalog {

void Register(int category, const CategoryEntry &entry)
{
    if (Valid(category))
        Table()[category] = entry;
}

QString FormId(int category) { return Valid(category) ? Table()[category].formId : QString(); }

QString MenuCaption(int category) { return Valid(category) ? Table()[category].menuCaption : QString(); }

QString DefaultCaption(int category) { return Valid(category) ? Table()[category].caption : QString(); }

QColor Color(int category) { return Valid(category) ? Table()[category].color : QColor(); }

int HelpContext(int category) { return Valid(category) ? Table()[category].helpContext : 0; }

QString Tag(int category) { return Valid(category) ? Table()[category].tag : QString(); }

void Supply(const QString &formId, RegisteredForm::FormFactory factory, std::unique_ptr<CategoryRules> rules)
{
    // Lower case makes the key ignore case. A null argument leaves the earlier part, so factory
    // and rules can come in separate calls.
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
    // An id without supplies yields an empty pair, so the registration is still made.
    const Supplied s = Supplies().value(id.toLower());
    return std::make_unique<RegisteredForm>(id, s.rules, s.factory);
}

} // namespace CategoryCatalog
