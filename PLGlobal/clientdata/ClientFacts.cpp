// The cached taxpayer and firm facts, loaded from the open client database.

#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/FirmFlag.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/Database.h"
#include "platform/dao/SqlQuote.h"
#include "platform/values/VbFunctions.h"

namespace {

// The placeholder SSN of an empty file in team mode.
const QString kTeamModeSSN = QStringLiteral("999-99-9999");

// Reads the recordset's current row, so each caller tests Eof() first.
QString Text(Recordset &rs, const char *column)
{
    return FieldText(rs.value(QLatin1String(column)));
}

} // namespace

// Settles the taxpayer's name and SSN between [General] and the Taxpayer row of [Form 101], then
// writes the result back so that both rows agree. The members take the [Form 101] values first.
// [General] then overrides them, unless the taxpayer is deceased, when the copy runs the other
// way. Rows missing from either table are added, so a load also writes to the file and needs it
// open for changes.
void CClientData::LoadClientState()
{
    Database &db = CurrentDatabase();
    // Stands when there is no [General] row but a taxpayer row exists; the other cases below set
    // it again or confirm it.
    m_isProforma = m_fromR6i;

    auto spouse = db.OpenRecordset(
        QStringLiteral("SELECT [First Name],[Last Name] FROM [Form 101] WHERE [Group Name] = 'Spouse'"),
        dbOpenSnapshot);
    // Without a spouse row the names are emptied, so that those of a file loaded earlier do not
    // linger.
    if (spouse->Eof()) {
        m_spFirst.clear();
        m_spLast.clear();
    } else {
        m_spFirst = Text(*spouse, "First Name");
        m_spLast = Text(*spouse, "Last Name");
    }
    spouse->Close();

    // Dynasets, as both rows may be edited below; the spouse query is only read and takes a
    // snapshot.
    auto general = db.OpenRecordset(QStringLiteral("SELECT * FROM [General]"), dbOpenDynaset);
    auto taxpayer = db.OpenRecordset(
        QStringLiteral("SELECT * FROM [Form 101] WHERE [Group Name] = 'Taxpayer'"), dbOpenDynaset);

    // Kept from before any write: the later steps choose between AddNew and Edit by whether the
    // row was there at first.
    const bool hasTaxpayer = !taxpayer->Eof();
    if (!hasTaxpayer) {
        m_tpFirst.clear();
        m_tpLast.clear();
        m_tpSSN.clear();
        m_homeState.clear();
        m_taxpayerDeceased = false;
        SetFilingStatus(0);
    } else {
        m_tpFirst = Text(*taxpayer, "First Name");
        m_tpLast = Text(*taxpayer, "Last Name");
        m_tpSSN = Text(*taxpayer, "SSN");
        m_homeState = Text(*taxpayer, "State");
        m_taxpayerDeceased = Text(*taxpayer, "Deceased Flag") == QLatin1String("1");
        // A status that is no whole number is none.
        SetFilingStatus(FilingStatus::StoredCode(Text(*taxpayer, "Filing Status")).value_or(FilingStatus::None));
    }

    const bool hadGeneral = !general->Eof();
    if (hadGeneral) {
        // For a deceased taxpayer the [Form 101] name and SSN stay in the members, and [General]
        // is rewritten from them further down.
        if (!m_taxpayerDeceased) {
            m_tpFirst = Text(*general, "First Name");
            m_tpLast = Text(*general, "Last Name");
            // A [General] row without an SSN keeps the taxpayer row's, so a
            // save does not blank it.
            const QString ssn = Text(*general, "SSN");
            if (!ssn.isEmpty())
                m_tpSSN = ssn;
        }
        m_cachedClientID = Text(*general, "Client ID");
        m_cachedOfficeGroupID = Text(*general, "Office Group ID");
        if (!m_fromR6i) {
            // Nz comes first because CBool fails on a Null; an unset Proforma counts as false.
            m_isProforma = CBool(Nz(general->value(QStringLiteral("Proforma"))));
        } else {
            // m_isProforma is already true here, taken from m_fromR6i at the top; only the stored
            // flag has to catch up.
            general->Edit();
            general->setValue(QStringLiteral("Proforma"), true);
            general->Update();
        }
    } else if (!hasTaxpayer) {
        // The cached Client ID and Office Group ID stay: opening a file
        // empties them, and a recall file's header lines fill them, also for
        // a client without a taxpayer row.
        m_isProforma = false;
        m_tpFirst.clear();
        m_tpLast.clear();
        m_tpSSN.clear();
        m_homeState.clear();
        // Reached only when both rows are missing; the placeholder name and SSN then go into both
        // new rows below.
        if (LibraryState::DebugMode()) {
            m_tpFirst = QStringLiteral("Testing");
            m_tpSSN = kTeamModeSSN;
        }
    }

    // A new [General] row is seeded from the members: the taxpayer row's facts if there was one,
    // and the cached IDs.
    if (!hadGeneral) {
        general->AddNew();
        general->setValue(QStringLiteral("Proforma"), m_isProforma);
        general->setValue(QStringLiteral("Client ID"), m_cachedClientID);
        general->setValue(QStringLiteral("Office Group ID"), m_cachedOfficeGroupID);
        general->setValue(QStringLiteral("Last Name"), m_tpLast);
        general->setValue(QStringLiteral("First Name"), m_tpFirst);
        general->setValue(QStringLiteral("SSN"), m_tpSSN);
        general->setValue(QStringLiteral("Return Version"), 1);
        general->Update();
    } else if (m_taxpayerDeceased) {
        general->Edit();
        general->setValue(QStringLiteral("Last Name"), m_tpLast);
        general->setValue(QStringLiteral("First Name"), m_tpFirst);
        general->setValue(QStringLiteral("SSN"), m_tpSSN);
        general->Update();
    }

    // Skipped only when the taxpayer row existed and [General] did not: the members then came from
    // this very row, and there is nothing to bring back to it.
    if (!hasTaxpayer || hadGeneral) {
        if (!hasTaxpayer) {
            taxpayer->AddNew();
            taxpayer->setValue(QStringLiteral("Group Name"), QStringLiteral("Taxpayer"));
            taxpayer->setValue(QStringLiteral("Group ID"), GetGroupID(101, QStringLiteral("Taxpayer")));
        } else {
            taxpayer->Edit();
        }
        taxpayer->setValue(QStringLiteral("Last Name"), m_tpLast);
        taxpayer->setValue(QStringLiteral("First Name"), m_tpFirst);
        // With no SSN known the column is left alone rather than stored as empty text.
        if (!m_tpSSN.isEmpty())
            taxpayer->setValue(QStringLiteral("SSN"), m_tpSSN);
        taxpayer->Update();
    }
    taxpayer->Close();
    general->Close();

    auto options = db.OpenRecordset(QStringLiteral("SELECT * FROM [Options]"), dbOpenDynaset);
    // The stored letter is read before it is overwritten below, so the result depends on the
    // previous load. Outside the two modes named here a stored "P" becomes "B"; if that is kept,
    // the next such load finds "B", not "P", and stores "S" or "T".
    if (FileMode == fmEdit || FileMode == fmPreProforma)
        m_statusLetter = QStringLiteral("P");
    else if (!options->Eof() && Text(*options, "Status").compare(QLatin1String("P"), Qt::CaseInsensitive) == 0)
        m_statusLetter = QStringLiteral("B");
    else
        m_statusLetter = KivBrandel ? QStringLiteral("S") : QStringLiteral("T");
    options->Edit(); // an [Options] table without its row fails here
    options->setValue(QStringLiteral("Status"), m_statusLetter);
    options->Update();
    options->Close();

    auto firm = db.OpenRecordset(QStringLiteral("SELECT * FROM [Firm Info]"), dbOpenSnapshot);
    // Without a [Firm Info] row, m_firm and the three flags keep their earlier values.
    if (!firm->Eof()) {
        m_firm.name1 = Text(*firm, "Name 1");
        m_firm.name2 = Text(*firm, "Name 2");
        m_firm.address1 = Text(*firm, "Address 1");
        m_firm.address2 = Text(*firm, "Address 2");
        m_firm.cityStateZIP = Text(*firm, "City/State/ZIP");
        m_firm.phone = Text(*firm, "Phone");
        m_firm.fax = Text(*firm, "Fax");
        m_firm.internetAddress = Text(*firm, "Internet Address");
        m_firm.contact = Text(*firm, "Firm Contact");
        FirmAllowImport = FirmFlag(firm->value(QStringLiteral("Allow Import")));
        FirmAllowELF = FirmFlag(firm->value(QStringLiteral("Allow ELF")));
        FirmShowDetail = FirmFlag(firm->value(QStringLiteral("Show Detail")));
    }
    firm->Close();
}

// Stores the state in the member and in the Taxpayer row, but the value "RELOAD", in any case, is
// a command: it rebuilds the form table and leaves the state as it was.
void CClientData::SetHomeState(const QString &value)
{
    if (value.compare(QLatin1String("RELOAD"), Qt::CaseInsensitive) == 0) {
        m_formInfo.Invalidate();
        LoadFormInfo();
        return;
    }
    // A pro forma file keeps a home state it already has; an empty one can still be filled.
    if (!m_homeState.isEmpty() && m_isProforma)
        return;
    m_homeState = value;
    // An UPDATE adds no row; it relies on LoadClientState having made sure of the Taxpayer row.
    CurrentDatabase().Execute(QStringLiteral("UPDATE [Form 101] SET [State] = ") + SqlQuoteText(value) +
                              QStringLiteral(" WHERE [Group Name] = 'Taxpayer'"));
}
