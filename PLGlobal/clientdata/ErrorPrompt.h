#pragma once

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

// Makes the boundary where events enter the program (EventBoundary) tell a
// failed store as a failed save of the open file (CClientData::
// ReportSaveFailure), the busy cursor back where the event found it.
void TellFailedStoresAsSaves();

// Runs the steps of a member that guards itself: a step that raises shows
// the error prompt; OK goes on with the next step, Cancel skips every step
// after it. A store that failed is no error of the member: it passes, to be
// told where its event entered (EventBoundary).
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
            if (error.isStoreFailure())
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
