#include "PLGlobal/interchange/RecallOutput.h"

#include "PLGlobal/clientdata/FileUtilities.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

RecallOutput::~RecallOutput()
{
    m_file.Abandon();
    if (!m_partial.isEmpty())
        QFile::remove(m_partial);
}

void RecallOutput::Open()
{
    QTemporaryFile name(QFileInfo(m_target).absolutePath() + QStringLiteral("/.recall-XXXXXX"));
    name.setAutoRemove(false);
    if (!name.open())
        throw Failed{FileUtilities::FileError(EACCES)};
    m_partial = name.fileName();
    name.close();
    // The file gets the permissions a newly made file would have.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(m_partial).constData(), 0666 & ~mask);
    try {
        m_file.Open(m_partial);
    } catch (const VbError &error) {
        throw Failed{error};
    }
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
        m_file.Close(true);
    } catch (const VbError &error) {
        throw Failed{error};
    }
    if (std::rename(QFile::encodeName(m_partial).constData(), QFile::encodeName(m_target).constData()) != 0)
        throw Failed{FileUtilities::FileError(errno)};
    m_partial.clear();
}
