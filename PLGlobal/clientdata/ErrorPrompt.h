#pragma once

#include "platform/dao/JetErrors.h"
#include "platform/values/VbError.h"

#include <QString>

// The library's prompt for an unexpected error inside a guarded member:
// "Error " number, the description and "Error line  " with the failing
// step, OK and Cancel, critical icon, titled with the member's name.
// True when the user chose OK (go on with the next step), False on Cancel
// (leave the member).
bool ContinueAfterError(const VbError &error, const QString &title, int line);

// A refusal of the client data store: critical icon, titled
// "Error:  ClientData/" and the operation's name.
void ShowStoreMessage(const QString &prompt, const QString &operation);

// The report of a failed procedure: the message, the error (its number
// left out when it is 0, an error of a file's content) and the procedure's
// name. With askContinue the user answers Yes or No and the
// result is whether Yes was chosen; without it the result is False.
bool ReportProcedureError(const QString &message, const QString &procedure, const VbError &error,
                          bool askContinue = false);

// While one lives, a full disk is told by the caller that made it, as a
// failed save (CClientData::StoredOrTold): a guarded step lets it pass.
class FullDiskToldByCaller {
public:
    FullDiskToldByCaller() { ++depth(); }
    ~FullDiskToldByCaller() { --depth(); }
    FullDiskToldByCaller(const FullDiskToldByCaller &) = delete;
    FullDiskToldByCaller &operator=(const FullDiskToldByCaller &) = delete;
    static bool Active() { return depth() > 0; }

private:
    static int &depth();
};

// Runs the steps of a member that guards itself: a step that raises shows
// the error prompt; OK goes on with the next step, Cancel skips every step
// after it.
class GuardedSteps {
public:
    explicit GuardedSteps(QString title) : m_title(std::move(title)) {}

    // True when the step ran without error.
    template <typename Step>
    bool operator()(int line, Step &&step)
    {
        if (m_cancelled)
            return false;
        try {
            step();
            return true;
        } catch (const VbError &error) {
            if (error.number() == JetError::DiskFull && FullDiskToldByCaller::Active())
                throw;
            m_cancelled = !ContinueAfterError(error, m_title, line);
            return false;
        }
    }

    bool Cancelled() const { return m_cancelled; }

private:
    QString m_title;
    bool m_cancelled = false;
};
