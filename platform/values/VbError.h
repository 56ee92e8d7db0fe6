#pragma once

#include <QString>

#include <exception>
#include <string>

// The one exception type of the platform layers: an error number as the
// platform numbers it (Jet 3021, control property 380, VB 13, ...) and its text.
class VbError : public std::exception {
public:
    VbError(int number, QString description)
        : m_number(number), m_description(std::move(description)),
          m_what(QStringLiteral("%1: %2").arg(number).arg(m_description).toStdString()) {}

    int number() const noexcept { return m_number; }
    const QString &description() const noexcept { return m_description; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_description;
    std::string m_what;
};
