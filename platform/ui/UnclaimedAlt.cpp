/*
 * Tests a key event for Alt without Ctrl and a printable first character.
 */
#include "platform/ui/UnclaimedAlt.h"

#include <QKeyEvent>

bool TypesNothing(const QKeyEvent &key)
{
    return (key.modifiers() & Qt::AltModifier) && !(key.modifiers() & Qt::ControlModifier) && !key.text().isEmpty() &&
           key.text().at(0).isPrint();
}
