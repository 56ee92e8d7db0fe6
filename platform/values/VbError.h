#pragma once

#include <QString>

#include <exception>
#include <string>

// The one exception type of the platform layers: an error number as the
// platform numbers it (Jet 3021, control property 380, VB 13, ...) and its
// text. A failed store (the engine could not write a file: its disk full,
// the file or the disk not writable) names the file.
class VbError : public std::exception {
public:
    VbError(int number, QString description, QString file = QString())
        : m_number(number), m_description(std::move(description)), m_file(std::move(file)),
          m_what(QStringLiteral("%1: %2").arg(number).arg(m_description).toStdString()) {}

    int number() const noexcept { return m_number; }
    const QString &description() const noexcept { return m_description; }
    // The file a failed store could not write; empty for any other error.
    const QString &file() const noexcept { return m_file; }
    bool isStoreFailure() const noexcept { return !m_file.isEmpty(); }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_description;
    QString m_file;
    std::string m_what;
};
