// Interchange members whose formats are not built yet: each says so and
// reports failure, so that the life cycle takes its failure path.

#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/ui/Dialogs.h"

bool CClientData::WriteRecallFile(const QString &, const QString &, bool)
{
    Utility::BusyCursor(3);
    MsgBox(QStringLiteral("Writing recall files is not available in this version."), vbExclamation);
    Utility::BusyCursor(2);
    return false;
}
