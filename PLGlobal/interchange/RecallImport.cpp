// The second half of a recall file import: the sections read are written
// into the new client database entity by entity, the client's filing status
// taken over, and the rows moved from the accountant's forms to the
// organizer's own.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/interchange/RecallEntityApplier.h"
#include "PLGlobal/interchange/RecallSectionReader.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QCoreApplication>

#include <cmath>

bool CClientData::ApplyRecallFile(const RecallSectionReader &sections, const QString &statusSuffix,
                                  const std::function<bool(const VbError &)> &goOn)
{
    if (sections.OfficeGroupId())
        m_cachedOfficeGroupID = *sections.OfficeGroupId();
    if (sections.ClientId())
        m_cachedClientID = *sections.ClientId();

    emit StatusChanged(QStringLiteral("Processing file") + statusSuffix);
    const QVector<RecallEntity> &entities = sections.Entities();
    RecallEntityApplier applier(CurrentDatabase(), m_formInfo, [this] { return IsMarried(); });
    applier.LeaveOutUnreadable(entities);
    {
        // One transaction for the entities; the passes below have their own.
        Transaction transaction(Engine().Workspaces(0));
        // The filing status is read again after a form 101 entity once the
        // Taxpayer rows may have changed (only entities writing one change them).
        bool taxpayerChanged = true;
        for (int i = 0; i < entities.size(); ++i) {
            emit ProgressChanged(int(std::nearbyint(double(i + 1) / entities.size() * 88)));
            QCoreApplication::processEvents();
            const RecallEntity &entity = entities[i];
            applier.ApplyRecallEntity(entity);
            if (applier.WroteGroup(101, QStringLiteral("Taxpayer")))
                taxpayerChanged = true;
            if (entity.Form != 101 || !taxpayerChanged)
                continue;
            try {
                auto taxpayer = CurrentDatabase().OpenRecordset(
                    QStringLiteral("SELECT [Group Name],[Filing Status] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'"),
                    dbOpenSnapshot);
                // A status that is no whole number as the file writes one
                // ("3.7") is none, as the client file's facts read it: never
                // rounded or cut to a code.
                if (!taxpayer->Eof())
                    SetFilingStatus(
                        FilingStatus::StoredCode(FieldText(taxpayer->value(1))).value_or(FilingStatus::None));
                taxpayer->Close();
                taxpayerChanged = false;
            } catch (const VbError &error) {
                if (!goOn(error))
                    return false;
            }
        }
        transaction.Commit();
    }
    m_notImported = applier.NotImported();
    if (applier.IsFacsimile())
        m_isFacsimile = true;

    try {
        ProcessMiscIncome();
    } catch (const VbError &error) {
        if (!goOn(error))
            return false;
    }
    // Each pass reports its own failure and undoes itself.
    CombineSocSec();
    CombineInterest();
    CombineDividend();
    emit PostImportProcessingNeeded();
    return true;
}
