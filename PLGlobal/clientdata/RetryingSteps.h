#pragma once

#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/BusyCursor.h"

#include <QString>

// The steps of a member whose error prompt retries: a step that raises shows
// the error prompt; OK goes on with the next step, Cancel runs the failing
// step again (the prompt comes back as long as the error persists). A store
// that failed is no error of the member: it passes (EventBoundary).
class RetryingSteps {
public:
    explicit RetryingSteps(QString title) : m_title(std::move(title)) {}

    // True when the step ran without error.
    template <typename Step>
    bool operator()(int line, Step &&step)
    {
        for (;;) {
            try {
                step();
                return true;
            } catch (const VbError &error) {
                // A store that failed passes, to be told where its event entered.
                if (error.isStoreFailure())
                    throw;
                if (ContinueAfterError(error, m_title, line))
                    return false;
            }
        }
    }

private:
    QString m_title;
};

// The library's busy cursor for the life of a scope.
class BusyScope {
public:
    BusyScope() { Utility::BusyCursor(1); }
    ~BusyScope() { Utility::BusyCursor(0); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
};
