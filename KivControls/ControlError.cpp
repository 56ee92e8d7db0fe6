/*
 * Turns an error number into a thrown VbError with fixed text. A number outside the four named
 * cases still throws: it keeps its own value under the general text, so control never returns
 * here.
 */
#include "KivControls/ControlError.h"

#include "platform/values/VbError.h"

void RaiseControlError(int number)
{
    QString text;
    switch (number) {
    case ControlError::InvalidPropertyValue: text = QStringLiteral("Invalid property value"); break;
    case ControlError::InvalidArrayIndex: text = QStringLiteral("Invalid property array index"); break;
    case ControlError::ReadOnly: text = QStringLiteral("Property is read-only"); break;
    case ControlError::SetNotPermitted: text = QStringLiteral("Property Set not permitted"); break;
    default: text = QStringLiteral("Application-defined or object-defined error"); break;
    }
    throw VbError(number, text);
}
