/*
 * Writes text into a temporary file through a second descriptor and lets it replace the target at
 * the end. Open comes first, then the writes, then Commit. Errors of either member leave as
 * Failed.
 */
#include "PLGlobal/interchange/RecallOutput.h"

#include "PLGlobal/clientdata/FileUtilities.h"

#include <QFile>

#include <cerrno>
#include <unistd.h>

RecallOutput::~RecallOutput()
{
    m_file.Abandon();
}

void RecallOutput::Open()
{
    const std::string target = QFile::encodeName(m_target).toStdString();
    // Told by its cause: a full disk as one (61), a folder that cannot be
    // written as an access error naming it.
    if (const int error = m_output.Open(target))
        throw Failed{FileUtilities::FileWriteError(error, m_target)};
    // With a descriptor of its own, m_file can be closed in Commit while m_output's handle stays
    // open.
    const int fd = ::dup(m_output.Handle());
    if (fd < 0) {
        // Saved first, as Discard may change errno.
        const int error = errno;
        m_output.Discard();
        throw Failed{FileUtilities::FileWriteError(error, m_target)};
    }
    m_file.Adopt(fd);
}

void RecallOutput::Write(const QString &text)
{
    try {
        m_file.Write(text);
    } catch (const VbError &error) {
        throw Failed{error};
    }
}

void RecallOutput::Commit()
{
    try {
        // Closed before the replacement, so that text that failed to reach the file never replaces
        // the target.
        m_file.Close(true);
    } catch (const VbError &error) {
        m_output.Discard();
        throw Failed{error};
    }
    if (const int error = m_output.Commit())
        throw Failed{FileUtilities::FileWriteError(error, m_target)};
}
