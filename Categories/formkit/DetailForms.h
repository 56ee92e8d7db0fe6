#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace FormKit {

class DeclaredDetailForm;
struct CategoryDescriptor;
struct FormSpec;

// The detail forms by name: a category folder supplies how to make each of
// its detail forms, and a detail button opens the one its declaration names.
namespace DetailForms {

using Factory = std::function<std::unique_ptr<DeclaredDetailForm>(QWidget *opener)>;

// Makes the declared form with the factory, under the declaration's name;
// refusals call it by its title, or its caption when it declares none.
void Supply(const FormSpec &form, Factory factory);
// Each detail form of the descriptor that nothing supplied: the kit's
// form over its declaration.
void SupplyDeclared(const CategoryDescriptor &descriptor);
// The title the refusals name the form by ("Disabled Information").
QString Title(const QString &name);
// Null when nothing was supplied under that name (any case).
std::unique_ptr<DeclaredDetailForm> Make(const QString &name, QWidget *opener);

} // namespace DetailForms

} // namespace FormKit
