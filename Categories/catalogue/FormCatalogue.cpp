/*
 * Flattens the descriptors' form declarations into one list for lookup by name, and copies each
 * category's captions, colour and tag into CategoryCatalog, from which CategoryTag reads back, so
 * that CategoryTag depends on RegisterCategories having run.
 */
#include "Categories/catalogue/FormCatalogue.h"

#include "Categories/protocol/CategoryCatalog.h"
#include "Categories/protocol/CategoryRegistration.h"

namespace FormCatalogue {

using FormKit::FormSpec;

const QList<const FormSpec *> &AllForms()
{
    static const QList<const FormSpec *> forms = [] {
        QList<const FormSpec *> all;
        for (const FormKit::CategoryDescriptor *descriptor : Descriptors())
            all += descriptor->forms;
        return all;
    }();
    return forms;
}

const FormSpec *FindForm(const QString &name)
{
    for (const FormSpec *form : AllForms())
        if (form->name.compare(name, Qt::CaseInsensitive) == 0)
            return form;
    return nullptr;
}

void RegisterCategories()
{
    for (const FormKit::CategoryDescriptor *descriptor : Descriptors()) {
        // A negative index marks a descriptor without a row in the category table; its forms are
        // still listed by AllForms.
        if (descriptor->Index() < 0)
            continue;
        // The first form stands for the whole category, so a descriptor with an index must list
        // its category form first.
        const FormSpec &form = *descriptor->forms.front();
        CategoryCatalog::Register(descriptor->Index(),
                                  {form.name, descriptor->menuCaption, descriptor->caption,
                                   QColor::fromRgb(descriptor->color), descriptor->helpContext, form.tag});
    }
    CategoryCatalog::Register(CategoryCatalog::States, {QStringLiteral("frmStates"), QStringLiteral("&States"),
                                                        QStringLiteral("States"), QColor(Qt::black), 0, QString()});
}

QString CategoryTag(int category) { return CategoryCatalog::Tag(category); }

} // namespace FormCatalogue
