/*
 * Asks before a deletion; any reply other than Yes refuses it.
 */
#include "PLGlobal/utilities/DeletionQuestion.h"

#include "platform/ui/Dialogs.h"

bool DeletionConfirmed(const QString &what)
{
    return MsgBox(QStringLiteral("Are you sure you want to delete %1?").arg(what), vbYesNo | vbQuestion) == vbYes;
}
