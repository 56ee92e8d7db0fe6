#pragma once

#include "platform/values/Variant.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// The controls of a form whose values the client data store keeps (check
// boxes, yes/no questions, detail buttons), reached by name at run time:
// a form's Tag and controls, a control's Name, Index and DataField.
namespace StoredControls {

enum Kind { Other, CheckBox, YesNoQuestion, DetailButton };

Kind KindOf(const QWidget *control);
// The form's short identifier (its Tag).
QString FormTag(const QWidget *form);
// Every control on the form, in the order the form created them (see
// IFormControls).
QList<QWidget *> Controls(const QWidget *form);
QString DataField(const QWidget *control);
// The control's index in its control array; none outside an array.
std::optional<int> Index(const QWidget *control);
// The member of a control array (or the single control, without index).
QWidget *FindControl(const QWidget *form, const QString &name, std::optional<int> index);

// A check box's Value (0 unchecked, 1 checked, 2 grayed) or a detail
// button's DetailStatus. Setting checks the value: Null raises 94, a number
// outside 0..2 raises 380.
Variant Value(const QWidget *control);
void SetValue(QWidget *control, const Variant &value);
// A yes/no question's Text; Null sets no answer.
Variant Text(const QWidget *control);
void SetText(QWidget *control, const Variant &text);

} // namespace StoredControls
