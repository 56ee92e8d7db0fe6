#include "Categories/formkit/DetailForms.h"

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

void Supply(const QString &name, const QString &title, Factory factory)
{
    Factories().insert(name.toLower(), {title, std::move(factory)});
}

QString Title(const QString &name) { return Factories().value(name.toLower()).title; }

std::unique_ptr<DeclaredDetailForm> Make(const QString &name, QWidget *opener)
{
    const Factory factory = Factories().value(name.toLower()).factory;
    return factory ? factory(opener) : nullptr;
}

} // namespace FormKit::DetailForms
