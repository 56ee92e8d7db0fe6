#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace FormKit {

class DeclaredDetailForm;

// The detail forms by name: a category folder supplies how to make each of
// its detail forms, and a detail button opens the one its declaration names.
namespace DetailForms {

using Factory = std::function<std::unique_ptr<DeclaredDetailForm>(QWidget *opener)>;

void Supply(const QString &name, const QString &title, Factory factory);
// The title the refusals name the form by ("Disabled Information").
QString Title(const QString &name);
// Null when nothing was supplied under that name (any case).
std::unique_ptr<DeclaredDetailForm> Make(const QString &name, QWidget *opener);

} // namespace DetailForms

} // namespace FormKit
