#pragma once

#include "PLGlobal/interchange/ExchangeTextWriter.h"
#include "platform/files/ReplacingFile.h"
#include "platform/values/VbError.h"

#include <QString>

// The file a recall file is written into: a temporary file beside the
// target, renamed over the target (a link there included) only by Commit.
// Until then the target is untouched, and a partial file goes with the
// object.
class RecallOutput {
public:
    // A failure of the file itself, kept apart from the database errors
    // that the section writers report and pass over.
    struct Failed {
        VbError error;
    };

    explicit RecallOutput(QString target) : m_target(std::move(target)) {}
    ~RecallOutput();
    RecallOutput(const RecallOutput &) = delete;
    RecallOutput &operator=(const RecallOutput &) = delete;

    void Open();
    // Text whose lines end with CR LF.
    void Write(const QString &text);
    void Commit();

    const QString &Target() const { return m_target; }

private:
    QString m_target;
    platform::files::ReplacingFile m_output;
    ExchangeTextWriter m_file;
};
