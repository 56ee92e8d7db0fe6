// The status record beside a client file: one client header record.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/ClientFileKinds.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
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
    m_statusRecordFault.clear();
    m_statusRecordError.reset();
    if (FileMode == fmEdit || FileMode == fmPreProforma)
        return;
    // The record of that name belongs to a stronger file beside this one
    // (a client file beside an image of the same number): never replaced
    // with another client's names.
    if (!ClientFileKinds::StrongerBeside(fileName).isEmpty())
        return;
    const QString recordName = StringUtilities::ChangeExtension(fileName, QStringLiteral("sta"));
    int error = 0;
    try {
        ClientHeaderRecord record;
        record.LastName = lastName;
        record.FirstName = firstName;
        record.ClientId = clientId;
        if (fileDate) {
            // A file without its date (never saved by a person) has none.
            record.FileDate = FieldText(*fileDate);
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
        error = file.Open(QFile::encodeName(recordName).toStdString());
        if (error == 0)
            error = file.Write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (error == 0)
            error = file.Commit();
    } catch (const VbError &failure) {
        m_statusRecordFault = QStringLiteral("Error %1, %2").arg(failure.number()).arg(failure.description());
        m_statusRecordError = std::make_shared<VbError>(failure);
        return;
    }
    if (error != 0) {
        const VbError failure = FileUtilities::FileWriteError(error, recordName);
        m_statusRecordFault = QStringLiteral("Error %1, %2").arg(failure.number()).arg(failure.description());
        m_statusRecordError = std::make_shared<VbError>(failure);
    }
}
