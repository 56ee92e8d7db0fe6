#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A program folder of the test's own: database/ holding a copy of the master
// template pelrik01.mst (taken from PELORY_BIN_DIR, the built program folder),
// temp/, and XDG_CONFIG_HOME pointed at a folder of its own while it lives.
class TestProgramFolder {
public:
    TestProgramFolder();
    ~TestProgramFolder();
    TestProgramFolder(const TestProgramFolder &) = delete;
    TestProgramFolder &operator=(const TestProgramFolder &) = delete;

    // False when the folder or the template copy could not be made.
    bool isValid() const { return m_valid; }

    // Folders end with "/".
    QString path() const;
    QString databasePath() const { return path() + QStringLiteral("database/"); }
    QString tempPath() const { return path() + QStringLiteral("temp/"); }
    QString configPath() const;
    QString templatePath() const { return databasePath() + QStringLiteral("pelrik01.mst"); }

    // A client database copied from the template into database/; its full path.
    QString newClientDatabase(const QString &fileName = QStringLiteral("pl000001.pl1")) const;

    // The built program folder the template comes from.
    static QString builtProgramFolder();

private:
    bool unmarkTemplate() const;

    QTemporaryDir m_dir;
    QByteArray m_savedConfigHome;
    bool m_hadConfigHome = false;
    bool m_valid = false;
};
