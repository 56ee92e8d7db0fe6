// The client's address and identity kept visible outside the forms: the
// address copy made at save and close, and the summary of a closed file.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/Database.h"
#include "platform/values/VbError.h"

#include <QFileInfo>

namespace {

// [Client Addr Info] column and the [Form 101] 'Address' column it copies.
constexpr struct {
    const char *target;
    const char *source;
} kAddressColumns[] = {
    {"Address", "Street"}, {"Apt #", "Apt"},  {"City", "City of Residence"},
    {"State", "State"},    {"ZIP", "ZIP"},    {"Foreign Country", "Foreign Country"},
};


} // namespace

void CClientData::SyncClientAddress()
{
    Database &db = CurrentDatabase();
    auto address = db.OpenRecordset(
        QStringLiteral("SELECT * FROM [Form 101] WHERE [Group Name] = 'Address'"), dbOpenSnapshot);
    if (!address->Eof()) {
        auto copy = db.OpenRecordset(QStringLiteral("SELECT * FROM [Client Addr Info]"), dbOpenDynaset);
        EditOrAdd(*copy);
        for (const auto &column : kAddressColumns)
            copy->setValue(QLatin1String(column.target), address->value(QLatin1String(column.source)));
        copy->Update();
        copy->Close();
    }
    address->Close();

    auto taxpayer = db.OpenRecordset(
        QStringLiteral("SELECT * FROM [Form 101] WHERE [Group Name] = 'Taxpayer'"), dbOpenDynaset);
    if (taxpayer->Eof()) {
        taxpayer->AddNew();
        taxpayer->setValue(QStringLiteral("Group Name"), QStringLiteral("Taxpayer"));
        taxpayer->setValue(QStringLiteral("Group ID"), GetGroupID(101, QStringLiteral("Taxpayer")));
    } else {
        taxpayer->Edit();
    }
    taxpayer->setValue(QStringLiteral("First Name"), m_tpFirst);
    taxpayer->setValue(QStringLiteral("Last Name"), m_tpLast);
    taxpayer->setValue(QStringLiteral("SSN"), m_tpSSN);
    taxpayer->Update();
    taxpayer->Close();

    auto general = db.OpenRecordset(QStringLiteral("SELECT * FROM [General]"), dbOpenDynaset);
    EditOrAdd(*general);
    general->setValue(QStringLiteral("First Name"), m_tpFirst);
    general->setValue(QStringLiteral("Last Name"), m_tpLast);
    general->setValue(QStringLiteral("SSN"), m_tpSSN);
    general->Update();
    general->Close();
}

QString CClientData::GetDatabaseClientInfo(const QString &dbFileName, QString &lastName,
                                           QString &firstName, QString &ssn, QString &fileDate,
                                           QString &clientId, bool quietly)
{
    // The store's own open file is in use here as for anyone else.
    if (m_database && QFileInfo(dbFileName) == QFileInfo(m_databaseName))
        return {};
    // Looked into through a copy, the file is never written (not even its
    // mark, so its time stays); only a file the copy cannot show goes to the
    // engine, which may repair it.
    auto db = OpenDatabaseQuietly(dbFileName);
    const bool throughEngine = !db && !quietly;
    if (throughEngine)
        db = OpenClientDatabase(dbFileName, !LibraryState::DebugMode(), true, false);
    if (!db)
        return {};

    QString status;
    try {
        auto rs = db->OpenRecordset(
            QStringLiteral("SELECT * FROM [Form 101] WHERE [Group Name] = 'Taxpayer'"), dbOpenSnapshot);
        if (!rs->Eof()) {
            firstName = FieldText(rs->value(QStringLiteral("First Name")));
            lastName = FieldText(rs->value(QStringLiteral("Last Name")));
            ssn = FieldText(rs->value(QStringLiteral("SSN")));
        }
        rs = db->OpenRecordset(QStringLiteral("SELECT [Client ID] FROM [General]"), dbOpenSnapshot);
        clientId = rs->Eof() ? QString() : FieldText(rs->value(0));
        rs = db->OpenRecordset(QStringLiteral("SELECT [File Date Time] FROM [Options]"), dbOpenSnapshot);
        fileDate = rs->Eof() ? QString() : FieldText(rs->value(0));
        rs = db->OpenRecordset(QStringLiteral("SELECT [Status] FROM [Options]"), dbOpenSnapshot);
        // A file without its [Options] row has no status letter.
        status = rs->Eof() ? QString() : FieldText(rs->value(0));
        rs->Close();
    } catch (const VbError &) {
        // A file missing a table or column gives what was read so far.
    }
    // The file is closed and marked again whatever was read (a file looked
    // into through a copy was never touched).
    db->Close();
    db.reset();
    if (throughEngine)
        ClosedFileMark::SetFileMark(dbFileName, true);
    return status;
}

ClientIdentity CClientData::DatabaseClientIdentity(const QString &dbFileName)
{
    ClientIdentity client;
    QString fileDate, clientId;
    GetDatabaseClientInfo(dbFileName, client.LastName, client.FirstName, client.SSN, fileDate, clientId, true);
    return client;
}
