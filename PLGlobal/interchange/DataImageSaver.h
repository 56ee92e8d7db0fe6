#pragma once

#include "PLGlobal/clientdata/ClientHeaderRecord.h"

#include <QString>

class Database;

// Makes a data image file: the database's image text packed behind the
// client header, then copied to the target. A failure asks the user to
// retry or cancel; a retry starts again from the phase that failed (the
// text, or the packing). The target is replaced only by a complete image,
// and no temporary file outlives the call. The database is only read.
class DataImageSaver {
public:
    // header carries the client's identity; its SSN field is made from ssn.
    // Without replace, a file at the target is never replaced: the image is
    // put there only while the name is free.
    DataImageSaver(Database &database, ClientHeaderRecord header, QString ssn, QString targetPath,
                   bool replace = true)
        : m_database(database), m_header(std::move(header)), m_ssn(std::move(ssn)),
          m_targetPath(std::move(targetPath)), m_replace(replace) {}

    // True when the image was written; False when the user cancelled, or
    // (without replace) a file of the target's name was there (Existed).
    bool Save();
    bool Existed() const { return m_existed; }

private:
    void Attempt();
    bool AskRetry(int number, const QString &description);

    Database &m_database;
    ClientHeaderRecord m_header;
    QString m_ssn;
    QString m_targetPath;
    QString m_textFile;
    QString m_packedFile;
    bool m_textWritten = false;
    bool m_replace = true;
    bool m_existed = false;
};
