#pragma once

#include "Categories/formkit/FormSpec.h"

class QComboBox;
class QWidget;

namespace FormKit {

// Makes the widget a control declaration asks for: the controls library's
// controls for questions, dates, numbers, amounts, percentages and detail
// buttons, Qt's for text, lists, check boxes and labels. The widget carries
// the control's name, Tag and DataField (as the library reads them) and its
// declared texts and limits; it is not yet bound.
QWidget *CreateControl(const ControlSpec &spec, QWidget *parent);

// The width a control wants on its panel: what it holds fits (a date, a
// number or an amount of its kind, the widest item of a list, a text box's
// declared length, a question's Yes and No side by side); 0 for controls
// that size themselves from their text (captions, check boxes, buttons).
int PreferredWidth(const ControlSpec &spec, const QWidget *control);

// A list drops down below itself a dozen entries at a time (not over the
// screen), as wide as its widest entry.
void DropDownBelow(QComboBox *combo);

} // namespace FormKit
