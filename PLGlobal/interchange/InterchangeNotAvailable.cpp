// Interchange members whose formats are not built yet: each says so and
// reports failure, so that the life cycle takes its failure path.

#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/ui/Dialogs.h"

namespace {

bool NotAvailable(const QString &what)
{
    Utility::BusyCursor(3);
    MsgBox(what + QStringLiteral(" is not available in this version."), vbExclamation);
    Utility::BusyCursor(2);
    return false;
}

} // namespace

bool CClientData::SaveAsDataImage(const QString &, const QString &)
{
    return NotAvailable(QStringLiteral("Writing data images"));
}

bool CClientData::WriteRecallFile(const QString &, const QString &, bool)
{
    return NotAvailable(QStringLiteral("Writing recall files"));
}

bool CClientData::ConvertFileToDatabase(const QString &)
{
    return NotAvailable(QStringLiteral("Reading data images and recall files"));
}
