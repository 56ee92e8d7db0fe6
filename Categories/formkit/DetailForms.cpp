/*
 * Keeps one process-wide table from lower-cased form name to title and factory, from which detail
 * forms are made on request. A later Supply under the same name replaces the earlier entry.
 */
#include "Categories/formkit/DetailForms.h"

#include "Categories/formkit/CategoryDescriptor.h"
#include "Categories/formkit/DeclaredDetailForm.h"

#include <QHash>

namespace FormKit::DetailForms {

namespace {

struct Supplied {
    QString title;
    Factory factory;
};

QHash<QString, Supplied> &Factories()
{
    static QHash<QString, Supplied> factories;
    return factories;
}

} // namespace

void Supply(const FormSpec &form, Factory factory)
{
    Factories().insert(form.name.toLower(), {form.title.isEmpty() ? form.caption : form.title, std::move(factory)});
}

void SupplyDeclared(const CategoryDescriptor &descriptor)
{
    for (const FormSpec *spec : descriptor.forms)
        if (spec->category < 0 && !Factories().contains(spec->name.toLower()))
            Supply(*spec, [spec](QWidget *opener) {
                // The lambda holds only the pointer, so the declaration must outlive its entry in
                // the table.
                return std::make_unique<DeclaredDetailForm>(*spec, opener ? opener->window() : nullptr);
            });
}

QString Title(const QString &name) { return Factories().value(name.toLower()).title; }

std::unique_ptr<DeclaredDetailForm> Make(const QString &name, QWidget *opener)
{
    const Factory factory = Factories().value(name.toLower()).factory;
    // An unknown name yields a default entry, whose empty factory would throw if called.
    return factory ? factory(opener) : nullptr;
}

} // namespace FormKit::DetailForms
