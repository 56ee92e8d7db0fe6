/*
 * Moves the processing fields between the object and the row of [Return Processing Info] in the
 * client database that is current at the time of the call. Loading and saving handle each column
 * as its own step, so a bad column costs only itself. GetOtherInfo and SetOtherInfo go straight to
 * the table and leave the loaded fields alone; a later full save therefore writes the object's
 * values over any of its columns set that way.
 */
#include "PLGlobal/clientdata/CProcessingInfo.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "platform/dao/Database.h"
#include "platform/dao/SqlQuote.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

namespace {

const QString kSelectAll = QStringLiteral("SELECT * FROM [Return Processing Info]");

QString SelectColumn(const QString &itemName)
{
    return QStringLiteral("SELECT ") + SqlQuoteName(Unbracketed(itemName)) + QStringLiteral(" FROM [Return Processing Info]");
}

// Runs one step; a failing step is skipped and the next one runs. A store
// that failed (a full disk) is no step to skip: it passes.
template <typename Step>
void Ignoring(Step step)
{
    try {
        step();
    } catch (const VbError &error) {
        if (error.isStoreFailure())
            throw;
    }
}


} // namespace

CProcessingInfo::CProcessingInfo(CClientData *clientData)
    : m_clientData(clientData)
{
}

void CProcessingInfo::SetStatus(const QString &statusCode)
{
    // Padding before cutting gives exactly four characters for any input, so each status accessor
    // finds its position: "A" becomes "AXXX", "ABCDE" becomes "ABCD", and an empty code "XXXX".
    m_status = (statusCode.section(QChar(0), 0, 0) + QStringLiteral("XXXX")).left(4);
}

void CProcessingInfo::LoadProcessingInfo()
{
    std::shared_ptr<Recordset> rs;
    Ignoring([&] { rs = m_clientData->CurrentDatabase().OpenRecordset(kSelectAll); });
    // A failed open leaves rs null and is treated like an empty table: the fields are reset, so
    // nothing from an earlier load remains. With a row present, a column that fails to read keeps
    // its previous value instead.
    if (rs && !rs->Eof()) {
        Ignoring([&] { SuppressStateReturn = CBool(Nz(rs->value(QStringLiteral("Suppress State Return")))); });
        Ignoring([&] { FileFederalELF = CBool(Nz(rs->value(QStringLiteral("File Federal ELF")))); });
        Ignoring([&] { FileStateELF = CBool(Nz(rs->value(QStringLiteral("File State ELF")))); });
        Ignoring([&] { TrackNumber = FieldText(rs->value(QStringLiteral("Tracking Number"))); });
        Ignoring([&] { DCN = FieldText(rs->value(QStringLiteral("DCN"))); });
        Ignoring([&] { DCNState = FieldText(rs->value(QStringLiteral("DCN State"))); });
        Ignoring([&] { ELFRejectMsg = FieldText(rs->value(QStringLiteral("Rejection Message"))); });
        Ignoring([&] { SetStatus(FieldText(rs->value(QStringLiteral("Return Status")))); });
    } else {
        SuppressStateReturn = FileFederalELF = FileStateELF = false;
        TrackNumber.clear();
        DCN.clear();
        DCNState.clear();
        ELFRejectMsg.clear();
        SetStatus(QString());
    }
    if (rs)
        Ignoring([&] { rs->Close(); });
}

void CProcessingInfo::SaveProcessingInfo()
{
    std::shared_ptr<Recordset> rs;
    try {
        rs = m_clientData->CurrentDatabase().OpenRecordset(kSelectAll, dbOpenDynaset);
    } catch (const VbError &) {
        // Without a recordset there is nothing to write to, so any VbError here ends the save,
        // even a store failure; in the steps below a store failure reaches the caller.
        return;
    }
    Ignoring([&] { EditOrAdd(*rs); });
    Ignoring([&] { rs->setValue(QStringLiteral("Suppress State Return"), SuppressStateReturn); });
    Ignoring([&] { rs->setValue(QStringLiteral("File Federal ELF"), FileFederalELF); });
    Ignoring([&] { rs->setValue(QStringLiteral("File State ELF"), FileStateELF); });
    Ignoring([&] { rs->setValue(QStringLiteral("Tracking Number"), TrackNumber); });
    Ignoring([&] { rs->setValue(QStringLiteral("DCN"), DCN); });
    Ignoring([&] { rs->setValue(QStringLiteral("DCN State"), DCNState); });
    Ignoring([&] { rs->setValue(QStringLiteral("Return Status"), m_status); });
    Ignoring([&] { rs->setValue(QStringLiteral("Rejection Message"), ELFRejectMsg); });
    // The values set above reach the table only through Update, so it must follow them and precede
    // Close.
    Ignoring([&] { rs->Update(); });
    Ignoring([&] { rs->Close(); });
}

Variant CProcessingInfo::GetOtherInfo(const QString &itemName)
{
    Variant result;
    try {
        auto rs = m_clientData->CurrentDatabase().OpenRecordset(SelectColumn(itemName), dbOpenSnapshot);
        // With no row, result stays Empty.
        if (!rs->Eof())
            result = rs->value(0);
        rs->Close();
    } catch (const VbError &) {
        return Variant();
    }
    return result;
}

Variant CProcessingInfo::SetOtherInfo(const QString &itemName, const Variant &value)
{
    // The match is exact and case-sensitive, and value is not used on this path.
    if (itemName == QLatin1String("All")) {
        SaveProcessingInfo();
        return Variant();
    }
    std::shared_ptr<Recordset> rs;
    try {
        rs = m_clientData->CurrentDatabase().OpenRecordset(SelectColumn(itemName), dbOpenDynaset);
    } catch (const VbError &) {
        return Variant();
    }
    Ignoring([&] { EditOrAdd(*rs); });
    // The query selects a single column, so index 0 is the requested one whatever its name.
    Ignoring([&] { rs->setValue(0, value); });
    Ignoring([&] { rs->Update(); });
    Ignoring([&] { rs->Close(); });
    return Variant();
}
