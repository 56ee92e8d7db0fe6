/*
 * Gives a test a throwaway program folder and undoes it afterwards. The constructor saves
 * XDG_CONFIG_HOME, fills the temporary folder with a template copy, then redirects the variable;
 * the destructor restores it. Client databases are copied from that template, so the folder must
 * be valid first.
 */
#include "tests/support/TestProgramFolder.h"

#include <QDir>
#include <QFile>

TestProgramFolder::TestProgramFolder()
{
    // qgetenv returns the same empty array for unset and empty, so this flag tells the destructor
    // which to restore.
    m_hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    if (!m_dir.isValid())
        return;
    QDir root(m_dir.path());
    m_valid = root.mkpath(QStringLiteral("database")) && root.mkpath(QStringLiteral("temp"))
              && root.mkpath(QStringLiteral("config"))
              && QFile::copy(builtProgramFolder() + QStringLiteral("database/pelrik01.mst"), templatePath())
              && unmarkTemplate();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configPath()));
}

TestProgramFolder::~TestProgramFolder()
{
    if (m_hadConfigHome)
        qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

// The program marks its master template closed each time it reads it; the
// copy starts as the build made it, whichever program ran from the built
// folder before.
bool TestProgramFolder::unmarkTemplate() const
{
    QFile file(templatePath());
    // QFile::copy carries permissions over, so a copy of a read-only template could not be opened
    // for writing.
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // peek leaves the position at 0, so the write replaces this byte in place.
    if (file.peek(1) == QByteArray(1, '\x01'))
        return file.write("S", 1) == 1;
    return true;
}

QString TestProgramFolder::path() const { return m_dir.path() + QLatin1Char('/'); }

QString TestProgramFolder::configPath() const { return path() + QStringLiteral("config"); }

QString TestProgramFolder::newClientDatabase(const QString &fileName) const
{
    const QString target = databasePath() + fileName;
    // QFile::copy never overwrites: an earlier database of this name would make it fail.
    QFile::remove(target);
    if (!QFile::copy(templatePath(), target))
        return QString();
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    return target;
}

QString TestProgramFolder::builtProgramFolder()
{
    QString folder = qEnvironmentVariable("PELORY_BIN_DIR", QStringLiteral(PELORY_BUILT_BIN_DIR));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
