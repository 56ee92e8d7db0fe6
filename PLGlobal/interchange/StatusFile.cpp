// The status record beside a client file: one client header record.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/ClientFileKinds.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include "platform/files/ReplacingFile.h"

#include <QFile>
#include <QFileInfo>

void CClientData::WriteStatusFile(const QString &fileName, const QString &lastName,
                                  const QString &firstName, const QString &ssn,
                                  const QString &clientId, const std::optional<Variant> &fileDate)
{
    if (FileMode == fmEdit || FileMode == fmPreProforma)
        return;
    // The record of that name belongs to a stronger file beside this one
    // (a client file beside an image of the same number): never replaced
    // with another client's names.
    if (!ClientFileKinds::StrongerBeside(fileName).isEmpty())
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

        // The record takes the old one's place (a link there included)
        // only when the whole of it is on disk: a failure leaves an
        // existing record as it was and creates none.
        platform::files::ReplacingFile file;
        const QByteArray bytes = record.ToBytes();
        const QByteArray name = QFile::encodeName(StringUtilities::ChangeExtension(fileName, QStringLiteral("sta")));
        if (file.Open(name.toStdString()) == 0
            && file.Write(bytes.constData(), static_cast<std::size_t>(bytes.size())) == 0)
            file.Commit();
    } catch (const VbError &) {
        // Nothing is reported: the record stays as it was.
    }
}
