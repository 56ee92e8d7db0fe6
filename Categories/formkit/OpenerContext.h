#pragma once

#include "Categories/formkit/FormSpec.h"

#include "platform/values/Variant.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

namespace FormKit {

class DeclaredForm;

// What a detail form knows of the button that opened it: the opener, the
// button's declaration, the item of the button's panel list (its index and
// text) and the [Entity] of the button's row, with the settings the button
// declares. Empty for a form opened without a declared button.
struct OpenerContext {
    QPointer<DeclaredForm> form;
    const ControlSpec *button = nullptr;
    int item = -1;       // list index of the opener's item; -1: none
    QString itemText;    // its text ("Employer 2")
    QString rowData;     // the opener's data control whose row the button belongs to
    qint32 entity = 0;   // [Entity] of that row
    bool proformaRow = false; // that row came from the prior year
    OpenSettings settings;

    // {Entity}, {ParentForm} and {AttachmentCode} in a new row's value
    // replaced by the numbers, and {[Field]} by that field of the opener's
    // row (0 when it holds none, a text quoted).
    QString Fill(const QString &text) const;
    // {Entity}, {ParentForm}, {AttachmentCode} and {[Field]} in a source
    // or criteria ("[Sale Number] = {[Sale Number]}") each a "?" mark;
    // values gets their values in the marks' order, to be bound.
    QString Bind(const QString &text, QList<Variant> &values) const;

private:
    // Each placeholder in text replaced by what put makes of its value.
    QString Replace(const QString &text, const std::function<QString(const Variant &)> &put) const;
    // A field of the opener's row; 0 when it holds none.
    Variant RowValue(const QString &field) const;
};

} // namespace FormKit
