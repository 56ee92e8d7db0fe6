/*
 * Starts and ends the client data store and keeps the taxpayer, spouse and firm facts cached in
 * memory. The setters change names and filing status, from which the display names and the TSJ
 * list are put together on each call. A second set of previous values lets a caller learn whether
 * names or married state changed since it last asked. Work on the open file goes through
 * CurrentDatabase, which raises an error when there is none.
 */
#include "PLGlobal/clientdata/CClientData.h"

#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/clientdata/WorkingFolder.h"
#include "platform/dao/Database.h"
#include "platform/values/VbError.h"

CClientData::CClientData(QObject *parent)
    : QObject(parent)
{
}

// Closes a database still open, without marking it or restoring its backup.
CClientData::~CClientData()
{
    if (m_database) {
        CloseDatabase();
        ProcessingInfo.reset();
    }
    ClosedFileMark::RemoveCopy(m_templateCopy);
}

void CClientData::Initialize()
{
    // What a killed run of this user left in the temporary folder goes.
    WorkingFolder::ClearAbandoned();
    // The parts are joined as they are, so AppPath has to end with a slash.
    m_tempPath = LibraryState::AppPath() + QStringLiteral("temp/");
    m_databasePath = LibraryState::AppPath() + QStringLiteral("database/");
    if (BatchRun)
        TakeTemplateCopy();
    ReadDefaultCustomization(true);
}

void CClientData::GetFirmInfo(QString &firmName1, QString &firmName2, QString &firmAddress1,
                              QString &firmAddress2, QString &firmCityStateZIP, QString &firmPhone,
                              QString &firmFax, QString &firmInternetAddress,
                              QString &firmContact) const
{
    firmName1 = m_firm.name1;
    firmName2 = m_firm.name2;
    firmAddress1 = m_firm.address1;
    firmAddress2 = m_firm.address2;
    firmCityStateZIP = m_firm.cityStateZIP;
    firmPhone = m_firm.phone;
    firmFax = m_firm.fax;
    firmInternetAddress = m_firm.internetAddress;
    firmContact = m_firm.contact;
}

bool CClientData::MarriedStatusChangePending() const
{
    return m_tpFirst != m_prevTpFirst || m_spFirst != m_prevSpFirst || IsMarried() != m_prevMarried;
}

bool CClientData::MarriedStatusChanged()
{
    // Compared before the previous values are overwritten; a second call with nothing changed in
    // between gives false.
    const bool changed = MarriedStatusChangePending();
    m_prevTpFirst = m_tpFirst;
    m_prevSpFirst = m_spFirst;
    m_prevMarried = IsMarried();
    return changed;
}

// Tab-separated choices, the first a blank: " \tAnn" when unmarried, " \tAnn\tBob\tJoint" when
// married.
QString CClientData::TSJ() const
{
    QString items = QStringLiteral(" \t") + TpFirst();
    if (IsMarried())
        items += QLatin1Char('\t') + SpFirst() + QStringLiteral("\tJoint");
    return items;
}

QString CClientData::TpFirst() const
{
    return m_tpFirst.isEmpty() ? QStringLiteral("(Taxpayer)") : m_tpFirst;
}

QString CClientData::SpFirst() const
{
    if (!m_spFirst.isEmpty())
        return m_spFirst;
    // The placeholder appears only for a married client; otherwise a missing spouse name stays
    // empty.
    return IsMarried() ? QStringLiteral("(Spouse)") : QString();
}

// Without last the stored last name is kept, while an empty text given for it clears it.
void CClientData::SetSpName(const QString &first, const std::optional<QString> &last)
{
    m_spFirst = first;
    if (last)
        m_spLast = *last;
}

void CClientData::SetTpName(const QString &first, const QString &last)
{
    m_tpFirst = first;
    m_tpLast = last;
}

bool CClientData::FromR6i()
{
    const bool value = m_fromR6i;
    m_fromR6i = false;
    return value;
}

void CClientData::SetFilingStatus(int value)
{
    m_filingStatus = value;
    // An unmarried status drops the spouse's names, and going back to a married one does not
    // restore them, so SetSpName has to follow.
    if (!FilingStatus::IsMarried(value)) {
        m_spFirst.clear();
        m_spLast.clear();
    }
}

Database &CClientData::CurrentDatabase() const
{
    if (!m_database)
        throw VbError(91, QStringLiteral("Object variable or With block variable not set"));
    return *m_database;
}

void CClientData::LoadFormInfo()
{
    // With no database open the form table keeps what it held.
    if (m_database)
        m_formInfo.Load(*m_database);
}

std::int16_t CClientData::FindFormInfo(std::int16_t formNumber, std::int16_t &aliasFormNumber,
                                       QVector<FormInfoEntry> &groups, const QString &groupNames,
                                       bool showCanned) const
{
    return m_formInfo.FindFormInfo(formNumber, aliasFormNumber, groups, groupNames, showCanned);
}
