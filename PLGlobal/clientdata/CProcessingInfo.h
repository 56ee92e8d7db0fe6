#pragma once

#include "platform/values/Variant.h"

#include <QString>

class CClientData;

// What the accountant's system records about the processing of the return:
// the one row of [Return Processing Info] of the open client file. Made by
// the client data store for every file it opens or creates.
class CProcessingInfo {
public:
    explicit CProcessingInfo(CClientData *clientData);

    QString TrackNumber;
    QString DCN;
    QString DCNState;
    bool FileFederalELF = false;
    bool SuppressStateReturn = false;
    bool FileStateELF = false;
    QString ELFRejectMsg;

    // Keeps the first four characters of the code (up to a NUL), padded with "X".
    void SetStatus(const QString &statusCode);
    QString CCStatus() const { return m_status.mid(0, 1); }
    QString CalcStatus() const { return m_status.mid(1, 1); }
    QString FedAckStatus() const { return m_status.mid(2, 1); }
    QString StateAckStatus() const { return m_status.mid(3, 1); }

    // One column of the table; Empty when there is no row, no such column or
    // any error.
    Variant GetOtherInfo(const QString &itemName);
    // Writes one column; "All" saves the whole object instead. Errors are
    // ignored. Always Empty.
    Variant SetOtherInfo(const QString &itemName, const Variant &value);

    // Library-internal: fill from the table, write into it. Errors are ignored.
    void LoadProcessingInfo();
    void SaveProcessingInfo();

private:
    CClientData *m_clientData;
    QString m_status;
};
