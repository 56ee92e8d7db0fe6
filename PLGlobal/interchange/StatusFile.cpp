// The status record beside a client file: one client header record.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/interchange/ClientHeaderRecord.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QFile>
#include <QFileInfo>

void CClientData::WriteStatusFile(const QString &fileName, const QString &lastName,
                                  const QString &firstName, const QString &ssn,
                                  const QString &clientId, const std::optional<Variant> &fileDate)
{
    if (FileMode == fmEdit || FileMode == fmPreProforma)
        return;
    try {
        ClientHeaderRecord record;
        record.LastName = lastName;
        record.FirstName = firstName;
        record.ClientId = clientId;
        if (fileDate) {
            record.FileDate = fileDate->toString();
        } else {
            const QFileInfo client(fileName);
            if (!client.exists())
                return;
            record.FileDate = StringUtilities::FormatMMDDYY(client.lastModified().date());
        }
        record.SetSsn(ssn);

        // The record is made before the file is touched: a failure leaves an
        // existing record as it was and creates none.
        QFile file(StringUtilities::ChangeExtension(fileName, QStringLiteral("sta")));
        if (file.open(QIODevice::ReadWrite))
            file.write(record.ToBytes());
    } catch (const VbError &) {
        // Nothing is reported: the record stays as it was.
    }
}
